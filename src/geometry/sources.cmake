# The geometry's sources, listed once here for every build that compiles them.
set(duocula_geometry_sources
    ${CMAKE_CURRENT_LIST_DIR}/geometry.cpp)
