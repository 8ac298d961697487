# The tour's sources, for src/tour/CMakeLists.txt and fuzz/CMakeLists.txt alike.
set(duocula_tour_sources
    ${CMAKE_CURRENT_LIST_DIR}/comma_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tour_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_actions.cpp)
