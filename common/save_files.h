#pragma once

#include <QDateTime>
#include <QDir>

// Safety of the files the program rewrites (login.psw, net.cfg) against
// what the system may do to a save in progress.

// A save killed before it finished leaves its temporary copy
// (".login.psw.streamlab-XXXXXX", ".net.cfg.streamlab-XXXXXX"), a full
// copy of the hashes, in the folder. Removes those that are older than startedAt (by default the start of
// this program), so that a save another copy is making right now is left
// alone. Called at start-up once the working folder is set.
void RemoveLeftoverSaveFiles(const QDir& folder = QDir::current(), const QDateTime& startedAt = {});
