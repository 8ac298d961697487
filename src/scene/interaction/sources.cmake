# Events by state in, drawing and requests out; the journal a redraw replays.
set(duocula_scene_interaction_sources
    ${CMAKE_CURRENT_LIST_DIR}/interaction.cpp
    ${CMAKE_CURRENT_LIST_DIR}/drawing_journal.cpp
)
