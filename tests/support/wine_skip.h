#pragma once

#include <gtest/gtest.h>

// The Windows build's tests run on this machine under Wine. A test that
// needs what a Windows program has nowhere (such as the system's count of
// the datagrams it dropped, which Linux gives and Windows does not) skips
// there and says why; everywhere else it runs as written. Whole suites
// and files that cannot run under Wine are listed in wine_skips.cmake.
#ifndef STREAMLAB_UNDER_WINE
#define STREAMLAB_UNDER_WINE 0
#endif
inline constexpr bool kUnderWine = STREAMLAB_UNDER_WINE != 0;

// What Wine does differently from Windows, for the tests that meet it.
inline constexpr const char* kWineKeepsNoAccessList
    = "Wine keeps no access list it is given and reports one made from the Unix mode bits";
inline constexpr const char* kWineSendsFromOneLoopbackAddress
    = "Wine sends from 127.0.0.1 whichever loopback address the socket is bound to";
inline constexpr const char* kWineDropsInFloods
    = "Wine's UDP is 20 to 40 times slower than Linux's and drops datagrams in floods";
inline constexpr const char* kWineFonts
    = "Wine's substitutes for the Windows fonts have other metrics and glyph tables than Windows' own";

#define SKIP_UNDER_WINE(reason)                                                                              \
    do {                                                                                                     \
        if (kUnderWine)                                                                                      \
            GTEST_SKIP() << "Skipped under Wine: " << (reason);                                              \
    } while (false)
