# Every screenshot program, test-only (docs/screenshots, the gallery script and
# the render tests; cmake/Smoke.cmake runs each once). Each is one source file
# on the front end and the shot kit (app/frontend.cmake).
function(dino_shot target src)
  add_executable(${target} ${CMAKE_SOURCE_DIR}/${src})
  target_link_libraries(${target} PRIVATE dino_shotkit)
  if(ARGN)
    target_compile_definitions(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# The merge board mid-drag.
dino_shot(board_shot app/board_shot.cc)
# The result panel, the new-dinosaur panel and the first-merge tip.
dino_shot(results_shot app/results_shot.cc)
# Level 1 played to the death panel or the landing.
dino_shot(road_shot app/road_shot.cc)
# The arena: the first visit's form and flag list, and the board mid-count.
dino_shot(arena_form_shot app/arena_shot.cc ARENA_SHOT_FORM)
dino_shot(arena_board_shot app/arena_shot.cc ARENA_SHOT_BOARD)
# The README's picture of a battle in progress.
dino_shot(battle_shot app/battle_shot.cc)
# The reward panels.
dino_shot(shot_rewards tools/shots/RewardShots.cpp)
# The contact sheet of every dinosaur kind (docs/screenshots/dinosaur-kinds.png).
dino_shot(kind_sheet tools/shots/KindSheet.cpp)
# Panels that only taps reach.
dino_shot(dino_shots tools/shots/main.cpp)
