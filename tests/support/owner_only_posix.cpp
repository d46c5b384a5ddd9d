#include "tests/support/owner_only.h"

#include <QFile>
#include <sys/stat.h>

bool OnlyTheOwnerMayOpen(const QString& path)
{
    struct stat status { };
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && (status.st_mode & 077) == 0;
}
