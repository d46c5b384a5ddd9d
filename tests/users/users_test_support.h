/*
 * Lets user tests work on a login.psw of their own and collects reported errors in m_reports.
 * SetUp enters the temporary directory and then swaps the error sink; TearDown undoes both, and
 * the static helpers write and read the file as raw bytes.
 */
#pragma once

#include "common/error_report.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A fresh working directory per test, so that login.psw is the test's own,
// and the standard error report captured.
class TUsersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previousDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
        m_previousSink = SetErrorSink([this](const QString&, const QString& text) { m_reports << text; });
    }

    void TearDown() override
    {
        // The sink's lambda holds this fixture, which is gone after the test.
        SetErrorSink(std::move(m_previousSink));
        // Left before m_dir's destructor deletes the directory, which Windows refuses for a
        // current directory.
        QDir::setCurrent(m_previousDir);
    }

    // A failed ASSERT returns from this helper alone; the calling test goes on.
    static void WriteLoginFile(std::string_view bytes)
    {
        QFile file(QStringLiteral("login.psw"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(
            file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
    }

    static std::string ReadLoginFile()
    {
        QFile file(QStringLiteral("login.psw"));
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        return file.readAll().toStdString();
    }

    QTemporaryDir m_dir;
    QString m_previousDir;
    TErrorSink m_previousSink;
    QStringList m_reports;
};
