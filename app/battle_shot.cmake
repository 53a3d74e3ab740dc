# battle_shot: the README's picture of a battle in progress (app/battle_shot.cc).
# The game program's sources without its main, and the same front-end libraries.
set(_shot_srcs ${APP_SRCS})
list(FILTER _shot_srcs EXCLUDE REGEX "/main\\.cpp$")
add_executable(battle_shot ${CMAKE_SOURCE_DIR}/app/battle_shot.cc ${_shot_srcs})
target_link_libraries(battle_shot PRIVATE dino_content PkgConfig::FRONTEND)
