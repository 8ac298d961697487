# The numbers of the measurement panel, the trace's export and the scale presets.
set(duocula_scene_measure_sources
    ${CMAKE_CURRENT_LIST_DIR}/point_measurements.cpp
)
