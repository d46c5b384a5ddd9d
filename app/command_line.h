#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Exit status of a start refused for its arguments or its working folder.
inline constexpr int kUsageExitStatus = 2;

// What the arguments of one start of the program ask for.
struct TCommandLine {
    // Set when the program ends without opening a window: help or version
    // shown (0), or a bad argument (kUsageExitStatus).
    std::optional<int> exitStatus;
    QString output; // for standard output
    QString error; // for standard error
    // The folder to work in (--dir), empty for the current one.
    QString folder;
    // --user-folder: work in ~/Streamlab, made on the first start.
    bool userFolder = false;
    // --scale: the size of everything on the screen, for projectors; 0
    // leaves it to the desktop.
    double scale = 0;
    // --new-key: make a teacher's key into this file, print its public key
    // and its fingerprint and end, without a window.
    QString newKeyFile;
    // --force: --new-key may replace a file that is there.
    bool replaceKeyFile = false;
};

inline constexpr double kSmallestScale = 1;
inline constexpr double kLargestScale = 3;

// Reads arguments (the program's name first) without a window or a file.
TCommandLine ParseCommandLine(const QStringList& arguments);

// Makes folder the working folder, so that net.cfg and login.psw are read
// there; throws TAppError naming the folder when it is missing, not a
// folder or not accessible.
void EnterWorkingFolder(const QString& folder);
