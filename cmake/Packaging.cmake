# Installation and the Debian package: the two programs, a desktop entry
# and an icon in the usual places.
include(GNUInstallDirs)

install(TARGETS streamlab streamlab-passwd RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/streamlab.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/streamlab.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES README.md docs/guide.ru.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME streamlab)
set(CPACK_PACKAGE_VENDOR "Streamlab")
set(CPACK_PACKAGE_CONTACT "Streamlab developers <streamlab@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Teaching workbench for stream encryption")
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), libqt6svg6 (>= 6.4), qt6-qpa-plugins, libsodium23, libc6, libstdc++6, fonts-liberation | fonts-dejavu-core")
# Shows the control bytes of cipher texts as their control pictures.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-freefont-ttf")
include(CPack)
