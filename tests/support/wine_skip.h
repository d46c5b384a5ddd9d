#pragma once

#include <gtest/gtest.h>

// The Windows build's tests run on this machine under Wine, which is
// neither Windows nor Linux: it has no raw sockets, network namespaces or
// FIFOs for a Windows program, its UDP is many times slower than Linux's
// and drops datagrams in floods, and a few of its system calls answer
// otherwise than Windows does. A test that depends on one of those skips
// there and says why; everywhere else it runs as written.
#ifndef STREAMLAB_UNDER_WINE
#define STREAMLAB_UNDER_WINE 0
#endif
inline constexpr bool kUnderWine = STREAMLAB_UNDER_WINE != 0;

#define SKIP_UNDER_WINE(reason)                                                                              \
    do {                                                                                                     \
        if (kUnderWine)                                                                                      \
            GTEST_SKIP() << "Skipped under Wine: " << (reason);                                              \
    } while (false)
