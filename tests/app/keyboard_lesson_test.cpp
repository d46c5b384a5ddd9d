// A whole lesson by keys alone, in each interface language: the test
// presses keys only, choosing each key from the caption a user would read.

#include "app/auto_hide_strip.h"
#include "app/main_window.h"
#include "common/interface_language.h"
#include "lab/class_window.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/modal_driver.h"
#include "tests/support/wait.h"
#include "windows/descrembler.h"
#include "windows/loginputScrembler.h"
#include "windows/mycrypt.h"
#include "windows/scrembler.h"
#include "windows/start_reg_edit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The letter a caption marks for its mnemonic, as a key with its text.
void PressMnemonic(QWidget* target, const QString& caption, Qt::KeyboardModifiers modifiers)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    ASSERT_FALSE(mnemonic.isEmpty()) << caption.toStdString();
    const QKeyCombination key = mnemonic[0];
    QTest::sendKeyEvent(QTest::Click, target, key.key(), QString(QChar(key.key())).toLower(), modifiers);
}

class KeyboardLesson : public TMainWindowTest {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        WriteFile("login.psw", "demo=pw\r\n");
        WriteLoopbackNetCfg();
    }

    void Prepare(TForm_main& form) override { form.Strip().SetDelays({ 30, 60000, 0 }); }

    QWidget* Focus() const { return QApplication::focusWidget() ? QApplication::focusWidget() : m_form.get(); }

    // The menu titles and items from the menu bar down to action.
    static bool PathTo(QAction* action, const QList<QAction*>& level, QList<QAction*>& path)
    {
        for (QAction* candidate : level) {
            path << candidate;
            if (candidate == action || (candidate->menu() && PathTo(action, candidate->menu()->actions(), path)))
                return true;
            path.removeLast();
        }
        return false;
    }

    // Alt and the menu's letter, then the letters of the items down to action.
    void Choose(QAction* action)
    {
        QList<QAction*> path;
        ASSERT_TRUE(PathTo(action, m_form->menuBar()->actions(), path)) << action->objectName().toStdString();
        GiveBackActivation();
        PressMnemonic(Focus(), path.front()->text(), Qt::AltModifier);
        for (qsizetype i = 1; i < path.size(); ++i) {
            QWidget* popup = nullptr;
            ASSERT_TRUE(WaitFor([&] { return (popup = QApplication::activePopupWidget()) != nullptr; }))
                << path[i]->text().toStdString();
            PressMnemonic(popup, path[i]->text(), Qt::NoModifier);
        }
        ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
        GiveBackActivation();
    }

    // What the window manager does once a popup menu or a dialog closed; the
    // offscreen platform leaves the activation with the closed window.
    void GiveBackActivation()
    {
        if (QApplication::activeModalWidget() || QApplication::activeWindow() == m_form.get())
            return;
        QApplication::setActiveWindow(m_form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    }

    // Tab until done holds, at most 60 times.
    void TabUntil(const std::function<bool()>& done, const char* what)
    {
        for (int i = 0; i < 60 && !done(); ++i)
            PressKey(Qt::Key_Tab);
        ASSERT_TRUE(done()) << what;
    }

    void Lesson(const char* language)
    {
        TForm_main& form = FreshForm();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

        // The login, typed.
        TModalDriver login([](QWidget&) {
            TypeIntoFocus(QStringLiteral("demo"));
            PressKey(Qt::Key_Tab);
            TypeIntoFocus(QStringLiteral("pw"));
            PressKey(Qt::Key_Tab);
            PressKey(Qt::Key_Return);
        });
        Choose(form.ALogin);
        ASSERT_TRUE(WaitFor([&] { return form.IsLoggedIn(); })) << language;
        GiveBackActivation();

        // Both register windows, the same start value in each, a line sent.
        const TWindowRegistry& r = form.Registry();
        for (QAction* action : { form.ADeScrembler, form.AScrembler }) {
            Choose(action);
            ASSERT_TRUE(WaitFor([&] {
                QMdiSubWindow* child = form.MdiArea->currentSubWindow();
                return child && child->isAncestorOf(QApplication::focusWidget());
            })) << language << " " << action->objectName().toStdString();
            QMdiSubWindow* child = form.MdiArea->currentSubWindow();
            TStartRegEdit* start = child == r.Form_scrembler ? r.Form_scrembler->JvSpinEdit_Start_Reg
                                                            : r.Form_descrembler->JvSpinEdit_Start_Reg;
            TabUntil([&] { return start->Editor()->hasFocus(); }, "the start value");
            PressKey(Qt::Key_A, Qt::ControlModifier);
            TypeIntoFocus(QStringLiteral("77"));
            PressKey(Qt::Key_Tab);
            EXPECT_EQ(start->Value(), 77) << language;
        }
        TForm_scrembler* scrembler = r.Form_scrembler;
        TabUntil([&] { return scrembler->Edit1->hasFocus(); }, "the line to send");
        TypeIntoFocus(QStringLiteral("Hello"));
        PressKey(Qt::Key_Return);
        EXPECT_TRUE(WaitFor([&] { return r.Form_descrembler->Memo1->toPlainText().contains(QStringLiteral("Hello")); }))
            << language << ": " << r.Form_descrembler->Memo1->toPlainText().toStdString();

        // Every lab, and every tab of each by Ctrl+PageDown.
        for (QAction* action : { form.AChannel, form.ACryptanalysis, form.APracticum, form.AClass }) {
            Choose(action);
            QMdiSubWindow* lab = nullptr;
            ASSERT_TRUE(WaitFor([&] {
                lab = form.MdiArea->currentSubWindow();
                return lab && lab->isAncestorOf(QApplication::focusWidget());
            })) << language << " " << action->objectName().toStdString();
            for (QTabWidget* tabs : lab->findChildren<QTabWidget*>()) {
                if (!tabs->isVisible() || !tabs->isAncestorOf(QApplication::focusWidget()))
                    continue;
                QSet<int> seen { tabs->currentIndex() };
                for (int i = 0; i < tabs->count(); ++i) {
                    PressKey(Qt::Key_PageDown, Qt::ControlModifier);
                    seen << tabs->currentIndex();
                }
                EXPECT_EQ(seen.size(), tabs->count()) << language << " " << action->objectName().toStdString();
            }
        }

        // The class's table saved as CSV.
        auto* classes = r.Labs.Find<TForm_class>();
        ASSERT_NE(classes, nullptr);
        const QString csv = m_dir.filePath(QStringLiteral("lesson-%1.csv").arg(QString::fromLatin1(language)));
        TModalDriver save([&csv](QWidget&) {
            PressKey(Qt::Key_A, Qt::ControlModifier);
            TypeIntoFocus(csv);
            PressKey(Qt::Key_Return);
        });
        TabUntil([&] {
            auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            return button && button == classes->Button_save;
        }, "the CSV button");
        PressKey(Qt::Key_Return);
        EXPECT_TRUE(WaitFor([&] { return QFileInfo::exists(csv); })) << language;
        GiveBackActivation();

        // A log opened from the menu, slid out from the strip and closed.
        Choose(form.ALIS);
        ASSERT_TRUE(WaitFor([&] { return r.Form_LogimputScrembler != nullptr; }));
        QTabBar* strip = form.Strip().Tabs();
        for (int i = 0; i < 6 && !strip->hasFocus(); ++i)
            PressKey(Qt::Key_F6);
        ASSERT_TRUE(strip->hasFocus()) << language;
        PressKey(Qt::Key_Return);
        ASSERT_TRUE(WaitFor([&] { return form.Strip().SlidOut() == r.Form_LogimputScrembler.data(); }));
        ASSERT_TRUE(WaitFor([&] { return r.Form_LogimputScrembler->isAncestorOf(QApplication::focusWidget()); }));
        TabUntil([&] { return QApplication::focusWidget()->objectName() == QStringLiteral("CloseButton"); },
            "the log's close button");
        PressKey(Qt::Key_Return);
        EXPECT_TRUE(WaitFor([&] { return r.Form_LogimputScrembler == nullptr; })) << language;

        // "Мой шифр" by its key, a few letters typed into it.
        PressKey(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_TRUE(WaitFor([&] { return r.Form_mycrypt && r.Form_mycrypt->Memo_input->hasFocus(); })) << language;
        TypeIntoFocus(QStringLiteral("ab"));
        EXPECT_EQ(r.Form_mycrypt->Memo_out->toPlainText(), QStringLiteral("ab"));

        // The program ended.
        PressKey(Qt::Key_Q, Qt::ControlModifier);
        EXPECT_TRUE(WaitFor([&] { return !form.isVisible(); })) << language;
        EXPECT_TRUE(form.MdiArea->subWindowList().isEmpty()) << language;
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();
        m_form.reset();
    }
};

TEST_F(KeyboardLesson, AWholeLessonByKeysAloneInRussian)
{
    const TInterfaceTranslation translation(QStringLiteral("ru"));
    Lesson("ru");
}

TEST_F(KeyboardLesson, AWholeLessonByKeysAloneInEnglish)
{
    const TInterfaceTranslation translation(QStringLiteral("en"));
    Lesson("en");
}

} // namespace
