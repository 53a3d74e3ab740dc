# The front end's render test: the game under Xvfb with Mesa's software
# renderer writes screenshots of the loading screen and the game scene, and
# render_check looks at their pixels. render_check is its own small program;
# its source is a .cc file so the game program's glob (app/*.cpp) leaves it out.
add_executable(render_check ${CMAKE_SOURCE_DIR}/app/render_check.cc)
pkg_check_modules(RENDER_CHECK_PNG REQUIRED IMPORTED_TARGET libpng)
target_link_libraries(render_check PRIVATE nlohmann_json::nlohmann_json glm::glm PkgConfig::RENDER_CHECK_PNG)
add_test(NAME render_screenshots
         COMMAND bash ${CMAKE_SOURCE_DIR}/app/render_test.sh $<TARGET_FILE:dino_app> $<TARGET_FILE:render_check>
                 ${CMAKE_BINARY_DIR}/render_test)
# Two runs of about 1 and 10 seconds; a slow sanitizer build gets room.
set_tests_properties(render_screenshots PROPERTIES TIMEOUT 180 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
