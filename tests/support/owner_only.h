#pragma once

#include <QString>

// Whether no one but the file's owner may open it: on POSIX no permission
// bit of group or others; on Windows a protected access list (nothing
// inherited from the folder) that allows the process's user alone.
bool OnlyTheOwnerMayOpen(const QString& path);
