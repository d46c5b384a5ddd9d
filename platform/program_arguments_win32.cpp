#include "platform/program_arguments.h"

#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

// argv holds the ANSI code page's bytes, which lose what that code page
// lacks (a Cyrillic folder on an English system): the wide command line
// has every character.
QStringList ProgramArguments(int argc, char** argv)
{
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    QStringList arguments;
    if (!wide) {
        for (int i = 0; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        return arguments;
    }
    for (int i = 0; i < count; ++i)
        arguments.append(QString::fromWCharArray(wide[i]));
    ::LocalFree(wide);
    return arguments;
}
