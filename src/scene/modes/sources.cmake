# Entering a mode, and the horopter and fusion modes' drawing.
set(duocula_scene_modes_sources
    ${CMAKE_CURRENT_LIST_DIR}/modes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/horopter_scene.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fusion_scene.cpp
)
