# The kill test's child game (test-only): the headless boot, a scripted session,
# SIGKILL at chosen frames or disk writes. tests/relaunch runs it.
add_executable(relaunch_child
  ${CMAKE_SOURCE_DIR}/tools/relaunch_child/main.cpp
  ${CMAKE_SOURCE_DIR}/tools/relaunch_child/KillVfs.cpp
  ${CMAKE_SOURCE_DIR}/tools/relaunch_child/ScreenWatch.cpp)
target_link_libraries(relaunch_child PRIVATE dino_testkit dino_boot)
if(TARGET test_relaunch)
  add_dependencies(test_relaunch relaunch_child)
  target_link_libraries(test_relaunch PRIVATE dino_boot)
  target_compile_definitions(test_relaunch PRIVATE RELAUNCH_CHILD="$<TARGET_FILE:relaunch_child>")
  # A whole session takes minutes under the sanitizers, more than the usual test timeout;
  # set once the discovered tests are known (test_relaunch_TESTS lists them).
  set(_kill_test KillAndRelaunch.EveryKillLeavesTheLastFlushAndTheGameBootsOnIt)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/relaunch_timeout.cmake
       "list(FIND test_relaunch_TESTS ${_kill_test} _at)\n"
       "if(NOT _at EQUAL -1)\n  set_tests_properties(${_kill_test} PROPERTIES TIMEOUT 900)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/relaunch_timeout.cmake)
  # The long run: 200 kills and 120 more on the screens where something is spent for a prize (ctest -L long).
  if(DINO_LONG_TESTS)
    add_test(NAME relaunch_200_kills COMMAND test_relaunch --gtest_filter=${_kill_test})
    set_tests_properties(relaunch_200_kills PROPERTIES LABELS long TIMEOUT 3600
                         ENVIRONMENT "DINO_RELAUNCH_KILLS=200;DINO_RELAUNCH_SCREEN_KILLS=120")
  endif()
endif()
