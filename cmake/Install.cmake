# What an installed game brings besides its programs and content (GNUInstallDirs):
# the desktop entry, the hicolor icon (tools/gen_icon.py draws it), the AppStream
# metainfo, the man page made from --help, and the Debian package (cpack -G DEB).
set(DINO_APP_ID io.github.dinoherd.Dinoherd)
set(_pkg ${CMAKE_SOURCE_DIR}/packaging)

install(FILES ${_pkg}/${DINO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${_pkg}/icons/${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${DINO_APP_ID}.png)
endforeach()
install(FILES ${_pkg}/icons/dinoherd.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${DINO_APP_ID}.svg)
configure_file(${_pkg}/${DINO_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${DINO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${DINO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

if(TARGET dino_headless)
  set(_man ${CMAKE_BINARY_DIR}/man/dino_app.6)
  add_custom_command(OUTPUT ${_man}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:dino_headless> -DVERSION=${PROJECT_VERSION} -DOUT=${_man}
            -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    DEPENDS dino_headless ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    COMMENT "Writing the man page from dino_headless --help")
  add_custom_target(dino_man ALL DEPENDS ${_man})
  file(WRITE ${CMAKE_BINARY_DIR}/man/dino_headless.6 ".so man6/dino_app.6\n")
  install(FILES ${_man} ${CMAKE_BINARY_DIR}/man/dino_headless.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 OPTIONAL)
endif()

# The Debian package: everything `cmake --install` puts down, under /usr.
set(CPACK_PACKAGE_NAME dinoherd)
set(CPACK_PACKAGE_VENDOR "The dinoherd developers")
set(CPACK_PACKAGE_CONTACT "The dinoherd developers <dinoherd@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual 3D game: collect and breed dinosaurs")
set(CPACK_PACKAGE_DESCRIPTION "Run a road and free caged dinosaurs, merge equal ones on a board,\nand watch them fight. Plays offline.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries' packages come from what the programs link (dpkg-shlibdeps);
# the fonts are files the content names (content/data/fonts.json).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk")
if(DINO_SHARED)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
endif()
include(CPack)
