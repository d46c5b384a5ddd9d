#include "app/main_window.h"
#include "lab/class_window.h"
#include "lab/practicum.h"
#include "lab/practicum_composer.h"
#include "lab/practicum_student_page.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/wait.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// A main window in a fresh working directory whose net.cfg sends to its
// own service on loopback: teacher and student in one copy.
class PracticumAction : public TMainWindowTest {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        WriteLoopbackNetCfg();
        Form();
    }

    void TearDown() override
    {
        // The base class tears down first, so an error recorded while the window closes also fails
        // the test.
        TMainWindowTest::TearDown();
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();
    }
};

} // namespace

TEST_F(PracticumAction, BothSitInTheLabMenuAndFollowTheLogin)
{
    for (QAction* action : { m_form->APracticum, m_form->AClass }) {
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(m_form->LabMenu->actions().contains(action));
        EXPECT_FALSE(action->isEnabled());
        // A disabled QAction ignores trigger(), so the action is pushed through AExecute directly.
        // The null lookups below then show that it opens no window before login.
        m_form->AExecute(action);
    }
    // The captions with their keyboard mnemonics.
    EXPECT_EQ(QString(m_form->APracticum->text()).remove(u'&'), QStringLiteral("Практикум"));
    EXPECT_EQ(QString(m_form->AClass->text()).remove(u'&'), QStringLiteral("Класс"));
    EXPECT_EQ(m_form->Registry().Labs.Find<TForm_practicum>(), nullptr);
    EXPECT_EQ(m_form->Registry().Labs.Find<TForm_class>(), nullptr);
    m_form->SetLoggedIn(true, "a");
    EXPECT_TRUE(m_form->APracticum->isEnabled());
    EXPECT_TRUE(m_form->AClass->isEnabled());
    m_form->SetLoggedIn(false);
    EXPECT_FALSE(m_form->APracticum->isEnabled());
    EXPECT_FALSE(m_form->AClass->isEnabled());
}

// The lesson goes out to Host and comes back to this copy's practicum; the
// check's result reaches this copy's class under the login name.
TEST_F(PracticumAction, OneWindowOfEachAndTheirDatagramsFindThem)
{
    m_form->SetLoggedIn(true, "\xC6\xE5\xED\xFF"); // "Женя"
    m_form->APracticum->trigger();
    m_form->APracticum->trigger();
    m_form->AClass->trigger();
    m_form->AClass->trigger();
    EXPECT_EQ(m_form->MdiArea->subWindowList().size(), 2);
    TForm_practicum* practicum = m_form->Registry().Labs.Find<TForm_practicum>();
    TForm_class* roll = m_form->Registry().Labs.Find<TForm_class>();
    ASSERT_NE(practicum, nullptr);
    ASSERT_NE(roll, nullptr);

    practicum->Composer->ComboBox_kind->setCurrentIndex(
        practicum->Composer->ComboBox_kind->findData(static_cast<int>(TTaskKind::FindLoss)));
    practicum->Composer->Button_add->click();
    practicum->Composer->Button_send->click();
    ASSERT_TRUE(WaitFor([&] { return practicum->Tasks->Session().HasLesson(); }));
    practicum->Tasks->Edit_answer1->setText(QString::number(LossOf(practicum->Tasks->Session().SeedOf(0)).Position));
    practicum->Tasks->Button_check->click();
    EXPECT_EQ(practicum->Tasks->Label_result->text(), QStringLiteral("Верно!"));
    ASSERT_TRUE(WaitFor([&] { return roll->Grid->rowCount() == 1; }));
    EXPECT_EQ(roll->Grid->item(0, TForm_class::ColName)->text(), QStringLiteral("Женя"));
    EXPECT_EQ(roll->Grid->item(0, TForm_class::ColSolved)->text(), QStringLiteral("1"));
}
