# The numbers of the measurement panel, the trace's export and the scale presets.
set(duocula_scene_measure_sources
    ${CMAKE_CURRENT_LIST_DIR}/trace_export.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pair_viewing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scale_presets.cpp
)
