#pragma once

#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

// The modal window shown now, once it is also active: key presses need the
// window activated, which the platform reports a moment after showing it.
// After 400 looks (two seconds) an inactive one is taken as it is.
inline QWidget* ShownModal(int& looks)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || (QApplication::activeWindow() != modal && ++looks < 400))
        return nullptr;
    return modal;
}

// Drives the next modal window from inside its own event loop: once one is
// shown and active, drive runs on it (and should close it). A window that
// never opened leaves Drove() false; destroying the driver stops the watch.
class TModalDriver final {
public:
    explicit TModalDriver(std::function<void(QWidget&)> drive)
        : m_drive(std::move(drive))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            QWidget* modal = ShownModal(m_waits);
            if (!modal)
                return;
            m_timer.stop();
            m_drove = true;
            m_drive(*modal);
        });
        m_timer.start();
    }

    bool Drove() const { return m_drove; }

private:
    std::function<void(QWidget&)> m_drive;
    QTimer m_timer;
    bool m_drove = false;
    int m_waits = 0;
};

// drive for a modal window of type Form; any other window is closed.
template <typename Form, typename Drive> std::function<void(QWidget&)> As(Drive drive)
{
    return [drive](QWidget& window) {
        auto* form = dynamic_cast<Form*>(&window);
        if (!form) {
            ADD_FAILURE() << "unexpected modal window " << window.metaObject()->className();
            window.close();
            return;
        }
        drive(*form);
    };
}

// Answers the next modal window of type Dialog as soon as it is the modal
// one (shown or not: a file dialog may be the platform's own), for code
// whose exec() would otherwise block the test; the watch ends with its
// answer or with owner.
template <typename Dialog> void WhenModal(QObject& owner, std::function<void(Dialog&)> answer)
{
    auto* timer = new QTimer(&owner);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer = std::move(answer)] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        answer(*dialog);
    });
    timer->start();
}

// Types text as key presses that carry it, any letter (QTest::keyClicks
// only knows Latin-1).
inline void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A key press where the focus is, as a user's key would go.
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
}

inline void TypeIntoFocus(const QString& text)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    TypeText(focus, text);
}
