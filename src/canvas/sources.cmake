# The canvas's sources, for src/canvas/CMakeLists.txt and fuzz/CMakeLists.txt alike.
set(duocula_canvas_sources
    ${CMAKE_CURRENT_LIST_DIR}/canvas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/picture_file.cpp)
