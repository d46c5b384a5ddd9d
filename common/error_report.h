#pragma once

#include <QString>
#include <exception>
#include <functional>

// The standard error report: errors that escape an event handler or an
// action are shown in one message box (error icon, OK) captioned with the
// application's title, and the program goes on. The box itself lives in
// the user-interface layer, which installs it as the sink; tests install a
// sink that records what would be shown.

// Caption of the report: the program file's name without folder and
// without what follows its first ".", first letter upper case, the rest
// lower case ("/usr/bin/streamlab" gives "Streamlab").
QString ApplicationTitle(const QString& programPath);

// The shown text: a full stop is added when the last character sorts after
// "." (so a text ending in ".", ")", a blank or a quote gets none).
QString WithFullStop(const QString& text);

using TErrorSink = std::function<void(const QString& caption, const QString& text)>;

// Replaces the sink and returns the previous one.
TErrorSink SetErrorSink(TErrorSink sink);

// Shows text through the sink, with the caption and the full-stop rule.
void ReportError(const QString& text);
void ReportError(const std::exception& error);

// Runs action and reports any exception it throws: the boundary of every
// event handler, so that no exception crosses the Qt event loop.
template <typename Action> void Guarded(Action&& action) noexcept
{
    try {
        action();
    } catch (const std::exception& error) {
        ReportError(error);
    } catch (...) {
        ReportError(QStringLiteral("Unknown error"));
    }
}
