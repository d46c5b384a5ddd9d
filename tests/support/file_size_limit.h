#pragma once

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

// While it lives, no file this process writes grows beyond bytes: a full
// disk without filling one. The signal the limit raises is ignored, as the
// program ignores it, so the write fails with "File too large" instead.
class TFileSizeLimit final {
public:
    explicit TFileSizeLimit(rlim_t bytes)
        : m_previousHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &m_previous), 0);
        rlimit small = m_previous;
        small.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    void (*m_previousHandler)(int);
    rlimit m_previous {};
};
