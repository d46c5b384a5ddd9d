// write_file_child PATH TEXT: WriteFileAtomic(PATH, TEXT) in a process of its
// own, which a test starts under an unprivileged user (root ignores file
// permissions). Exit status 0, or 1 with the error's text on standard error.

#include "common/app_error.h"
#include "common/file_io.h"

#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    try {
        WriteFileAtomic(QString::fromLocal8Bit(argv[1]), argv[2]);
    } catch (const TAppError& error) {
        std::fputs(qUtf8Printable(error.Message()), stderr);
        return 1;
    }
    return 0;
}
