# The fuzz targets' library (every build with tests, for the replay test) and,
# with DINO_FUZZ=ON under clang, one libFuzzer program per target plus
# `fuzz_all` that builds them all. fuzz/run.sh drives both.

file(GLOB fuzz_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*.cpp ${CMAKE_SOURCE_DIR}/fuzz/targets/*.cpp)
list(REMOVE_ITEM fuzz_srcs ${CMAKE_SOURCE_DIR}/fuzz/FuzzMain.cpp)
if(DINO_TESTS OR DINO_FUZZ)
  add_library(dino_fuzz_targets STATIC ${fuzz_srcs})
  target_link_libraries(dino_fuzz_targets PUBLIC dino_content)
endif()

if(TARGET test_fuzz)
  target_link_libraries(test_fuzz PRIVATE dino_fuzz_targets)
  target_compile_definitions(test_fuzz PRIVATE DINO_FUZZ_DIR="${CMAKE_SOURCE_DIR}/fuzz")
endif()

if(DINO_FUZZ)
  # target name : function in fuzz/FuzzTargets.h
  set(dino_fuzz_targets_list
      prefs_file:PrefsFile data_records:DataRecords deadline:Deadline table_int:TableInt
      localization_table:LocalizationTable level_file:LevelFile dinosaur_kinds:DinosaurKinds
      sdk_settings:SdkSettingsFile remote_value:RemoteValue attribution_text:AttributionText
      arena_table:ArenaTable player_name:PlayerName roster_text:RosterText lineup_table:LineUpTable
      reward_stash:RewardStash analytics_state:AnalyticsState
      skin_catalog:SkinCatalog panel_layout:PanelLayoutFile
      sound_list:SoundList sound_file:SoundFile font_list:FontList
      skybox_list:SkyboxList)
  add_custom_target(fuzz_all)
  foreach(pair ${dino_fuzz_targets_list})
    string(REPLACE ":" ";" parts ${pair})
    list(GET parts 0 name)
    list(GET parts 1 fn)
    add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/fuzz/FuzzMain.cpp)
    target_compile_definitions(fuzz_${name} PRIVATE DINO_FUZZ_TARGET=${fn})
    target_link_libraries(fuzz_${name} PRIVATE dino_fuzz_targets)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz_all fuzz_${name})
  endforeach()
endif()

# The long run: at least a million inputs per target (-DDINO_LONG_TESTS=ON, ctest -L long).
# It builds in this build folder with a bounded number of jobs and writes what it
# finds here too (fuzz-findings/<target>/), never into the source tree.
set(DINO_FUZZ_JOBS 3 CACHE STRING "Jobs of the long fuzz run's build and of its parallel targets")
if(DINO_TESTS AND DINO_LONG_TESTS)
  add_test(NAME fuzz_long_run COMMAND ${CMAKE_SOURCE_DIR}/fuzz/run.sh --runs 1000000)
  set_tests_properties(fuzz_long_run PROPERTIES LABELS long TIMEOUT 14400 ENVIRONMENT
    "DINO_FUZZ_BUILD=${CMAKE_BINARY_DIR}/fuzz;DINO_FUZZ_FINDINGS=${CMAKE_BINARY_DIR}/fuzz-findings;DINO_FUZZ_JOBS=${DINO_FUZZ_JOBS}")
endif()
