// The practicum and "Класс" as a user finds them: every control in view at
// the size they open with, no sideways scrolling on a small screen, and no
// mnemonic twice in a window (nor one of the main window's menu titles),
// in both languages.

#include "common/interface_language.h"
#include "lab/class_window.h"
#include "lab/practicum.h"
#include "lab/practicum_composer.h"
#include "lab/practicum_student_page.h"
#include "tests/support/wine_skip.h"
#include "tests/support/workbench_host.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QStringList& texts, std::ostream* out)
{
    PrintTo(texts.join(QStringLiteral(", ")), out);
}

namespace {

// The letter after a single "&", upper case; none for a caption without.
QChar MnemonicOf(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

// Where each mnemonic of window's controls is used, as "letter" → captions.
void AddMnemonics(QWidget* window, QMap<QChar, QStringList>& used)
{
    QStringList captions;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            captions << button->text();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            captions << label->text();
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            captions << group->title();
        else if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                captions << tabs->tabText(i);
    }
    for (const QString& caption : captions)
        if (const QChar letter = MnemonicOf(caption); !letter.isNull() && !used[letter].contains(caption))
            used[letter] << caption;
}

QString Duplicates(const QMap<QChar, QStringList>& used, const QString& menuLetters)
{
    QStringList found;
    for (auto it = used.begin(); it != used.end(); ++it)
        if (it.value().size() > 1 || menuLetters.contains(it.key()))
            found << QStringLiteral("%1: %2").arg(it.key()).arg(it.value().join(QStringLiteral(" | ")));
    return found.join(u'\n');
}

// A lesson with one task of every kind, every one with tries and a cost.
TLesson EveryKind()
{
    TLesson lesson;
    lesson.Salt = std::string(16, 'x');
    for (int k = 0; k < static_cast<int>(kTaskKindCount); ++k) {
        TTaskSpec spec { static_cast<TTaskKind>(k), 3, 7 };
        spec.Length = 5;
        spec.AnswerHash = std::string(32, 'h');
        spec.Tries = 2;
        spec.WrongCost = 1;
        lesson.Tasks.push_back({ spec });
    }
    lesson.Tasks[1].Spec.Reverse = true;
    return lesson;
}

// The practicum at every task and hint state, so that each caption its
// controls take is seen beside the others of that moment.
QString PracticumDuplicates(TForm_practicum* form, const QString& menuLetters)
{
    QStringList found;
    const auto look = [&] {
        QMap<QChar, QStringList> used;
        AddMnemonics(form, used);
        if (const QString duplicates = Duplicates(used, menuLetters); !duplicates.isEmpty())
            found << duplicates;
    };
    form->Tasks->ShowLesson(EveryKind(), std::nullopt);
    for (int i = 0; i < form->Tasks->ListBox_tasks->count(); ++i) {
        form->Tasks->SelectTask(i);
        look();
    }
    form->Tasks->SelectTask(0);
    form->Tasks->Button_hint->click();
    form->Tasks->Button_hint->click();
    look();
    return found.join(u'\n');
}

struct TLanguage {
    const char* Code;
    const char* MenuLetters; // the main window's menu titles take these
};
constexpr TLanguage kLanguages[] = { { "ru", "ФШСЛ" }, { "en", "FESL" } };

// Every button, field and list shown in window lies inside what its
// scroll area shows.
QStringList OutOfView(QMdiSubWindow* window)
{
    auto* scroll = qobject_cast<QScrollArea*>(window->widget());
    QStringList cut;
    if (!scroll)
        return { QStringLiteral("no scroll area") };
    QWidget* viewport = scroll->viewport();
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget)
            || qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QComboBox*>(widget)
            || qobject_cast<QListWidget*>(widget) || qobject_cast<QTableWidget*>(widget);
        if (!control || !widget->isVisibleTo(window) || qobject_cast<QScrollBar*>(widget->parentWidget()))
            continue;
        if (widget->parentWidget() && widget->parentWidget()->inherits("QAbstractSpinBox"))
            continue;
        const QRect place(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
        if (!viewport->rect().contains(place))
            cut << widget->objectName();
    }
    return cut;
}

} // namespace

TEST(PracticumForms, NoMnemonicTwiceInAWindowInEitherLanguage)
{
    for (const TLanguage& language : kLanguages) {
        const TInterfaceTranslation translation(QString::fromLatin1(language.Code));
        const QString menus = QString::fromUtf8(language.MenuLetters);
        TWorkbenchHost host;
        auto* practicum = new TForm_practicum(host.Workbench, host.Settings, "s");
        host.Area.addSubWindow(practicum);
        practicum->show();
        EXPECT_EQ(PracticumDuplicates(practicum, menus), QString()) << language.Code;

        auto* roll = new TForm_class(host.Workbench);
        host.Area.addSubWindow(roll);
        roll->show();
        QMap<QChar, QStringList> used;
        AddMnemonics(roll, used);
        EXPECT_EQ(Duplicates(used, menus), QString()) << language.Code;
        delete roll;
        delete practicum;
    }
}

// Opened where there is room (1920 × 1080 and 1366 × 768 leave it), each
// window shows every control of every tab; squeezed to the width of a
// 1024-pixel screen it scrolls, if at all, only up and down.
TEST(PracticumForms, OpenWholeAndNeverScrollSideways)
{
    SKIP_UNDER_WINE(kWineFonts);
    for (const TLanguage& language : kLanguages) {
        const TInterfaceTranslation translation(QString::fromLatin1(language.Code));
        TWorkbenchHost host;
        host.Area.resize(1340, 620);
        host.Area.show();
        auto* practicum = new TForm_practicum(host.Workbench, host.Settings, "s");
        host.Area.addSubWindow(practicum);
        practicum->show();
        practicum->Tasks->ShowLesson(EveryKind(), std::nullopt);
        EXPECT_LE(practicum->width(), 1340) << language.Code;
        EXPECT_LE(practicum->height(), 620) << language.Code;
        for (int tab = 0; tab < practicum->PageControl->count(); ++tab) {
            practicum->PageControl->setCurrentIndex(tab);
            for (int task = 0; task < practicum->Tasks->ListBox_tasks->count(); ++task) {
                practicum->Tasks->SelectTask(task);
                QCoreApplication::processEvents();
                EXPECT_EQ(OutOfView(practicum), QStringList()) << language.Code << " tab " << tab << " task " << task;
            }
        }
        auto* roll = new TForm_class(host.Workbench);
        host.Area.addSubWindow(roll);
        roll->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(OutOfView(roll), QStringList()) << language.Code;

        for (QMdiSubWindow* window : { static_cast<QMdiSubWindow*>(practicum), static_cast<QMdiSubWindow*>(roll) }) {
            window->resize(1000, 400);
            QCoreApplication::processEvents();
            auto* scroll = qobject_cast<QScrollArea*>(window->widget());
            ASSERT_NE(scroll, nullptr);
            EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << language.Code << " " << window->objectName().toStdString();
        }
        delete roll;
        delete practicum;
    }
}
