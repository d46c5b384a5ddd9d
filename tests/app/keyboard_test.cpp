#include "app/auto_hide_strip.h"
#include "app/main_window.h"
#include "core/mycrypt_cipher.h"
#include "lab/byte_histogram.h"
#include "lab/chat_attack_tab.h"
#include "lab/complexity_tab.h"
#include "lab/cryptanalysis.h"
#include "lab/scrembler_attack_tab.h"
#include "lab/shown_bytes.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/wait.h"
#include "windows/chat.h"
#include "windows/descrembler.h"
#include "windows/logOutputScrembler.h"
#include "windows/loginputScrembler.h"
#include "windows/mycrypt.h"
#include "windows/scrembler.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

// Takes the URLs the program asks the desktop to open.
class TUrlCatcher final : public QObject {
    Q_OBJECT

public:
    QList<QUrl> Opened;

public Q_SLOTS:
    void Open(const QUrl& url) { Opened << url; }
};

namespace {

// Presses a key chord where the focus is, as the keyboard does.
void Press(QKeyCombination chord)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, chord.key(), chord.keyboardModifiers());
}

// A logged-in main window in a folder of its own, the active window.
class KeyboardTest : public TMainWindowTest {
public:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        WriteLoopbackNetCfg();
        QApplication::setActiveWindow(&Form());
        m_form->SetLoggedIn(true);
    }

    void Prepare(TForm_main& form) override { form.Strip().SetDelays({ 30, 60000, 0 }); }

    // The window an action opened, active with the focus in it.
    QMdiSubWindow* Open(QAction* action)
    {
        action->trigger();
        QMdiSubWindow* child = m_form->MdiArea->currentSubWindow();
        EXPECT_NE(child, nullptr) << action->objectName().toStdString();
        if (child) {
            EXPECT_TRUE(WaitFor([&] { return child->isAncestorOf(QApplication::focusWidget()); }))
                << action->objectName().toStdString();
        }
        return child;
    }

    void Focus(QWidget* widget)
    {
        widget->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(WaitFor([&] { return widget->hasFocus(); })) << widget->objectName().toStdString();
    }

    TForm_cryptanalysis* OpenCryptanalysis()
    {
        m_form->ACryptanalysis->trigger();
        return m_form->Registry().Labs.Find<TForm_cryptanalysis>();
    }
};

// The arrow keys, Home and End choose the bars of the chat's histogram; a
// typed letter then sets the pair, as after a click.
TEST_F(KeyboardTest, TheArrowKeysChooseAHistogramBar)
{
    TForm_cryptanalysis* lab = OpenCryptanalysis();
    ASSERT_NE(lab, nullptr);
    TChatAttackTab* hybrid = lab->TabSheet_chat;
    lab->PageControl1->setCurrentWidget(hybrid);
    hybrid->Memo_chat->setPlainText(ShownBytes(
        TMyCrypt::EncryptText("\xEF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0 \xEA\xE0\xEA \xE4\xE5\xEB\xE0")));
    TByteHistogram* histogram = hybrid->Histogram;
    ASSERT_TRUE(WaitFor([&] { return histogram->Counts().size() >= 5; }));
    const auto byteAt = [&](std::size_t rank) { return histogram->Counts()[rank].Byte; };
    const std::size_t last = histogram->Counts().size() - 1;
    histogram->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitFor([&] { return histogram->hasFocus(); }));

    const struct {
        Qt::Key key;
        std::size_t rank;
    } steps[] = { { Qt::Key_Right, 0 }, { Qt::Key_Right, 1 }, { Qt::Key_Right, 2 }, { Qt::Key_Left, 1 },
        { Qt::Key_End, last }, { Qt::Key_Right, last }, { Qt::Key_Home, 0 }, { Qt::Key_Left, 0 },
        { Qt::Key_Right, 1 } };
    for (const auto& step : steps) {
        QTest::keyClick(histogram, step.key);
        EXPECT_EQ(histogram->Selected(), byteAt(step.rank)) << step.rank;
    }
    const std::uint8_t chosen = byteAt(1);
    QTest::keyClick(histogram, 'z');
    EXPECT_EQ(hybrid->Guess()[chosen], 'z');
}

