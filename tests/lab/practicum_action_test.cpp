#include "app/main_window.h"
#include "common/error_report.h"
#include "lab/class_window.h"
#include "lab/practicum.h"
#include "tests/support/udp_port.h"
#include "tests/support/wait.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A main window in a fresh working directory whose net.cfg sends to its
// own service on loopback: teacher and student in one copy.
class PracticumAction : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previousDir = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        m_previousSink = SetErrorSink([this](const QString&, const QString& text) { m_errors << text; });
        QFile cfg(QStringLiteral("net.cfg"));
        ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
        cfg.write(QStringLiteral("Host=127.0.0.1\r\nHostPort=%1\r\nServerPort=%1\r\n")
                      .arg(FreeUdpPort())
                      .toLatin1());
        cfg.close();
        form = std::make_unique<TForm_main>();
        form->show();
    }

    void TearDown() override
    {
        form.reset();
        SetErrorSink(m_previousSink);
        QDir::setCurrent(m_previousDir);
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();
    }

    std::unique_ptr<TForm_main> form;

private:
    QTemporaryDir m_dir;
    QString m_previousDir;
    TErrorSink m_previousSink;
    QStringList m_errors;
};

} // namespace

TEST_F(PracticumAction, BothSitInTheLabMenuAndFollowTheLogin)
{
    for (QAction* action : { form->APracticum, form->AClass }) {
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(form->LabMenu->actions().contains(action));
        EXPECT_FALSE(action->isEnabled());
        form->AExecute(action);
    }
    // The captions with their keyboard mnemonics.
    EXPECT_EQ(QString(form->APracticum->text()).remove(u'&'), QStringLiteral("Практикум"));
    EXPECT_EQ(QString(form->AClass->text()).remove(u'&'), QStringLiteral("Класс"));
    EXPECT_EQ(form->Registry().Labs.Find<TForm_practicum>(), nullptr);
    EXPECT_EQ(form->Registry().Labs.Find<TForm_class>(), nullptr);
    form->SetLoggedIn(true, "a");
    EXPECT_TRUE(form->APracticum->isEnabled());
    EXPECT_TRUE(form->AClass->isEnabled());
    form->SetLoggedIn(false);
    EXPECT_FALSE(form->APracticum->isEnabled());
    EXPECT_FALSE(form->AClass->isEnabled());
}

// The lesson goes out to Host and comes back to this copy's practicum; the
// check's result reaches this copy's class under the login name.
TEST_F(PracticumAction, OneWindowOfEachAndTheirDatagramsFindThem)
{
    form->SetLoggedIn(true, "\xC6\xE5\xED\xFF"); // "Женя"
    form->APracticum->trigger();
    form->APracticum->trigger();
    form->AClass->trigger();
    form->AClass->trigger();
    EXPECT_EQ(form->mdiArea->subWindowList().size(), 2);
    TForm_practicum* practicum = form->Registry().Labs.Find<TForm_practicum>();
    TForm_class* roll = form->Registry().Labs.Find<TForm_class>();
    ASSERT_NE(practicum, nullptr);
    ASSERT_NE(roll, nullptr);

    practicum->ComboBox_kind->setCurrentIndex(
        practicum->ComboBox_kind->findData(static_cast<int>(TTaskKind::FindLoss)));
    practicum->Button_add->click();
    practicum->Button_send->click();
    ASSERT_TRUE(WaitFor([&] { return practicum->Session().HasLesson(); }));
    practicum->Edit_answer1->setText(QString::number(LossOf(practicum->Session().SeedOf(0)).Position));
    practicum->Button_check->click();
    EXPECT_EQ(practicum->Label_result->text(), QStringLiteral("Верно!"));
    ASSERT_TRUE(WaitFor([&] { return roll->Grid->rowCount() == 1; }));
    EXPECT_EQ(roll->Grid->item(0, TForm_class::ColName)->text(), QStringLiteral("Женя"));
    EXPECT_EQ(roll->Grid->item(0, TForm_class::ColSolved)->text(), QStringLiteral("1"));
}
