# The scene's sources, listed once here for every build that compiles them: each folder
# lists its own, and this file the top folder's (the scene model, captions, the zoom).
include(${CMAKE_CURRENT_LIST_DIR}/picture_eyes/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/turning_eyes/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/modes/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/stereo/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/interaction/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/measure/sources.cmake)
set(duocula_scene_top_sources
    ${CMAKE_CURRENT_LIST_DIR}/scene.cpp
    ${CMAKE_CURRENT_LIST_DIR}/eye_model.cpp
    ${CMAKE_CURRENT_LIST_DIR}/labels.cpp
    ${CMAKE_CURRENT_LIST_DIR}/zoom.cpp
)
set(duocula_scene_sources
    ${duocula_scene_top_sources}
    ${duocula_scene_picture_eyes_sources}
    ${duocula_scene_turning_eyes_sources}
    ${duocula_scene_modes_sources}
    ${duocula_scene_stereo_sources}
    ${duocula_scene_interaction_sources}
    ${duocula_scene_measure_sources}
)
