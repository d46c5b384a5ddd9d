#pragma once

#include "app/main_window.h"
#include "common/error_report.h"
#include "tests/support/modal_driver.h"
#include "tests/support/udp_port.h"
#include "users/login.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A main window in a working folder of its own, made on first use and
// shown. Every error report and login-file message lands in m_errors
// instead of a message box; the login-file messages alone also in
// m_loginBoxes.
class TMainWindowTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previousDir = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        m_previousSink = SetErrorSink([this](const QString&, const QString& text) { m_errors << text; });
        m_previousBox = SetLoginFileBox([this](const QString&, const QString& text) {
            m_errors << text;
            m_loginBoxes << text;
        });
    }

    void TearDown() override
    {
        m_form.reset();
        SetLoginFileBox(m_previousBox);
        SetErrorSink(m_previousSink);
        QDir::setCurrent(m_previousDir);
    }

    // A file of the working folder.
    void WriteFile(const char* name, const QByteArray& bytes)
    {
        QFile file(QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray ReadFile(const char* name)
    {
        QFile file(QString::fromLatin1(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // net.cfg sending to this copy's own service on serverPort.
    void WriteNetCfg(int serverPort)
    {
        WriteFile("net.cfg",
            QStringLiteral("Host=127.0.0.1\r\nHostPort=%1\r\nServerPort=%1\r\n").arg(serverPort).toLatin1());
    }

    // The same on a free port, which it returns.
    int WriteLoopbackNetCfg()
    {
        const int port = FreeUdpPort();
        WriteNetCfg(port);
        return port;
    }

    TForm_main& Form()
    {
        if (!m_form) {
            m_form = std::make_unique<TForm_main>();
            Prepare(*m_form);
            m_form->show();
        }
        return *m_form;
    }

    // The window before goes first.
    TForm_main& FreshForm()
    {
        m_form.reset();
        return Form();
    }

    // Answers the next modal dialog of type Dialog; a watch left
    // unanswered ends with the test.
    template <typename Dialog> void WhenModal(std::function<void(Dialog&)> answer)
    {
        ::WhenModal<Dialog>(m_timers, std::move(answer));
    }

    // Runs on a new window before it shows.
    virtual void Prepare(TForm_main&) { }

    QTemporaryDir m_dir;
    QStringList m_errors;
    QStringList m_loginBoxes;
    QObject m_timers;
    std::unique_ptr<TForm_main> m_form;

private:
    QString m_previousDir;
    TErrorSink m_previousSink;
    TLoginFileBox m_previousBox;
};
