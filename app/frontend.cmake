# The desktop front end: SDL2 window, OpenGL 3.3 through libepoxy, SDL2_ttf
# text, SDL2_mixer sound, libpng screenshots. Only dino_app sees these libraries.
pkg_check_modules(FRONTEND REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_mixer epoxy libpng)
target_link_libraries(dino_app PRIVATE PkgConfig::FRONTEND)
