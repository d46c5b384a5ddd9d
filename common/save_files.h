#pragma once

#include <QDateTime>
#include <QDir>

// Safety of the files the program rewrites (login.psw, net.cfg) against
// what the system may do to a save in progress.

// A process file-size limit raises SIGXFSZ, which by default kills the
// program in the middle of a save; ignored, the write fails and is
// reported like a full disk. Called once at start-up.
void IgnoreFileSizeSignal();

// A save killed before it finished leaves its temporary copy
// ("login.psw.XXXXXX", "net.cfg.XXXXXX"), a full copy of the hashes, in
// the folder. Where the file system makes unnamed files (O_TMPFILE: ext4,
// tmpfs, xfs, btrfs) the copy has a name only in the instant of the commit,
// so the leftovers come from file systems without them (FAT sticks, NFS).
// Removes those that are older than startedAt (by default the start of
// this program), so that a save another copy is making right now is left
// alone. Called at start-up once the working folder is set.
void RemoveLeftoverSaveFiles(const QDir& folder = QDir::current(), const QDateTime& startedAt = {});
