# The player's sources, for src/metafile/CMakeLists.txt and fuzz/CMakeLists.txt alike.
set(duocula_metafile_sources
    ${CMAKE_CURRENT_LIST_DIR}/metafile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/metafile_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/metafile_dib.cpp
    ${CMAKE_CURRENT_LIST_DIR}/metafile_objects.cpp
    ${CMAKE_CURRENT_LIST_DIR}/metafile_device.cpp
    ${CMAKE_CURRENT_LIST_DIR}/metafile_paths.cpp
    ${CMAKE_CURRENT_LIST_DIR}/metafile_blit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/metafile_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/metafile_wmf.cpp
    ${CMAKE_CURRENT_LIST_DIR}/metafile_wmf_objects.cpp
    ${CMAKE_CURRENT_LIST_DIR}/metafile_emf.cpp
    ${CMAKE_CURRENT_LIST_DIR}/metafile_emf_objects.cpp)
