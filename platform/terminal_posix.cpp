#include "platform/terminal.h"

#include <csignal>
#include <termios.h>
#include <unistd.h>

namespace {

termios g_savedTerminal;
volatile std::sig_atomic_t g_echoOff = 0;

void RestoreEcho()
{
    if (g_echoOff) {
        tcsetattr(STDIN_FILENO, TCSANOW, &g_savedTerminal);
        g_echoOff = 0;
    }
}

void RestoreEchoAndExit(int signal)
{
    RestoreEcho();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

bool InputIsTerminal()
{
    return isatty(STDIN_FILENO) != 0;
}

TTerminalEchoOff::TTerminalEchoOff()
{
    if (tcgetattr(STDIN_FILENO, &g_savedTerminal) != 0)
        return;
    termios silent = g_savedTerminal;
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    std::signal(SIGINT, RestoreEchoAndExit);
    std::signal(SIGTERM, RestoreEchoAndExit);
    g_echoOff = 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &silent);
}

TTerminalEchoOff::~TTerminalEchoOff()
{
    RestoreEcho();
}

void WriteText(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}
