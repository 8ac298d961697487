# The file library's sources, for src/files/CMakeLists.txt and fuzz/CMakeLists.txt alike.
set(duocula_files_sources
    ${CMAKE_CURRENT_LIST_DIR}/data_files.cpp
    ${CMAKE_CURRENT_LIST_DIR}/regular_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/atomic_save.cpp)
