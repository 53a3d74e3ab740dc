# The desktop front end: SDL2 window, OpenGL 3.3 through libepoxy, SDL2_ttf
# text, SDL2_mixer sound, libpng screenshots. Compiled once into dino_frontend,
# which dino_app and the test-only window programs link; only they see these
# libraries. Every app/*.cpp file but main.cpp and dino_boot's start-up code is
# part of it; the test-only programs' own sources are .cc files.
pkg_check_modules(FRONTEND REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_mixer epoxy libpng)
file(GLOB_RECURSE _frontend_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
get_target_property(_boot_srcs dino_boot SOURCES)
list(REMOVE_ITEM _frontend_srcs ${CMAKE_SOURCE_DIR}/app/main.cpp ${_boot_srcs})
add_library(dino_frontend STATIC ${_frontend_srcs})
target_link_libraries(dino_frontend PUBLIC dino_boot PkgConfig::FRONTEND)

add_executable(dino_app ${CMAKE_SOURCE_DIR}/app/main.cpp)
target_link_libraries(dino_app PRIVATE dino_frontend)
target_compile_definitions(dino_app PRIVATE DINO_WINDOW=1 DINO_VERSION="${PROJECT_VERSION}")
# OPTIONAL: a headless-only build (scripts/play.sh --headless) still installs.
install(TARGETS dino_app RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} OPTIONAL)

# What the test-only window programs share (app/ShotKit.h): their options, a
# world with a still clock, the boot to the game scene, and the window run
# with the tests' screen check when asked (app/ShotCheck.h).
add_library(dino_shotkit STATIC ${CMAKE_SOURCE_DIR}/app/ShotKit.cc ${CMAKE_SOURCE_DIR}/app/ShotCheck.cc)
target_link_libraries(dino_shotkit PUBLIC dino_frontend dino_testkit)
