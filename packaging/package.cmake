# `make package`: a Debian package of the game. The binary goes to bin/, its
# content to share/tapepaint/content (where the binary looks beside itself),
# with a desktop entry, an icon drawn by the game's own emblem code and
# AppStream metadata. Saves stay in the player's data folder.
add_executable(tapepaint_icon ${CMAKE_SOURCE_DIR}/packaging/make_icon.cpp)
target_link_libraries(tapepaint_icon PRIVATE tp_game tp_platform ${TP_WHOLE_ARCHIVES})
set(TP_ICON ${CMAKE_BINARY_DIR}/tapepaint.png)
add_custom_command(OUTPUT ${TP_ICON} COMMAND tapepaint_icon ${TP_ICON} DEPENDS tapepaint_icon
                   COMMENT "Drawing the game's icon")
add_custom_target(tapepaint_icon_png ALL DEPENDS ${TP_ICON})
configure_file(${CMAKE_SOURCE_DIR}/packaging/org.tapepaint.TapePaint.metainfo.xml
               ${CMAKE_BINARY_DIR}/org.tapepaint.TapePaint.metainfo.xml @ONLY)

include(GNUInstallDirs)
install(TARGETS tapepaint RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tapepaint/content)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/org.tapepaint.TapePaint.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TP_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${CMAKE_BINARY_DIR}/org.tapepaint.TapePaint.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tapepaint)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "TapePaint developers <tapepaint@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual decorating game: tape, paint and match the picture")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Walk over a map of houses, mask a wall with tape, paint it, press stencils\n and rip the tape off; the closer the wall comes to the level's picture,\n the more coins you earn.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the binary links are found by dpkg-shlibdeps; the fonts are read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-comfortaa")
include(CPack)
