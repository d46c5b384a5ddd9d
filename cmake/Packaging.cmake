# Installation and the Debian package: the two programs, a desktop entry
# and an icon in the usual places.
include(GNUInstallDirs)

install(TARGETS streamlab streamlab-passwd RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/streamlab.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/streamlab.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES README.md docs/guide.ru.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Wireshark dissector, where Debian's Wireshark loads global Lua plugins
# ("Global Lua Plugins" of tshark -G folders), relative to the prefix.
set(STREAMLAB_WIRESHARK_LUA_DIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}/wireshark/plugins")
find_program(STREAMLAB_TSHARK tshark)
if(STREAMLAB_TSHARK)
  execute_process(COMMAND ${STREAMLAB_TSHARK} -G folders OUTPUT_VARIABLE STREAMLAB_TSHARK_FOLDERS ERROR_QUIET)
  if(STREAMLAB_TSHARK_FOLDERS MATCHES "Global Lua Plugins:[ \t]*/usr/([^\r\n]+)")
    set(STREAMLAB_WIRESHARK_LUA_DIR "${CMAKE_MATCH_1}")
  endif()
endif()
install(FILES ${STREAMLAB_DISSECTOR} DESTINATION ${STREAMLAB_WIRESHARK_LUA_DIR})
# The package is made from the program's build; the dissector comes with it.
add_dependencies(streamlab streamlab_dissector)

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
  "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), qt6-qpa-plugins, libsodium23, libc6, libstdc++6, fonts-liberation | fonts-dejavu-core")
# Shows the control bytes of cipher texts as their control pictures.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-freefont-ttf")
# Lesson recordings are written and read through libpcap; the dissector is
# for Wireshark.
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libpcap0.8")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wireshark | tshark")
include(CPack)
