# Seeing depth: the random-dot pair, its anaglyph, the autostereogram and its mode.
set(duocula_scene_stereo_sources
    ${CMAKE_CURRENT_LIST_DIR}/stereogram.cpp
    ${CMAKE_CURRENT_LIST_DIR}/anaglyph.cpp
    ${CMAKE_CURRENT_LIST_DIR}/autostereogram.cpp
    ${CMAKE_CURRENT_LIST_DIR}/autostereo_scene.cpp
)
