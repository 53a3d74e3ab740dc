# A Release build's checks (-DDINO_SMOKE=ON; scripts/test.sh runs them in
# build/smoke): each benchmark and screenshot program runs once, and the
# install, the Debian package, the desktop metadata and the README's commands
# are checked. Label "smoke".
enable_testing()
set(_checks ${CMAKE_SOURCE_DIR}/packaging/checks)

# Every benchmark, each case for a moment: it builds and runs, not how fast.
file(GLOB _bench_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
foreach(src ${_bench_srcs})
  get_filename_component(name ${src} NAME_WE)
  if(TARGET bench_${name})
    add_test(NAME smoke_bench_${name} COMMAND bench_${name} --benchmark_min_time=0.001)
    set_tests_properties(smoke_bench_${name} PROPERTIES LABELS smoke TIMEOUT 600)
  endif()
endforeach()

# Every screenshot program once, under Xvfb, one at a time: "program|arguments".
set(_opts "--size 540x960 --data-dir @DATA@ --screenshot @OUT@ --after 3 --seconds 4")
set(_shots
    "board_shot|${_opts}"
    "results_shot|tip ${_opts}"
    "road_shot|death ${_opts}"
    "arena_form_shot|${_opts}"
    "arena_board_shot|${_opts}"
    "shot_rewards|wheel ${_opts}"
    "dino_shots|shop @OUT@ @DATA@"
    "battle_shot|@OUT@ --size 540x960")
foreach(entry ${_shots})
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 prog)
  list(GET entry 1 args)
  separate_arguments(args UNIX_COMMAND "${args}")
  if(TARGET ${prog})
    add_test(NAME smoke_shot_${prog} COMMAND bash ${_checks}/shot_smoke.sh $<TARGET_FILE:${prog}> ${args})
    set_tests_properties(smoke_shot_${prog} PROPERTIES LABELS smoke TIMEOUT 300 RESOURCE_LOCK xvfb)
  endif()
endforeach()

add_test(NAME install_tree COMMAND bash ${_checks}/install_check.sh ${CMAKE_BINARY_DIR})
add_test(NAME install_deb COMMAND bash ${_checks}/package_check.sh ${CMAKE_BINARY_DIR})
add_test(NAME install_metadata COMMAND bash ${_checks}/metadata_check.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
add_test(NAME readme_commands COMMAND python3 ${_checks}/readme_check.py ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(install_tree install_deb install_metadata readme_commands PROPERTIES LABELS smoke TIMEOUT 600)
set_tests_properties(install_metadata PROPERTIES SKIP_RETURN_CODE 77)
