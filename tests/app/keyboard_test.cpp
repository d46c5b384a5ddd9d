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
#include "windows/logOutputScrembler.h"
#include "windows/loginputScrembler.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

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

} // namespace
