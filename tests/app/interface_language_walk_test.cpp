// Every window, menu and dialog the main window reaches, walked in each
// interface language: English shows no Russian caption, Russian shows the
// program's own captions.

#include "app/about.h"
#include "app/main_window.h"
#include "app/user_folder.h"
#include "common/interface_language.h"
#include "tests/support/main_window_fixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Tests for the Unicode block U+0400 to U+04FF, so "Ф" (U+0424) counts. One such letter in a mixed
// text is enough, and an empty text gives false.
bool HasCyrillic(const QString& text)
{
    return std::any_of(
        text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x400 && c.unicode() <= 0x4FF; });
}

// Goes down into submenus by calling itself. Unless set separately, an action's tool tip and icon
// text are its text without the mnemonic mark and trailing dots, so "&Open..." also adds "Open",
// and plain captions can be looked up.
void AddMenuTexts(const QList<QAction*>& actions, QSet<QString>& texts)
{
    for (QAction* action : actions) {
        texts << action->text() << action->toolTip() << action->iconText();
        if (QMenu* menu = action->menu()) {
            texts << menu->title();
            AddMenuTexts(menu->actions(), texts);
        }
    }
}

// Every text a user reads, or hears from a screen reader, in widget.
void AddTexts(QWidget* widget, QSet<QString>& texts)
{
    texts << widget->windowTitle() << widget->toolTip() << widget->accessibleName()
          << widget->accessibleDescription();
    // Qt may work out an accessible name from other properties, so it can differ from
    // accessibleName(). The query returns null for a widget without such an interface.
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget))
        texts << accessible->text(QAccessible::Name) << accessible->text(QAccessible::Description);
    AddMenuTexts(widget->actions(), texts);
    // The casts also match derived classes, so QAbstractButton covers check boxes and radio
    // buttons. They are separate tests, not a chain, because one widget may pass several.
    if (auto* label = qobject_cast<QLabel*>(widget))
        texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        texts << button->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        texts << group->title();
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        texts << line->text() << line->placeholderText();
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget))
        texts << box->toPlainText() << box->placeholderText();
    if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i) << tabs->tabToolTip(i);
    }
    // Takes the entries of the closed list too, not just the current one.
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    }
    // A header's captions live in its model, and a header may have none.
    if (auto* header = qobject_cast<QHeaderView*>(widget); header && header->model()) {
        for (int i = 0; i < header->count(); ++i)
            texts << header->model()->headerData(i, header->orientation()).toString();
    }
    if (auto* menu = qobject_cast<QMenu*>(widget))
        texts << menu->title();
}

// allWidgets() includes hidden widgets and windows without a parent, so nothing has to be on
// screen or reachable from the main window to be read.
QSet<QString> TextsOfEveryWidget()
{
    QSet<QString> texts;
    for (QWidget* widget : QApplication::allWidgets())
        AddTexts(widget, texts);
    texts.remove(QString());
    return texts;
}

class InterfaceWalk : public TMainWindowTest {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        // Without this file the login shows a message box about the missing list instead of its
        // dialog, and the dialog's texts would be missed.
        WriteFile("login.psw", "demo=pw\r\n");
        WriteLoopbackNetCfg();
    }

    // Opens every window and dialog the main window's menus and tool bars
    // reach (a modal one is read and then cancelled) and returns every text
    // they and the main window show.
    QSet<QString> Walk()
    {
        QSet<QString> texts;
        // Triggering an action that opens a modal dialog doesn't return until the dialog closes.
        // The timer keeps firing in the dialog's own event loop, where it reads and closes it;
        // without it the walk would hang. It repeats, so dialogs that follow one another are
        // handled too.
        QTimer modalReader;
        modalReader.setInterval(5);
        QObject::connect(&modalReader, &QTimer::timeout, &modalReader, [&texts] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                // Read before reject(), since the dialog may be gone once its caller continues.
                texts += TextsOfEveryWidget();
                dialog->reject();
            }
        });
        modalReader.start();

        TForm_main& form = FreshForm();
        form.ALogin->trigger(); // read and cancelled
        // The cancelled dialog logs nobody in, so the state is set directly.
        form.SetLoggedIn(true);
        QList<QAction*> actions;
        // A lambda can't name itself, so it is passed along as self to go down into submenus. An
        // action that sits both in a menu and on a tool bar is kept once; triggered twice, one
        // that toggles would be switched back.
        const auto collect = [&actions](const QList<QAction*>& list, const auto& self) -> void {
            for (QAction* action : list) {
                if (action->menu())
                    self(action->menu()->actions(), self);
                else if (!action->isSeparator() && !actions.contains(action))
                    actions << action;
            }
        };
        collect(form.menuBar()->actions(), collect);
        for (QWidget* widget : form.findChildren<QWidget*>())
            collect(widget->actions(), collect);
        // The list is complete before anything is triggered, so windows opened here don't change
        // what is being walked.
        for (QAction* action : actions) {
            // Logging out here would come before the open windows are read, so it waits until
            // after that. Whether an action is enabled is asked at its turn, as an earlier one may
            // have changed it.
            if (action != form.ALogin && action != form.ALogout && action->isEnabled())
                action->trigger();
        }
        QCoreApplication::processEvents();
        texts += TextsOfEveryWidget();
        form.ALogout->trigger();
        m_form.reset();
        // Widgets handed to deleteLater() stay in allWidgets() until this event is delivered. Left
        // alive, they would carry this walk's texts into the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        texts.remove(QString());
        return texts;
    }
};