// Tab leaves the lab's text fields instead of typing a tab into them.
TEST_F(KeyboardTest, TabLeavesTheLabsTextFields)
{
    TForm_cryptanalysis* lab = OpenCryptanalysis();
    ASSERT_NE(lab, nullptr);
    QPlainTextEdit* fields[] = { lab->TabSheet_scrembler->Memo_cipher, lab->TabSheet_chat->Memo_chat };
    for (QPlainTextEdit* field : fields) {
        lab->PageControl1->setCurrentWidget(field == fields[0]
                ? static_cast<QWidget*>(lab->TabSheet_scrembler)
                : static_cast<QWidget*>(lab->TabSheet_chat));
        field->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(WaitFor([&] { return field->hasFocus(); })) << field->objectName().toStdString();
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_FALSE(field->hasFocus()) << field->objectName().toStdString();
        EXPECT_FALSE(field->toPlainText().contains(u'\t')) << field->objectName().toStdString();
    }
}

// The strip's tabs take the focus from the keyboard: the arrow keys go from
// log to log and Enter slides the chosen one out with the focus in it.
TEST_F(KeyboardTest, TheStripsTabsAreReachedAndOpenedByKeys)
{
    m_form->ALIS->trigger();
    m_form->ALOS->trigger();
    QTabBar* tabs = m_form->Strip().Tabs();
    ASSERT_EQ(tabs->count(), 2);
    ASSERT_TRUE(tabs->focusPolicy() & Qt::TabFocus);
    tabs->setCurrentIndex(0);
    tabs->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitFor([&] { return tabs->hasFocus(); }));
    QTest::keyClick(tabs, Qt::Key_Right);
    EXPECT_EQ(tabs->currentIndex(), 1);
    QTest::keyClick(tabs, Qt::Key_Return);
    TForm_LogOutPutScrembler* log = m_form->Registry().Form_LogOutPutScrembler;
    ASSERT_TRUE(WaitFor([&] { return m_form->Strip().SlidOut() == log; }));
    EXPECT_TRUE(WaitFor([&] { return log->isAncestorOf(QApplication::focusWidget()); }));
}

// Tab leaves every text box of the workbench's windows and types nothing.
TEST_F(KeyboardTest, TabLeavesEveryTextBox)
{
    m_form->ALIS->trigger();
    m_form->AScrembler->trigger();
    m_form->ADeScrembler->trigger();
    m_form->AChat->trigger();
    m_form->AMyCrypt->trigger();
    const TWindowRegistry& r = m_form->Registry();
    const std::pair<const char*, QPlainTextEdit*> boxes[] = {
        { "scrambler's text sent", r.Form_scrembler->Memo1 },
        { "descrambler's text", r.Form_descrembler->Memo1 },
        { "chat's messages", r.Form_chat->Memo1 },
        { "my cipher's input", r.Form_mycrypt->Memo_input },
        { "my cipher's encryption", r.Form_mycrypt->Memo_crypt },
        { "input log", r.Form_LogimputScrembler->Memo1 },
    };
    for (const auto& [name, box] : boxes) {
        for (QWidget* w = box; w; w = w->parentWidget())
            if (auto* child = qobject_cast<QMdiSubWindow*>(w))
                m_form->MdiArea->setActiveSubWindow(child);
        if (QDockWidget* log = r.Form_LogimputScrembler; log->isAncestorOf(box))
            m_form->Strip().SlideOut(log, true);
        Focus(box);
        Press(Qt::Key_Tab);
        EXPECT_FALSE(box->hasFocus()) << name;
        EXPECT_FALSE(box->toPlainText().contains(u'\t')) << name;
    }
}

