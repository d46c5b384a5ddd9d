#pragma once

#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>

// A private X server (Xvfb) for the tests and benchmarks that need a real
// window of a real process; nothing here needs a desktop.
class TXSession final {
public:
    explicit TXSession(QSize screen = QSize(1600, 1000));
    ~TXSession();
    TXSession(const TXSession&) = delete;
    TXSession& operator=(const TXSession&) = delete;

    bool IsRunning() const { return m_display != nullptr; }
    // The DISPLAY value for child processes, e.g. ":93".
    QString DisplayName() const { return m_name; }
    // This process's environment for a child that shows its windows here.
    QProcessEnvironment Environment() const;

    // A viewable top-level window of that caption, or 0.
    unsigned long FindWindow(const QString& caption) const;
    // Where the window lies on the screen, in the screen's pixels.
    QRect Geometry(unsigned long window) const;
    // Asks the window to close, as a window manager's close box does.
    void CloseWindow(unsigned long window) const;

private:
    QProcess m_server;
    QString m_name;
    void* m_display = nullptr;
};