TEST_F(InterfaceWalk, EnglishShowsNoRussianCaption)
{
    // Must exist before the walk, so that the form is built with the translation in force.
    const TInterfaceTranslation english(QStringLiteral("en"));
    const QSet<QString> texts = Walk();
    QStringList russian;
    for (const QString& text : texts) {
        if (HasCyrillic(text))
            russian << text;
    }
    EXPECT_TRUE(russian.isEmpty()) << russian.join(QStringLiteral("\n")).toStdString();
    // A walk that found no texts at all would pass the check above; these captions prove that the
    // windows were reached.
    for (const char* caption :
        { "Stream Encryption Method", "Log in", "Scrambler", "Descrambler", "Hybrid", "Network setup",
            "User registration", "Register start value", "Cryptanalysis", "Channel", "Cancel" })
        EXPECT_TRUE(texts.contains(QString::fromUtf8(caption))) << caption;
    EXPECT_FALSE(HasCyrillic(AboutText(GuidePath())));
    EXPECT_TRUE(GuidePath().endsWith(QStringLiteral("/guide.en.md"))) << GuidePath().toStdString();
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QStringLiteral("\n")).toStdString();
}

TEST_F(InterfaceWalk, RussianShowsTheProgramsOwnCaptionsAndTheToolkitInRussian)
{
    // The program's texts are the same with Russian chosen as with no
    // translation at all; only the toolkit's own texts change.
    const QSet<QString> untranslated = Walk();
    // Created only after the first walk, which has to run without a translation.
    const TInterfaceTranslation russian(QStringLiteral("ru"));
    const QSet<QString> texts = Walk();
    for (const char* caption : { "Метод потоковой шифрации", "Файл", "Вход", "Выход", "Шифрация", "Скремблер",
             "Дескремблер", "Гибрид", "Лог", "Лог скремблер-вход", "Лог скремблер-выход",
             "Лог дескремблера-выход", "Лог-Гибрида", "Сервис", "Регистрация пользователей", "Сеть",
             "Установка сети", "Отмена", "Имя", "Пароль", "Начальное значение регистра",
             " Начальные установки ", "Текстовое", "Посимвольное", "Символ/значение для отправки",
             "Сообщение", "Лог гибрид", "Лаборатория", "Канал", "Криптоанализ" }) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(caption))) << caption;
        EXPECT_TRUE(untranslated.contains(QString::fromUtf8(caption))) << caption;
    }
    for (const char* english : { "Stream Encryption Method", "Scrambler", "Log in", "Network setup" })
        EXPECT_FALSE(texts.contains(QString::fromUtf8(english))) << english;
    // The file dialogs of the lesson recording speak Russian.
    EXPECT_FALSE(untranslated.contains(QStringLiteral("Имя файла:")));
    // This label belongs to Qt's own file dialog, so its change between the two walks shows that
    // the toolkit's translation was loaded as well.
    EXPECT_TRUE(texts.contains(QStringLiteral("Имя файла:")));
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QStringLiteral("\n")).toStdString();
}

TEST_F(InterfaceWalk, TheUserFolderExplainsItselfInTheInterfacesLanguage)
{
    struct Row {
        const char* language;
        const char* readMe;
        const char* other;
        bool cyrillic;
    };
    const Row rows[] = {
        { "ru", "ПРОЧТИ.txt", "README.txt", true },
        { "en", "README.txt", "ПРОЧТИ.txt", false },
    };
    for (const Row& row : rows) {
        // A new home for each language: a folder that already exists is left as it is, so the
        // second row would find the first one's files.
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const TInterfaceTranslation translation(QString::fromLatin1(row.language));
        const QDir folder(
            PrepareUserFolder(home.path(), QStringLiteral("/usr/share/doc/streamlab/guide.md")));
        QFile readMe(folder.filePath(QString::fromUtf8(row.readMe)));
        ASSERT_TRUE(readMe.open(QIODevice::ReadOnly)) << row.language;
        EXPECT_EQ(HasCyrillic(QString::fromUtf8(readMe.readAll())), row.cyrillic) << row.language;
        // Exactly one of the two names may appear, so the language decides the file's name as well
        // as its text.
        EXPECT_FALSE(folder.exists(QString::fromUtf8(row.other))) << row.language;
        EXPECT_TRUE(folder.exists(QStringLiteral("net.cfg"))) << row.language;
    }
}

} // namespace
