#include "platform/files.h"

#include <utility>

// What a file handle does alike on every system; closing it is each side's.

TSystemFile::TSystemFile(TSystemFile&& other) noexcept
    : m_handle(std::exchange(other.m_handle, kNone))
{
}

TSystemFile& TSystemFile::operator=(TSystemFile&& other) noexcept
{
    if (this != &other) {
        Close();
        m_handle = std::exchange(other.m_handle, kNone);
    }
    return *this;
}

TSystemFile::~TSystemFile()
{
    Close();
}

void TSystemFile::Take(std::intptr_t handle)
{
    Close();
    m_handle = handle;
}

std::intptr_t TSystemFile::Release()
{
    return std::exchange(m_handle, kNone);
}
