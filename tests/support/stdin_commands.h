#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

// The command loop of a test's second process: every line that arrives on
// standard input goes to obey (without its line break), from the event
// loop; the end of the input quits the application. A command may let
// events run, so no second command cuts in while one is obeyed.
//
// A thread of its own waits on standard input with the C library, the
// same way on every system (Windows has no notifier for a pipe), and hands
// each line to the event loop.
class TStdinCommands final {
public:
    explicit TStdinCommands(std::function<void(const QByteArray& line)> obey)
        : m_state(std::make_shared<TState>())
    {
        m_state->Obey = std::move(obey);
        // Detached: at the end of the program it may still wait on input.
        std::thread([state = m_state] { ReadLines(state); }).detach();
    }
    ~TStdinCommands() { m_state->Alive = false; }
    TStdinCommands(const TStdinCommands&) = delete;
    TStdinCommands& operator=(const TStdinCommands&) = delete;

private:
    // Touched on the event loop's thread only; the reader keeps it alive.
    struct TState {
        std::function<void(const QByteArray&)> Obey;
        QList<std::optional<QByteArray>> Pending; // nothing: the end of the input
        bool Obeying = false;
        bool Alive = true;
    };

    static void ReadLines(const std::shared_ptr<TState>& state)
    {
        QByteArray line;
        for (int c; (c = std::getc(stdin)) != EOF;) {
            if (c != '\n') {
                line.append(static_cast<char>(c));
                continue;
            }
            if (line.endsWith('\r'))
                line.chop(1);
            Post(state, line);
            line.clear();
        }
        Post(state, std::nullopt);
    }

    static void Post(const std::shared_ptr<TState>& state, std::optional<QByteArray> line)
    {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [state, line] { Obey(state, line); }, Qt::QueuedConnection);
    }

    // In the order the lines came, the end of the input after them.
    static void Obey(const std::shared_ptr<TState>& state, const std::optional<QByteArray>& line)
    {
        state->Pending.append(line);
        if (state->Obeying)
            return; // the command running now takes it up when it is done
        state->Obeying = true;
        while (state->Alive && !state->Pending.isEmpty()) {
            const std::optional<QByteArray> next = state->Pending.takeFirst();
            if (!next) {
                QCoreApplication::quit();
                break;
            }
            state->Obey(*next);
        }
        state->Obeying = false;
    }

    std::shared_ptr<TState> m_state;
};
