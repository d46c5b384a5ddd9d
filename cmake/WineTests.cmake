# The test suites that cannot run in a Windows build under Wine, each with
# the reason CTest shows for it. Under Wine such a suite is one test that
# reports itself skipped with that reason; its executable is still defined
# (outside the default build) so that the suite's own CMake lines hold.
set(STREAMLAB_WINE_SKIP_net_multicast_tests
  "a class of receivers in Linux network namespaces, which a Windows program cannot enter")
set(STREAMLAB_WINE_SKIP_net_signed_class_tests
  "a class in Linux network namespaces and a forger's raw socket")
set(STREAMLAB_WINE_SKIP_practicum_class_tests
  "a teacher and students in Linux network namespaces")
set(STREAMLAB_WINE_SKIP_net_peer_tests
  "its peer program forges datagrams through a raw socket")
set(STREAMLAB_WINE_SKIP_test_link_flood
  "floods at Linux's rate; Wine's UDP is 20 to 40 times slower and drops datagrams in floods")
set(STREAMLAB_WINE_SKIP_hostile_capture_tests
  "decodes captures with the Linux tshark and the dissector of the Debian package")
set(STREAMLAB_WINE_SKIP_practicum_capture_tests
  "decodes captures with the Linux tshark and the dissector of the Debian package")
set(STREAMLAB_WINE_SKIP_lesson_recording_tests
  "decodes its recordings with the Linux tshark and the dissector of the Debian package")

function(streamlab_skip_under_wine name reason)
  add_executable(${name} EXCLUDE_FROM_ALL ${ARGN})
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "Skipped under Wine: ${reason}")
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "Skipped under Wine")
endfunction()
