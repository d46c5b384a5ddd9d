#pragma once

#include <QString>

// Where a user's own folder of the program goes when it is started from the
// desktop menu: the home folder on POSIX, the user's Documents on Windows
// (whose home folder is not the place for a user's files).
QString UserDocumentsFolder();
