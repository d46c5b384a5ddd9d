// Makes the screenshots of the main window in docs/: the four logs on the
// auto-hide strip, one of them slid out, two pinned and tabbed in the
// bottom dock area. Runs in a temporary working directory; usage:
// streamlab-screenshots DIR

#include "app/app_font.h"
#include "app/auto_hide_strip.h"
#include "app/main_window.h"
#include "common/win1251.h"
#include "windows/logOutputDeScrembler.h"
#include "windows/logOutputScrembler.h"
#include "windows/logchat.h"
#include "windows/loginputScrembler.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

void LetRun()
{
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
}

bool Save(QWidget& window, const QDir& dir, const QString& name)
{
    LetRun();
    const QString path = dir.filePath(name);
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    InstallApplicationFont();
    CheckWin1251Available();
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs"));
    QDir().mkpath(out.path());

    QTemporaryDir work;
    QDir::setCurrent(work.path());
    QFile cfg(QStringLiteral("net.cfg"));
    if (!cfg.open(QIODevice::WriteOnly) || cfg.write("Host=127.0.0.1\r\nHostPort=9\r\nServerPort=0\r\n") < 0)
        return 1;
    cfg.close();

    TForm_main form;
    form.Strip().SetDelays({ 400, 60000, 0 });
    form.SetLoggedIn(true);
    form.show();
    for (QAction* action : { form.AScrembler, form.ALIS, form.ALOS, form.ALOD, form.ALC })
        action->trigger();

    TWindowRegistry& registry = form.Registry();
    for (const char c : ToWin1251(QStringLiteral("Привет")))
        registry.Form_LogimputScrembler->LogByte(static_cast<std::uint8_t>(c));
    for (const std::uint8_t b : { 0x5A, 0x0D, 0xC3, 0x00, 0x7E, 0xFF })
        registry.Form_LogOutPutScrembler->LogByte(b);
    registry.Form_log_chat->LogSent(std::string("\x8A\x01\xF3 \x00\x1Fq", 7));

    bool ok = Save(form, out, QStringLiteral("main-window.png"));
    form.Strip().SlideOut(registry.Form_LogOutPutScrembler, false);
    ok = Save(form, out, QStringLiteral("main-window-log-slid-out.png")) && ok;
    form.Strip().SlideBack();
    form.Strip().Pin(registry.Form_log_chat);
    form.Strip().Pin(registry.Form_LogOutPutDeScrembler);
    form.tabifyDockWidget(registry.Form_log_chat, registry.Form_LogOutPutDeScrembler);
    registry.Form_log_chat->raise();
    ok = Save(form, out, QStringLiteral("main-window-logs-pinned.png")) && ok;
    return ok ? 0 : 1;
}
