#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

// Lets the event loop run until done() holds or the deadline passes;
// returns done()'s last answer. Tests wait on conditions, never on time.
template <typename Predicate> bool WaitFor(Predicate done, int timeoutMs = 30000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::yieldCurrentThread();
    }
    return true;
}

// The same for a test without an event loop that waits on another process
// (a window it started, a file it writes).
template <typename Predicate> bool WaitWithoutEventLoop(Predicate done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QThread::msleep(20);
    }
    return true;
}