// Ctrl+Tab types a tab where a box takes one: my cipher mirrors it as the
// character 9, a log keeps it.
TEST_F(KeyboardTest, CtrlTabTypesATabIntoMyCipherAndTheLogs)
{
    Open(m_form->AMyCrypt);
    TForm_mycrypt* mycrypt = m_form->Registry().Form_mycrypt;
    Focus(mycrypt->Memo_input);
    Press(Qt::ControlModifier | Qt::Key_Tab);
    EXPECT_TRUE(mycrypt->Memo_input->hasFocus());
    EXPECT_EQ(mycrypt->Memo_input->toPlainText(), QStringLiteral("\t"));
    EXPECT_EQ(mycrypt->Memo_crypt->toPlainText(),
        QStringLiteral(" %1").arg(TMyCrypt::EncryptByte(9), 0, 16).toUpper());

    m_form->ALOS->trigger();
    TForm_LogOutPutScrembler* log = m_form->Registry().Form_LogOutPutScrembler;
    m_form->Strip().SlideOut(log, true);
    Focus(log->Memo1);
    Press(Qt::ControlModifier | Qt::Key_Tab);
    EXPECT_TRUE(log->Memo1->hasFocus());
    EXPECT_EQ(log->Memo1->toPlainText(), QStringLiteral("\t"));
}

// Ctrl+PageDown and Ctrl+PageUp go round the tabs around the focus, from
// whatever control of the page holds it, and the new page's first
// control takes the focus.
TEST_F(KeyboardTest, CtrlPageDownAndUpGoRoundTheTabs)
{
    Open(m_form->AScrembler);
    TForm_scrembler* scrembler = m_form->Registry().Form_scrembler;
    Focus(scrembler->Edit1);
    Press(Qt::ControlModifier | Qt::Key_PageDown);
    EXPECT_EQ(scrembler->PageControl1->currentIndex(), 1);
    EXPECT_TRUE(scrembler->TabSheet_char->isAncestorOf(QApplication::focusWidget()));
    Press(Qt::ControlModifier | Qt::Key_PageDown);
    EXPECT_EQ(scrembler->PageControl1->currentIndex(), 0);
    Press(Qt::ControlModifier | Qt::Key_PageUp);
    EXPECT_EQ(scrembler->PageControl1->currentIndex(), 1);

    TForm_cryptanalysis* lab = OpenCryptanalysis();
    ASSERT_NE(lab, nullptr);
    lab->PageControl1->setCurrentIndex(0);
    Focus(lab->TabSheet_scrembler->Memo_cipher);
    for (int step = 1; step <= lab->PageControl1->count(); ++step) {
        Press(Qt::ControlModifier | Qt::Key_PageDown);
        EXPECT_EQ(lab->PageControl1->currentIndex(), step % lab->PageControl1->count());
    }
}

// Enter presses a focused button as Space does.
TEST_F(KeyboardTest, EnterAndSpacePressAFocusedButton)
{
    Open(m_form->AMyCrypt);
    TForm_mycrypt* mycrypt = m_form->Registry().Form_mycrypt;
    Focus(mycrypt->Button1);
    Press(Qt::Key_Return);
    EXPECT_TRUE(WaitFor([&] { return !mycrypt->Memo_input->toPlainText().isEmpty(); }));
    Focus(mycrypt->Button2);
    Press(Qt::Key_Enter);
    EXPECT_TRUE(WaitFor([&] { return mycrypt->Memo_input->toPlainText().isEmpty(); }));
    Focus(mycrypt->Button1);
    Press(Qt::Key_Space);
    EXPECT_TRUE(WaitFor([&] { return !mycrypt->Memo_input->toPlainText().isEmpty(); }));
}

// Ctrl+W and Ctrl+F4 close the active child window every time, whatever
// kind it is and wherever in it the focus is.
TEST_F(KeyboardTest, CtrlWAndCtrlF4CloseTheActiveWindowEveryTime)
{
    for (QAction* action : { m_form->AScrembler, m_form->ADeScrembler, m_form->AChat, m_form->AMyCrypt,
             m_form->AChannel, m_form->ACryptanalysis })
        Open(action);
    QMdiArea* area = m_form->MdiArea;
    const qsizetype opened = area->subWindowList().size();
    ASSERT_EQ(opened, 6);
    for (qsizetype left = opened; left > 0; --left) {
        QMdiSubWindow* active = area->currentSubWindow();
        ASSERT_NE(active, nullptr);
        ASSERT_TRUE(WaitFor([&] { return active->isAncestorOf(QApplication::focusWidget()); }));
        const QString title = active->windowTitle();
        Press(left % 2 ? (Qt::ControlModifier | Qt::Key_W) : (Qt::ControlModifier | Qt::Key_F4));
        EXPECT_TRUE(WaitFor([&] { return area->subWindowList().size() == left - 1; })) << title.toStdString();
        if (QMdiSubWindow* next = area->subWindowList().value(0))
            area->setActiveSubWindow(next);
    }
}

