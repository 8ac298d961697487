# The standard look's eyes, laid out from the eye picture in workspace pixels.
set(duocula_scene_picture_eyes_sources
    ${CMAKE_CURRENT_LIST_DIR}/eye_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/retinal_projection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lines_of_sight.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fixation_scan.cpp
    ${CMAKE_CURRENT_LIST_DIR}/overlay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/draw_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/picture_measurements.cpp
    ${CMAKE_CURRENT_LIST_DIR}/picture_eyes.cpp
)
