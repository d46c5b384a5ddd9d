#pragma once

#include <QString>

class QCommandLineParser;

// The help of a program's command line, the same in every program: the
// parser's text with the usage line naming program as it is installed,
// not by the path it was started by.
QString HelpText(const QCommandLineParser& parser, const QString& program);

// What a program prints for a wrong command line: one line saying what is
// wrong, and where the help is.
QString UsageErrorText(const QString& program, const QString& problem);