// F6 goes round the client area's window, an open log and the log strip,
// Shift+F6 the other way.
TEST_F(KeyboardTest, F6GoesRoundTheWindowTheLogsAndTheStrip)
{
    QMdiSubWindow* scrembler = Open(m_form->AScrembler);
    m_form->ALIS->trigger();
    m_form->ALOS->trigger();
    TForm_LogOutPutScrembler* pinned = m_form->Registry().Form_LogOutPutScrembler;
    m_form->Strip().Pin(pinned);
    QTabBar* tabs = m_form->Strip().Tabs();
    Focus(m_form->Registry().Form_scrembler->Edit1);
    const auto in = [](QWidget* region) {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == region || region->isAncestorOf(focus));
    };
    Press(Qt::Key_F6);
    EXPECT_TRUE(WaitFor([&] { return in(pinned); }));
    Press(Qt::Key_F6);
    EXPECT_TRUE(WaitFor([&] { return in(tabs); }));
    Press(Qt::Key_F6);
    EXPECT_TRUE(WaitFor([&] { return in(scrembler); }));
    EXPECT_EQ(QApplication::focusWidget(), m_form->Registry().Form_scrembler->Edit1);
    Press(Qt::ShiftModifier | Qt::Key_F6);
    EXPECT_TRUE(WaitFor([&] { return in(tabs); }));
}

// A slid-out log's header buttons follow the log in the Tab order, are
// named, and Enter on "Закрыть" closes the log.
TEST_F(KeyboardTest, TheSlidOutLogsButtonsAreReachedAndNamed)
{
    m_form->ALIS->trigger();
    TForm_LogimputScrembler* log = m_form->Registry().Form_LogimputScrembler;
    m_form->Strip().SlideOut(log, true);
    ASSERT_TRUE(WaitFor([&] { return log->isAncestorOf(QApplication::focusWidget()); }));
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        Press(Qt::Key_Tab);
        auto* button = qobject_cast<QToolButton*>(QApplication::focusWidget());
        ASSERT_NE(button, nullptr) << i;
        EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
        names << button->accessibleName();
    }
    EXPECT_EQ(names, QStringList({ QStringLiteral("Закрепить"), QStringLiteral("Отстыковать"), QStringLiteral("Закрыть") }));
    Press(Qt::Key_Return);
    EXPECT_TRUE(WaitFor([&] { return m_form->Registry().Form_LogimputScrembler == nullptr; }));
}

// Ctrl+Shift+M opens "Мой шифр" from wherever the focus is.
TEST_F(KeyboardTest, CtrlShiftMOpensMyCipher)
{
    Open(m_form->AScrembler);
    Press(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_M);
    EXPECT_TRUE(WaitFor([&] { return m_form->Registry().Form_mycrypt != nullptr; }));
}

// F1 opens the guide in the interface's language; Ctrl+Q ends the program.
TEST_F(KeyboardTest, F1OpensTheGuideAndCtrlQEndsTheProgram)
{
    TUrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    Open(m_form->AScrembler);
    Press(Qt::Key_F1);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(catcher.Opened.size(), 1);
    EXPECT_TRUE(catcher.Opened[0].toLocalFile().endsWith(QStringLiteral("/guide.ru.md")))
        << catcher.Opened[0].toString().toStdString();

    Press(Qt::ControlModifier | Qt::Key_Q);
    EXPECT_TRUE(WaitFor([&] { return !m_form->isVisible(); }));
    EXPECT_EQ(m_form->Registry().Form_scrembler, nullptr);
}

} // namespace

#include "keyboard_test.moc"
