/*
 * Turns an error into a caption and a text and hands both to one replaceable function. The
 * exception overload of ReportError extracts the text and calls the string overload, which adds
 * the caption and full stop and calls what Sink holds. Until SetErrorSink installs another
 * function, that is the print to standard error.
 */
#include "common/error_report.h"

#include "common/app_error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

void PrintToStandardError(const QString& caption, const QString& text)
{
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(caption), qUtf8Printable(text));
}

TErrorSink& Sink()
{
    static TErrorSink sink = PrintToStandardError;
    return sink;
}

} // namespace

QString ApplicationTitle(const QString& programPath)
{
    QString name = QFileInfo(programPath).fileName();
    name.truncate(name.indexOf(QLatin1Char('.')) >= 0 ? name.indexOf(QLatin1Char('.')) : name.size());
    if (name.isEmpty())
        return name;
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QString WithFullStop(const QString& text)
{
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        return text + QLatin1Char('.');
    return text;
}

TErrorSink SetErrorSink(TErrorSink sink)
{
    TErrorSink previous = std::move(Sink());
    // An empty sink brings back the print to standard error, so ReportError always has something
    // to call.
    Sink() = sink ? std::move(sink) : TErrorSink(PrintToStandardError);
    return previous;
}

void ReportError(const QString& text)
{
    const QString caption = QCoreApplication::instance()
        ? ApplicationTitle(QCoreApplication::applicationFilePath())
        : QStringLiteral("Streamlab");
    Sink()(caption, WithFullStop(text));
}

void ReportError(const std::exception& error)
{
    ReportError(ErrorText(error));
}
