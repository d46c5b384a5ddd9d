# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix
# threads, which std::thread and Qt need). The libraries built for Windows
# (Qt, libsodium, libpcap, GoogleTest) sit under one prefix, named by the
# environment so that CMake's own test projects see it too.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(STREAMLAB_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${STREAMLAB_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${STREAMLAB_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${STREAMLAB_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${STREAMLAB_MINGW})
if(DEFINED ENV{STREAMLAB_WINDOWS_PREFIX})
  list(APPEND CMAKE_FIND_ROOT_PATH $ENV{STREAMLAB_WINDOWS_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH $ENV{STREAMLAB_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config (libsodium, libpcap) reads the Windows libraries' files only,
# never the build machine's.
if(DEFINED ENV{STREAMLAB_WINDOWS_PREFIX})
  set(ENV{PKG_CONFIG_LIBDIR} $ENV{STREAMLAB_WINDOWS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()
