#include "platform/terminal.h"

#include <atomic>
#include <io.h>
#include <windows.h>

namespace {

// The console outlives the program (it is the command prompt's), so its
// mode and code page go back even when the user breaks off.
DWORD g_savedMode = 0;
UINT g_savedCodePage = 0;
std::atomic<bool> g_echoOff { false };

void RestoreConsole()
{
    if (g_echoOff.exchange(false)) {
        ::SetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), g_savedMode);
        ::SetConsoleCP(g_savedCodePage);
    }
}

BOOL WINAPI RestoreOnBreak(DWORD)
{
    RestoreConsole();
    return FALSE; // and the default handler ends the program
}

HANDLE ConsoleOf(std::FILE* stream)
{
    const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) ? handle : nullptr;
}

} // namespace

bool InputIsTerminal()
{
    return ConsoleOf(stdin) != nullptr;
}

TTerminalEchoOff::TTerminalEchoOff()
{
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    if (!::GetConsoleMode(input, &g_savedMode))
        return;
    g_savedCodePage = ::GetConsoleCP();
    ::SetConsoleCtrlHandler(RestoreOnBreak, TRUE);
    g_echoOff = true;
    ::SetConsoleCP(::GetACP());
    ::SetConsoleMode(input, g_savedMode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
}

TTerminalEchoOff::~TTerminalEchoOff()
{
    RestoreConsole();
    ::SetConsoleCtrlHandler(RestoreOnBreak, FALSE);
}

void WriteText(std::FILE* stream, const QString& text)
{
    const HANDLE console = ConsoleOf(stream);
    if (!console) {
        std::fputs(text.toLocal8Bit().constData(), stream);
        return;
    }
    // The console's own code page (OEM) is not the locale's (ANSI): wide
    // output shows Cyrillic whichever both are.
    std::fflush(stream);
    DWORD written = 0;
    ::WriteConsoleW(console, reinterpret_cast<const wchar_t*>(text.utf16()), static_cast<DWORD>(text.size()),
        &written, nullptr);
}
