/*
 * Drives the network dialog and its integer field through real widgets with simulated keys and
 * clicks. The dialog tests cover pixel layout, tab order, the ways to close it and the transfer
 * between record and fields; the field tests cover filtering, stepping and tidying of the text.
 * Where a dialog runs modally, WhenModal must be given its callback first, since the opening call
 * returns only after that callback has closed the form. Tests of focus changes show and activate
 * their window before they begin. The last test checks the notice for group addresses, first as a
 * plain function and then in the form, which grows to hold it.
 */
#include "net/group_notice.h"
#include "net/net.h"
#include "net/net_config.h"
#include "net/spin_edit.h"
#include "tests/support/modal_driver.h"
#include "tests/support/wait.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <vector>

// GoogleTest finds this by argument-dependent lookup, so it must stand in the namespace of QRect,
// the global one, and not in the unnamed namespace below. Without it a failed comparison would
// print raw bytes.
void PrintTo(const QRect& r, std::ostream* out)
{
    *out << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}

namespace {

struct PlaceCase {
    const char* name;
    QWidget* widget;
    // Relative to the parent widget, which is why Edit1 and JvSpinEdit2, in different group boxes,
    // can both be at 104, 24.
    QRect geometry;
};

TEST(FormNet, LayoutAsDesigned)
{
    TForm_net form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Установка сети"));
    EXPECT_EQ(form.size(), QSize(247, 204)); // client area of the 255 x 231 window
    // QFont::family returns the name that was asked for, so this holds even where the font is not
    // installed and another is drawn.
    EXPECT_EQ(form.font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(form.font().pointSize(), 8);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(form.GroupBox1->title(), QStringLiteral(" Подключение к удал.хосту (UDP протокол) "));
    EXPECT_EQ(form.GroupBox2->title(), QStringLiteral(" Порт этого сервиса (UDP протокол) "));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Хост/адрес"));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("Порт"));
    EXPECT_EQ(form.Label3->text(), QStringLiteral("Порт"));
    EXPECT_EQ(form.Button2->text(), QStringLiteral("Вход"));
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Отмена"));

    // The numbers fit together: Panel1 and Panel3 fill the height, 163 + 41 = 204, and the second
    // group box begins where the first ends, 5 + 92 = 97. Its lower edge at 97 + 61 = 158 leaves
    // the same margin of 5 as at the top. A change to one value usually needs its neighbours
    // changed too.
    const std::vector<PlaceCase> places = {
        { "Panel1", form.Panel1, QRect(0, 0, 247, 163) },
        { "GroupBox1", form.GroupBox1, QRect(5, 5, 237, 92) },
        { "GroupBox2", form.GroupBox2, QRect(5, 97, 237, 61) },
        { "Edit1", form.Edit1, QRect(104, 24, 121, 21) },
        { "JvSpinEdit1", form.JvSpinEdit1, QRect(104, 56, 121, 21) },
        { "JvSpinEdit2", form.JvSpinEdit2, QRect(104, 24, 121, 21) },
        { "Panel3", form.Panel3, QRect(0, 163, 247, 41) },
        { "Button2", form.Button2, QRect(89, 8, 75, 25) },
        { "Button1", form.Button1, QRect(169, 8, 75, 25) },
    };
    for (const PlaceCase& p : places)
        EXPECT_EQ(p.widget->geometry(), p.geometry) << p.name;
    EXPECT_EQ(form.Label1->pos(), QPoint(16, 24));
    EXPECT_EQ(form.Label2->pos(), QPoint(16, 56));
    EXPECT_EQ(form.Label3->pos(), QPoint(16, 24));
    EXPECT_EQ(form.Edit1->parentWidget(), form.GroupBox1);
    EXPECT_EQ(form.JvSpinEdit2->parentWidget(), form.GroupBox2);
}

TEST(FormNet, ButtonsKeepTheirDistanceFromTheRightAndBottomEdges)
{
    TForm_net form;
    // Qt holds back the resize event of a hidden widget until it is shown, so the form must be
    // visible for its children to move at once.
    form.show();
    // 100 wider and 50 higher than designed. The buttons move right by 100 (89 to 189, 169 to
    // 269), Panel3 moves down by 50, both group boxes widen by 100, and the second one takes up
    // the extra height, 61 + 50 = 111. The edit field does not stretch.
    form.resize(347, 254);
    EXPECT_EQ(form.Panel3->geometry(), QRect(0, 213, 347, 41));
    EXPECT_EQ(form.Button2->geometry(), QRect(189, 8, 75, 25));
    EXPECT_EQ(form.Button1->geometry(), QRect(269, 8, 75, 25));
    EXPECT_EQ(form.GroupBox1->geometry(), QRect(5, 5, 337, 92));
    EXPECT_EQ(form.GroupBox2->geometry(), QRect(5, 97, 337, 111));
    EXPECT_EQ(form.Edit1->geometry(), QRect(104, 24, 121, 21));
}

TEST(FormNet, TabOrderRunsThroughTheFieldsThenTheButtons)
{
    TForm_net form;
    form.show();
    form.activateWindow();
    // Keyboard focus exists only in an active window; without the wait focusWidget() could be null
    // and the loop would dereference it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.Edit1->setFocus();
    const std::vector<QWidget*> order
        = { form.Edit1, form.JvSpinEdit1, form.JvSpinEdit2, form.Button2, form.Button1, form.Edit1 };
    // Starts at 1 because entry 0 is where the focus was put by hand. The last entry repeats Edit1
    // to show that Tab wraps around.
    for (std::size_t i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        // A spin field is made of several widgets, so the focus may be on an inner part; that
        // counts when its proxy or its parent is the expected field.
        EXPECT_TRUE(
            focused == order[i] || focused->focusProxy() == order[i] || focused->parentWidget() == order[i])
            << "step " << i << ": " << focused->metaObject()->className();
    }
}

struct CloseCase {
    const char* name;
    std::function<void(TForm_net&)> close;
    int result;
};

// Each way of closing is tried on a fresh form after Enter has been pressed in all three fields,
// and the result of exec() tells whether the values would be taken.
TEST(FormNet, OnlyVhodConfirmsEnterConfirmsNothing)
{
    const std::vector<CloseCase> cases = {
        { "Вход", [](TForm_net& f) { QTest::mouseClick(f.Button2, Qt::LeftButton); }, QDialog::Accepted },
        { "Отмена", [](TForm_net& f) { QTest::mouseClick(f.Button1, Qt::LeftButton); }, QDialog::Rejected },
        { "Esc", [](TForm_net& f) { QTest::keyClick(f.Edit1, Qt::Key_Escape); }, QDialog::Rejected },
        { "close box", [](TForm_net& f) { f.close(); }, QDialog::Rejected },
    };
    for (const CloseCase& c : cases) {
        TForm_net form;
        // A push button inside a QDialog is auto-default unless told otherwise, and Enter in a
        // field would then click it. Both properties must be off on both buttons.
        EXPECT_FALSE(form.Button1->isDefault() || form.Button2->isDefault() || form.Button1->autoDefault()
            || form.Button2->autoDefault());
        bool stillOpenAfterEnter = false;
        WhenModal<TForm_net>(*qApp, [&](TForm_net& f) {
            for (QWidget* field : std::initializer_list<QWidget*> { f.Edit1, f.JvSpinEdit1, f.JvSpinEdit2 }) {
                field->setFocus();
                // Qt has separate codes for the main Return key and the keypad Enter key, so both
                // are sent.
                QTest::keyClick(field, Qt::Key_Return);
                QTest::keyClick(field, Qt::Key_Enter);
            }
            // Recorded before the form is closed on purpose; afterwards it could not be told
            // whether Enter had already closed it.
            stillOpenAfterEnter = f.isVisible() && QApplication::activeModalWidget() == &f;
            c.close(f);
        });
        EXPECT_EQ(form.exec(), c.result) << c.name;
        EXPECT_TRUE(stillOpenAfterEnter) << c.name;
    }
}

// The same three values are entered twice, first left with Esc and then confirmed, so the button
// alone accounts for the different outcome.
TEST(FormNet, EditNetSettingsStoresOnlyConfirmedValuesHostExactlyAsTyped)
{
    TNetSettings settings { "old", 1, 2 };
    WhenModal<TForm_net>(*qApp, [](TForm_net& f) {
        EXPECT_EQ(f.Edit1->text(), QStringLiteral("old"));
        EXPECT_EQ(f.JvSpinEdit1->text(), QStringLiteral("1"));
        EXPECT_EQ(f.JvSpinEdit2->text(), QStringLiteral("2"));
        f.Edit1->setText(QStringLiteral(" новый хост "));
        f.JvSpinEdit1->SetValue(-7);
        f.JvSpinEdit2->SetValue(123456);
        QTest::keyClick(f.Edit1, Qt::Key_Escape);
    });
    EditNetSettings(settings);
    EXPECT_EQ(settings.Host, "old");
    EXPECT_EQ(settings.HostPort, 1);
    EXPECT_EQ(settings.ServerPort, 2);

    WhenModal<TForm_net>(*qApp, [](TForm_net& f) {
        f.Edit1->setText(QStringLiteral(" новый хост "));
        f.JvSpinEdit1->SetValue(-7);
        f.JvSpinEdit2->SetValue(123456);
        QTest::mouseClick(f.Button2, Qt::LeftButton);
    });
    EditNetSettings(settings);
    // The host is kept in one byte per character: 9 letters and 3 blanks make 12 bytes, where
    // UTF-8 would need 21. The outer blanks are kept as well.
    EXPECT_EQ(settings.Host, "\x20\xED\xEE\xE2\xFB\xE9\x20\xF5\xEE\xF1\xF2\x20"); // Windows-1251
    EXPECT_EQ(settings.HostPort, -7);
    EXPECT_EQ(settings.ServerPort, 123456);
}

// ---- the spin field --------------------------------------------------------

struct TypingCase {
    const char* keys;
    // Text left in the field once the refused characters have been dropped.
    const char* shown;
    int value;
};

TEST(SpinEdit, TypingTakesOnlyDigitsAndSignsOtherTextCountsZero)
{
    // The filter works on single characters, so signs get through in any place; whether the text
    // is a number is decided when the value is read. "5-" stays visible but counts as 0. The same
    // goes for 2147483648, one above the largest int, while -2147483648 just fits.
    const std::vector<TypingCase> cases = {
        { "123", "123", 123 },
        { "12a3", "123", 123 },
        { "-5", "-5", -5 },
        { "+7", "+7", 7 },
        { " 4$x0", "40", 40 },
        { "--", "--", 0 },
        { "5-", "5-", 0 },
        { "", "", 0 },
        { "2147483647", "2147483647", 2147483647 },
        { "2147483648", "2147483648", 0 },
        { "-2147483648", "-2147483648", std::numeric_limits<int>::min() },
    };
    for (const TypingCase& c : cases) {
        TSpinEdit field;
        // A start value other than 0 makes sure that a result of 0 comes from the typed text and
        // is not left over.
        field.SetValue(99);
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Delete);
        QTest::keyClicks(&field, QString::fromLatin1(c.keys));
        EXPECT_EQ(field.text(), QString::fromLatin1(c.shown)) << c.keys;
        EXPECT_EQ(field.Value(), c.value) << c.keys;
    }
}

TEST(SpinEdit, ArrowsAddOrSubtractOneWithoutBoundsWithin32Bits)
{
    TSpinEdit field;
    field.SetValue(0);
    QTest::keyClick(&field, Qt::Key_Down);
    EXPECT_EQ(field.Value(), -1);
    EXPECT_EQ(field.text(), QStringLiteral("-1"));
    // Two steps up from -1 pass through 0 and end at 1, with no sign printed for positive values.
    field.stepBy(1);
    field.stepBy(1);
    EXPECT_EQ(field.text(), QStringLiteral("1"));
    // The field knows nothing of ports: 65535 is an ordinary number and the next step gives 65536.
    field.SetValue(65535);
    QTest::keyClick(&field, Qt::Key_Up);
    EXPECT_EQ(field.Value(), 65536);

    // At both ends of the int range a further step leaves the value where it is instead of
    // wrapping round.
    field.SetValue(std::numeric_limits<int>::max());
    QTest::keyClick(&field, Qt::Key_Up);
    EXPECT_EQ(field.Value(), std::numeric_limits<int>::max());
    field.SetValue(std::numeric_limits<int>::min());
    QTest::keyClick(&field, Qt::Key_Down);
    EXPECT_EQ(field.Value(), std::numeric_limits<int>::min());

    // A text that is no number steps from 0.
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Delete);
    QTest::keyClicks(&field, QStringLiteral("+-"));
    QTest::keyClick(&field, Qt::Key_Up);
    EXPECT_EQ(field.text(), QStringLiteral("1"));
}

