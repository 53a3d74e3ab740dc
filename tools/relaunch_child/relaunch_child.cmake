# The kill test's child game (test-only): the headless boot, a scripted session,
# a SIGKILL at a chosen frame or disk write. tests/relaunch runs it.
add_executable(relaunch_child
  ${CMAKE_SOURCE_DIR}/tools/relaunch_child/main.cpp
  ${CMAKE_SOURCE_DIR}/tools/relaunch_child/KillVfs.cpp
  ${CMAKE_SOURCE_DIR}/app/Boot.cpp
  ${CMAKE_SOURCE_DIR}/app/ContentLocation.cpp)
target_link_libraries(relaunch_child PRIVATE dino_testkit dino_content)
if(TARGET test_relaunch)
  add_dependencies(test_relaunch relaunch_child)
  target_sources(test_relaunch PRIVATE ${CMAKE_SOURCE_DIR}/app/Boot.cpp)
  target_compile_definitions(test_relaunch PRIVATE RELAUNCH_CHILD="$<TARGET_FILE:relaunch_child>")
endif()
