# window_bench: the window program's frame times and memory through the real
# front end (app/window_bench.cc). The test plays level 1 at 540x960 under
# Xvfb with Mesa's software renderer and fails over 150 MB of resident memory
# at its peak or on a frame over 100 ms, and a battle at 1080x1920 against the
# same memory bound; the long label plays the whole campaign at 1080x1920
# against the memory goal.
add_executable(window_bench ${CMAKE_SOURCE_DIR}/app/window_bench.cc)
target_link_libraries(window_bench PRIVATE dino_shotkit)
if(DINO_TESTS OR DINO_SMOKE)
  # A sanitizer or debug build is slower and heavier than the player's: there the test plays the level
  # through the window without the limits (scripts/test.sh's Release smoke build runs it with them).
  set(_window_limits --max-peak-mb 150 --max-frame-ms 100)
  if(DINO_SANITIZE OR NOT CMAKE_BUILD_TYPE MATCHES "Rel")
    set(_window_limits)
  endif()
  add_test(NAME window_level1_memory_and_frames
           COMMAND xvfb-run -a -s "-screen 0 1080x1920x24" $<TARGET_FILE:window_bench> level1 --size 540x960
                   ${_window_limits})
  # Alone: a frame-time limit means nothing while other tests share the processors.
  set_tests_properties(window_level1_memory_and_frames PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE
                       ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1;ASAN_OPTIONS=detect_leaks=0")
  # A 15 v 15 battle at the phone's full size, the heaviest scene the window
  # draws, against the memory goal. Memory alone: it need not run by itself.
  if(_window_limits)
    add_test(NAME window_battle_memory
             COMMAND xvfb-run -a -s "-screen 0 1080x1920x24" $<TARGET_FILE:window_bench> battle --size 1080x1920
                     --frames 300 --max-peak-mb 150)
    set_tests_properties(window_battle_memory PROPERTIES TIMEOUT 300
                         ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1;ASAN_OPTIONS=detect_leaks=0")
  endif()
  if(DINO_LONG_TESTS)
    add_test(NAME window_campaign_memory
             COMMAND xvfb-run -a -s "-screen 0 1080x1920x24" $<TARGET_FILE:window_bench> campaign --size 1080x1920
                     --max-peak-mb 150 --max-growth-percent 10)
    set_tests_properties(window_campaign_memory PROPERTIES LABELS long TIMEOUT 14400
                         ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1;ASAN_OPTIONS=detect_leaks=0")
  endif()
endif()