// Typing leaves the text as it is; the rewrite comes when the focus goes, hence the second widget
// to take it. "+7" loses its sign, while an empty text and "1-" count as 0 and are shown so.
TEST(SpinEdit, LeavingTheFieldShowsItsValueInPlainDecimal)
{
    QWidget window;
    auto* field = new TSpinEdit(&window);
    auto* other = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // std::pair deduces const char* for the literals, so the three pairs have one type and can
    // share an initialiser list although the strings differ in length.
    for (auto [keys, shown] : { std::pair { "+7", "7" }, std::pair { "", "0" }, std::pair { "1-", "0" } }) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, QString::fromLatin1(keys));
        other->setFocus();
        ASSERT_TRUE(WaitFor([&] { return !field->hasFocus(); }));
        EXPECT_EQ(field->text(), QString::fromLatin1(shown)) << keys;
    }
}

} // namespace

namespace {

struct NoticeCase {
    const char* host;
    int hostPort;
    int serverPort;
    // Empty when no notice is due.
    const char* notice;
};

TEST(FormNet, AGroupHostIsNamedAsALessonForTheClassAndDifferingPortsAreWarnedOf)
{
    const std::vector<NoticeCase> cases = {
        { "239.255.77.5", 7705, 7705, "Групповой адрес: урок для всего класса" },
        { "224.0.0.1", 1, 65537, "Групповой адрес: урок для всего класса" }, // the low 16 bits count
        { "239.255.77.5", 7705, 7706,
            "Групповой адрес: урок для всего класса\nПорты различаются: класс не услышит друг друга" },
        { "223.255.255.255", 1, 2, "" },
        { "240.0.0.1", 1, 2, "" },
        { "localhost", 1, 2, "" },
        { "239.255.77", 1, 2, "" },
    };
    for (const NoticeCase& c : cases)
        EXPECT_EQ(GroupNotice(c.host, c.hostPort, c.serverPort), QString::fromUtf8(c.notice)) << c.host;

    TForm_net form;
    form.show();
    // Noted before the notice appears, to prove at the end that the fields return to exactly these
    // places.
    const QRect edit = form.Edit1->geometry();
    const QRect port = form.JvSpinEdit2->geometry();
    form.ShowSettings({ "239.255.77.5", 7705, 7705 });
    EXPECT_TRUE(form.LabelGroup->isVisible());
    EXPECT_EQ(form.LabelGroup->text(), QStringLiteral("Групповой адрес: урок для всего класса"));
    const int oneLine = form.height();
    EXPECT_GT(oneLine, 204);
    // Typing is enough to refresh the notice. The low 16 bits of 77051 are 11515, which is not
    // 7705, so the second line appears and the form grows again.
    QTest::keyClicks(form.JvSpinEdit1, QStringLiteral("1")); // 77051: the ports differ now
    EXPECT_TRUE(form.LabelGroup->text().endsWith(QStringLiteral("класс не услышит друг друга")));
    EXPECT_GT(form.height(), oneLine);
    EXPECT_GE(form.GroupBox2->geometry().bottom(), port.bottom());
    EXPECT_LE(form.GroupBox2->geometry().bottom(), form.LabelGroup->geometry().top());
    // With an ordinary host the label is hidden and the added height is taken back in full, down
    // to the designed 247 by 204.
    form.Edit1->setText(QStringLiteral("localhost"));
    EXPECT_FALSE(form.LabelGroup->isVisible());
    EXPECT_EQ(form.size(), QSize(247, 204));
    EXPECT_EQ(form.Edit1->geometry(), edit);
    EXPECT_EQ(form.JvSpinEdit2->geometry(), port);
}

} // namespace
