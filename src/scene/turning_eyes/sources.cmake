# The free gaze's eyes, turning towards F, modelled in millimetres.
set(duocula_scene_turning_eyes_sources
    ${CMAKE_CURRENT_LIST_DIR}/gaze_model.cpp
    ${CMAKE_CURRENT_LIST_DIR}/horopter_model.cpp
    ${CMAKE_CURRENT_LIST_DIR}/free_gaze.cpp
    ${CMAKE_CURRENT_LIST_DIR}/free_gaze_figures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gaze_measurements.cpp
    ${CMAKE_CURRENT_LIST_DIR}/second_object.cpp
    ${CMAKE_CURRENT_LIST_DIR}/turning_eyes.cpp
)
