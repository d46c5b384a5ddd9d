# Options every target of the project shares: language level, warnings and
# the Qt definitions that keep bytes and text apart.
add_library(streamlab_options INTERFACE)
target_compile_features(streamlab_options INTERFACE cxx_std_20)
# Includes name their folder: #include "core/scrembler_engine.h".
target_include_directories(streamlab_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(streamlab_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
# Clang's -Wconversion also takes in every signed/unsigned change, which
# GCC's leaves to -Wsign-conversion; both compilers warn alike.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  target_compile_options(streamlab_options INTERFACE -Wno-sign-conversion)
endif()
# The one place the programs, the package and the about text take their
# version from.
target_compile_definitions(streamlab_options INTERFACE
  STREAMLAB_VERSION="${PROJECT_VERSION}"
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_CONTEXTLESS_CONNECT
  QT_NO_KEYWORDS)

if(STREAMLAB_TESTS)
  target_compile_options(streamlab_options INTERFACE -Werror)
endif()

# A cross build's resources are compiled by the build machine's rcc, which
# compresses with zstd where it can; a Qt built without zstd (as for
# Windows) could not read them.
if(NOT QT_FEATURE_zstd)
  set(CMAKE_AUTORCC_OPTIONS --no-zstd)
endif()

# Debian's hardening of installed programs: read-only relocations bound at
# start, a guarded stack, and checked buffer functions where the optimiser
# runs (the sanitizers do their own checking). Windows programs have no ELF
# relocations to protect, and MinGW's stack guard would need libssp's DLL
# deployed beside them: both only for ELF systems.
if(NOT WIN32)
  target_compile_options(streamlab_options INTERFACE -fstack-protector-strong)
  target_link_options(streamlab_options INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()
if(NOT WIN32 AND NOT STREAMLAB_SANITIZE AND NOT STREAMLAB_FUZZ)
  target_compile_definitions(streamlab_options INTERFACE
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()

# GCC 12 warns of overlapping copies inside libstdc++'s own std::string
# code once it is inlined at -O2 and above ("s" + std::to_string(n)), a
# false alarm fixed in GCC 13 (GCC bug 105329). Left on, it fails every
# optimised build with the tests.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(streamlab_options INTERFACE -Wno-restrict)
endif()

if(STREAMLAB_SANITIZE)
  target_compile_options(streamlab_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(streamlab_options INTERFACE -fsanitize=address,undefined)
endif()

# Adds a GoogleTest executable and registers its tests with CTest.
# Widget tests run on the offscreen platform so that no display is needed.
# QT_MAIN gives the test a QApplication (tests/support/qt_test_main.cpp).
# SCREEN WxH: the offscreen platform shows one screen of that size instead
# of its usual 800 x 600 (the main window fits itself to smaller screens).
function(streamlab_add_test name)
  cmake_parse_arguments(ARG "QT_MAIN" "SCREEN" "SOURCES;LIBS" ${ARGN})
  # Under Wine some suites and files cannot run (tests/support/wine_skips.cmake).
  if(CMAKE_CROSSCOMPILING_EMULATOR AND DEFINED STREAMLAB_WINE_SKIP_${name})
    streamlab_skip_under_wine(${name} "${STREAMLAB_WINE_SKIP_${name}}" ${ARG_SOURCES})
    return()
  endif()
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    streamlab_leave_out_under_wine(${name} ARG_SOURCES)
  endif()
  set(platform offscreen)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    # Under Wine the offscreen platform finds no fonts: the tests show
    # their windows through the windows platform on the X server of the
    # Wine session (tools/windows/wine-session.sh).
    set(platform windows)
  elseif(ARG_SCREEN)
    string(REPLACE "x" ";" screen_size ${ARG_SCREEN})
    list(GET screen_size 0 screen_width)
    list(GET screen_size 1 screen_height)
    set(screen_config ${CMAKE_CURRENT_BINARY_DIR}/${name}_screen.json)
    file(WRITE ${screen_config} "{\"screens\": [{\"name\": \"test\", \"x\": 0, \"y\": 0, \"width\": ${screen_width}, \"height\": ${screen_height}, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n")
    set(platform "offscreen:configfile=${screen_config}")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE streamlab_options ${ARG_LIBS} GTest::gtest)
  if(ARG_QT_MAIN)
    target_link_libraries(${name} PRIVATE streamlab_qt_test_main)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  if(STREAMLAB_SANITIZE)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/sanitizer_options.cpp)
  endif()
  # A test asks through tests/support/wine_skip.h whether it runs under Wine.
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    target_compile_definitions(${name} PRIVATE STREAMLAB_UNDER_WINE=1)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=${platform}"
      # The same interface language wherever the tests run: the C locale's (Russian).
      ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp;LANGUAGE=unset:;LC_ALL=unset:;LC_MESSAGES=unset:;LANG=set:C.UTF-8")
endfunction()

# Fuzz builds instrument the libraries for coverage; the targets themselves
# link libFuzzer's main (tests/fuzz). Every sanitizer report ends the run,
# so that it fails test.sh's fuzzing instead of scrolling past.
if(STREAMLAB_FUZZ)
  target_compile_options(streamlab_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
  target_link_options(streamlab_options INTERFACE -fsanitize=address,undefined)
endif()
