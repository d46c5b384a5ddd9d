#include "common/command_line_help.h"

#include <QCommandLineParser>
#include <QCoreApplication>

QString HelpText(const QCommandLineParser& parser, const QString& program)
{
    QString help = parser.helpText();
    const QString started = QCoreApplication::instance() ? QCoreApplication::arguments().value(0)
                                                         : QStringLiteral("<executable_name>");
    if (const qsizetype from = started.isEmpty() ? -1 : help.indexOf(started); from >= 0)
        help.replace(from, started.size(), program);
    return help;
}

QString UsageErrorText(const QString& program, const QString& problem)
{
    return QStringLiteral("%1: %2\n").arg(program, problem)
        + QCoreApplication::translate("CommandLine", "Справка: %1 --help").arg(program) + u'\n';
}
