# The test suites that cannot run in a Windows build under Wine, each with
# the reason CTest shows for it. Under Wine such a suite is one test that
# reports itself skipped with that reason; its executable is still defined
# (outside the default build) so that the suite's own CMake lines hold.
# Below them, the source files a suite leaves out under Wine, for the same
# kind of reason, each shown as a skipped test <suite>.<file> too.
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
set(STREAMLAB_WINE_SKIP_users_dialog_tests
  "puts links, FIFOs and devices where login.psw should be, and fills the disk through Linux's file-size limit")
set(STREAMLAB_WINE_SKIP_users_passwd_tests
  "puts links, FIFOs and devices where login.psw should be, and types at a Linux terminal")
set(STREAMLAB_WINE_SKIP_capture_tests
  "fills a small disk it mounts, and puts FIFOs and devices where a recording should be")

set(STREAMLAB_WINE_LEAVE_OUT_common_tests file_io_test.cpp)
set(STREAMLAB_WINE_LEAVE_OUT_common_tests_REASON
  "refuses links, FIFOs and devices that it makes with Linux's calls, and writes as a second, unprivileged user")
set(STREAMLAB_WINE_LEAVE_OUT_translation_tests translation_files_test.cpp)
set(STREAMLAB_WINE_LEAVE_OUT_translation_tests_REASON
  "runs the build machine's lupdate, a Linux program; the Linux build checks the same files")
set(STREAMLAB_WINE_LEAVE_OUT_users_tests passwd_input_test.cpp)
set(STREAMLAB_WINE_LEAVE_OUT_users_tests_REASON
  "watches the password's buffers through glibc's fopencookie")

function(streamlab_leave_out_under_wine name sources_variable)
  set(sources ${${sources_variable}})
  foreach(file ${STREAMLAB_WINE_LEAVE_OUT_${name}})
    list(REMOVE_ITEM sources ${file})
    add_test(NAME ${name}.${file} COMMAND ${CMAKE_COMMAND} -E echo
      "Skipped under Wine: ${STREAMLAB_WINE_LEAVE_OUT_${name}_REASON}")
    set_tests_properties(${name}.${file} PROPERTIES SKIP_REGULAR_EXPRESSION "Skipped under Wine")
  endforeach()
  set(${sources_variable} ${sources} PARENT_SCOPE)
endfunction()

function(streamlab_skip_under_wine name reason)
  add_executable(${name} EXCLUDE_FROM_ALL ${ARGN})
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "Skipped under Wine: ${reason}")
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "Skipped under Wine")
endfunction()
