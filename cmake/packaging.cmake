# Installing the game as a Linux desktop game, and packaging it as a .deb with CPack.
#
#   bin/cricket                                   the program
#   share/cricket/                                its assets (found from bin/ as ../share/cricket)
#   share/applications/<id>.desktop               the desktop entry
#   share/metainfo/<id>.metainfo.xml              the AppStream description
#   share/icons/hicolor/NxN/apps/<id>.png         the icon (painted by tools/icon)
#   share/doc/cricket/                            the licence, the changes and the README
#
# `cpack -G DEB` (in a release build folder) makes the .deb; its dependencies are the Debian
# packages of the libraries the program links (found by dpkg-shlibdeps), and the fonts.

include(GNUInstallDirs)
set(CRICKET_APP_ID org.cricketgame.Cricket)

install(TARGETS cricket RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/cricket
        PATTERN README.md EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${CRICKET_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${CRICKET_APP_ID}.metainfo.xml
               ${PROJECT_BINARY_DIR}/packaging/${CRICKET_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${CRICKET_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
file(GLOB icon_sizes RELATIVE ${PROJECT_SOURCE_DIR}/packaging/icons ${PROJECT_SOURCE_DIR}/packaging/icons/*)
foreach(size IN LISTS icon_sizes)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/${size}/apps/cricket.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps RENAME ${CRICKET_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME cricket)
set(CPACK_PACKAGE_VENDOR "The Cricket developers")
set(CPACK_PACKAGE_CONTACT "The Cricket developers <cricket@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "An arcade cricket batting game")
set(CPACK_PACKAGE_DESCRIPTION
    "Pick the side you bat for and time each swing as the ball reaches the bat, through quick matches and a tournament.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The text and the developer GUI draw with DejaVu Sans from the system's fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
include(CPack)
