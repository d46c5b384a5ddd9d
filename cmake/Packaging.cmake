# Installation and the Debian package: the two programs, a desktop entry
# and an icon in the usual places.
include(GNUInstallDirs)

install(TARGETS streamlab streamlab-passwd RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The desktop entry is named after the AppStream component it launches.
install(FILES resources/io.github.streamlab.streamlab.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${STREAMLAB_ICON_SIZES})
  install(FILES ${STREAMLAB_ICON_DIR}/${size}x${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME streamlab.png)
endforeach()
install(FILES README.md docs/guide.ru.md docs/guide.en.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The pictures the guides show, beside them as the guides refer to them.
foreach(guide docs/guide.ru.md docs/guide.en.md)
  file(READ ${guide} guide_text)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${guide})
  string(REGEX MATCHALL "\\(([a-z]+/)?[a-z0-9.-]+\\.png\\)" pictures "${guide_text}")
  foreach(link IN LISTS pictures)
    string(REGEX REPLACE "^\\((.*)\\)$" "\\1" picture "${link}")
    get_filename_component(picture_dir ${picture} DIRECTORY)
    install(FILES docs/${picture} DESTINATION ${CMAKE_INSTALL_DOCDIR}/${picture_dir})
  endforeach()
endforeach()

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
set(CPACK_PACKAGE_CONTACT "Streamlab developers <streamlab@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Teaching workbench for stream encryption")
set(CPACK_PACKAGE_DESCRIPTION [[
Streamlab shows stream encryption at work in lessons. A scrambler on an
8-bit shift register encrypts typed characters bit by bit, lamps over the
circuit show every step, and every cipher bit travels over UDP to the
descrambler of a second copy, on another machine or on the same one.
A chat encrypts its lines with a byte substitution cipher.
The user interface is in Russian or English.]])
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The libraries the programs link come from dpkg-shlibdeps; listed here is
# what is only loaded at run time: the platform plugins, the toolkit's own
# translations and a font with Cyrillic.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation | fonts-dejavu-core")
# Shows the control bytes of cipher texts as their control pictures.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-freefont-ttf")
# What a Debian program brings beside itself: manual pages, AppStream
# metadata, the copyright and the changelog. Their version is the
# project's; the date is that of the release.
set(STREAMLAB_RELEASE_DATE 2026-12-21)
execute_process(COMMAND date -u -R -d ${STREAMLAB_RELEASE_DATE}
  OUTPUT_VARIABLE STREAMLAB_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(GUIDE ${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}/guide.ru.md)
set(packaging_dir ${PROJECT_BINARY_DIR}/packaging)
set(metainfo ${packaging_dir}/io.github.streamlab.streamlab.metainfo.xml)
configure_file(resources/streamlab.metainfo.xml.in ${metainfo} @ONLY)
set(compressed)
foreach(page streamlab.1 streamlab-passwd.1 ru/streamlab.1 ru/streamlab-passwd.1 changelog)
  if(page STREQUAL changelog)
    configure_file(resources/debian/changelog.in ${packaging_dir}/${page} @ONLY)
  else()
    configure_file(docs/man/${page}.in ${packaging_dir}/${page} @ONLY)
  endif()
  # Debian wants the highest compression and no time stamp in the header.
  add_custom_command(OUTPUT ${packaging_dir}/${page}.gz
    COMMAND gzip -9nkf ${page}
    DEPENDS ${packaging_dir}/${page}
    WORKING_DIRECTORY ${packaging_dir}
    VERBATIM)
  list(APPEND compressed ${packaging_dir}/${page}.gz)
endforeach()
add_custom_target(streamlab_package_docs ALL DEPENDS ${compressed})
install(FILES ${packaging_dir}/streamlab.1.gz ${packaging_dir}/streamlab-passwd.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging_dir}/ru/streamlab.1.gz ${packaging_dir}/ru/streamlab-passwd.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES resources/debian/copyright ${packaging_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The dissector is for Wireshark.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wireshark | tshark")
include(CPack)
