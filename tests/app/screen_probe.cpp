// The program's main window on whatever screen the platform offers (the
// test picks one through the offscreen platform's configuration): it logs
// in, triggers the actions named on the command line in their order and
// prints where the windows and their parts lie, one "name x y width height"
// line each, in screen coordinates; --shot=FILE saves the screen.
#include "app/app_font.h"
#include "app/auto_hide_strip.h"
#include "app/main_window.h"
#include "common/interface_language.h"
#include "lab/channel.h"
#include "lab/class_window.h"
#include "lab/combiner_window.h"
#include "lab/cryptanalysis.h"
#include "lab/practicum.h"
#include "lab/register_designer.h"
#include "tests/support/wait.h"
#include "windows/chat.h"
#include "windows/descrembler.h"
#include "windows/mycrypt.h"
#include "windows/scrembler.h"
#include "windows/start_reg_edit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextStream>
#include <QToolBar>
#include <cstdio>

namespace {

QTextStream out(stdout);

void Print(const char* name, const QRect& rect)
{
    out << name << ' ' << rect.x() << ' ' << rect.y() << ' ' << rect.width() << ' ' << rect.height() << '\n';
}

void PrintWidget(const char* name, const QWidget* widget)
{
    if (widget && widget->isVisible())
        Print(name, QRect(widget->mapToGlobal(QPoint()), widget->size()));
}

// A child window's frame, title bar included.
void PrintChild(const char* name, const TForm_main& form, const QWidget* window)
{
    if (window && window->isVisible())
        Print(name, window->geometry().translated(form.MdiArea->viewport()->mapToGlobal(QPoint())));
}

// Every button and field a user works with in a lab window, each as
// "<window>/<tab>/<name>" in the coordinates of the viewport of the
// window's content, with that viewport and how far it scrolls (width and
// height of "scroll"): for each tab in turn where the window has tabs.
void PrintControls(const char* name, QMdiSubWindow* window)
{
    auto* scroll = window ? qobject_cast<QScrollArea*>(window->widget()) : nullptr;
    if (!scroll || !window->isVisible())
        return;
    auto* tabs = qobject_cast<QTabWidget*>(scroll->widget());
    if (!tabs)
        tabs = scroll->widget()->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (int tab = 0; tab < (tabs ? tabs->count() : 1); ++tab) {
        if (tabs) {
            tabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
        }
        const QString prefix = QStringLiteral("%1/%2/").arg(QString::fromLatin1(name)).arg(tab);
        QWidget* viewport = scroll->viewport();
        const auto print = [&](const QString& what, const QRect& rect) {
            Print((prefix + what).toLatin1().constData(), rect);
        };
        print(QStringLiteral("viewport"), viewport->rect());
        print(QStringLiteral("scroll"),
            QRect(0, 0, scroll->horizontalScrollBar()->maximum(), scroll->verticalScrollBar()->maximum()));
        int unnamed = 0;
        for (QWidget* control : scroll->widget()->findChildren<QWidget*>()) {
            const bool worksWith = qobject_cast<QAbstractButton*>(control)
                || qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractSpinBox*>(control)
                || qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractScrollArea*>(control);
            // A spin box's own line, a tab bar's scroll buttons and a table's
            // headers go with their control.
            bool part = false;
            for (QWidget* up = control->parentWidget(); up && up != scroll->widget(); up = up->parentWidget())
                part = part || qobject_cast<QAbstractSpinBox*>(up) || qobject_cast<QTabBar*>(up)
                    || qobject_cast<QAbstractScrollArea*>(up);
            if (!worksWith || !control->isVisible() || part)
                continue;
            const QString controlName = control->objectName().isEmpty()
                ? QStringLiteral("unnamed%1").arg(++unnamed)
                : control->objectName();
            print(controlName, QRect(control->mapTo(viewport, QPoint()), control->size()));
        }
    }
    if (tabs) {
        tabs->setCurrentIndex(0);
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // --lang=LANGUAGE first, for the interface's language.
    const QStringList arguments = QApplication::arguments().mid(1);
    const bool languageGiven
        = !arguments.isEmpty() && arguments.first().startsWith(QStringLiteral("--lang="));
    const TInterfaceTranslation translation(languageGiven ? arguments.first().mid(7) : QStringLiteral("ru"));
    InstallApplicationFont();
    TForm_main form;
    form.Strip().SetDelays({ 30, 60000, 0 });
    form.show();
    form.SetLoggedIn(true);
    QString shot;
    for (const QString& name : arguments.mid(languageGiven ? 1 : 0)) {
        if (name.startsWith(QStringLiteral("--shot=")))
            shot = name.mid(7);
        else if (auto* action = form.findChild<QAction*>(name))
            action->trigger();
        else {
            std::fprintf(stderr, "no action %s\n", name.toLocal8Bit().constData());
            return 2;
        }
    }
    WaitFor([&] { return form.Strip().Tabs()->count() == 0 || form.Strip().Strip()->isVisible(); }, 10000);
    QCoreApplication::processEvents();

    Print("screen", form.screen()->availableGeometry());
    Print("main", form.frameGeometry());
    out << "maximised " << (form.isMaximized() ? 1 : 0) << " 0 0 0\n";
    // Whether the status bar says that windows had to be stacked.
    out << "stacked " << (form.statusBar()->currentMessage().isEmpty() ? 0 : 1) << " 0 0 0\n";
    PrintWidget("client", form.MdiArea->viewport());
    const TWindowRegistry& registry = form.Registry();
    PrintChild("scrembler", form, registry.Form_scrembler);
    PrintChild("descrembler", form, registry.Form_descrembler);
    PrintChild("chat", form, registry.Form_chat.data());
    PrintChild("mycrypt", form, registry.Form_mycrypt.data());
    PrintChild("channel", form, registry.Labs.Find<TForm_channel>());
    PrintChild("cryptanalysis", form, registry.Labs.Find<TForm_cryptanalysis>());
    if (registry.Form_scrembler)
        PrintWidget("scrembler_start", registry.Form_scrembler->JvSpinEdit_Start_Reg);
    if (registry.Form_descrembler)
        PrintWidget("descrembler_start", registry.Form_descrembler->JvSpinEdit_Start_Reg);
    PrintControls("channel", registry.Labs.Find<TForm_channel>());
    PrintControls("cryptanalysis", registry.Labs.Find<TForm_cryptanalysis>());
    PrintControls("practicum", registry.Labs.Find<TForm_practicum>());
    PrintControls("class", registry.Labs.Find<TForm_class>());
    PrintControls("register", registry.Labs.Find<TForm_register_designer>());
    PrintControls("combiner", registry.Labs.Find<TForm_combiner>());
    QTabBar* tabs = form.Strip().Tabs();
    if (tabs->count() > 0 && tabs->isVisible())
        Print("log_tab", QRect(tabs->mapToGlobal(tabs->tabRect(0).topLeft()), tabs->tabRect(0).size()));
    out.flush();
    // For a person to look at: the whole screen as the probe left it.
    if (!shot.isEmpty())
        form.screen()->grabWindow(0).save(shot);
    return 0;
}
