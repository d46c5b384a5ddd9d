#include "tests/support/wait.h"
#include "tests/support/workbench_host.h"
#include "windows/descrembler.h"
#include "windows/lamp.h"
#include "windows/start_reg_edit.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolButton>
#include <cstring>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class AccessibilityTest : public ::testing::Test {
protected:
    static QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

    // Dereferences without a check, so the object must have an interface; the lamp test asserts
    // this through Of first.
    static QString Name(QObject* object) { return Of(object)->text(QAccessible::Name); }

    // The window's start-value field and its lamps.
    struct TRegisterWindow {
        const char* Title;
        QWidget* Window;
        TStartRegEdit* Field;
        QStringList LampNames;
    };

    // The expected lists hold 14 names for the descrambler, eight register cells and six XOR
    // lamps, and 22 for the scrambler, whose eight input cells come on top.
    std::vector<TRegisterWindow> RegisterWindows()
    {
        const QStringList common { QStringLiteral("Регистр 0"), QStringLiteral("Регистр 1"),
            QStringLiteral("Регистр 2"), QStringLiteral("Регистр 3"), QStringLiteral("Регистр 4"),
            QStringLiteral("Регистр 5"), QStringLiteral("Регистр 6"), QStringLiteral("Регистр 7"),
            QStringLiteral("XOR1 вход 1"), QStringLiteral("XOR1 вход 2"), QStringLiteral("XOR1 выход"),
            QStringLiteral("XOR2 выход"), QStringLiteral("XOR2 вход 1"), QStringLiteral("XOR2 вход 2") };
        QStringList scrembler = common;
        for (int k = 0; k < 8; ++k)
            scrembler << QStringLiteral("Вход %1").arg(k);
        TForm_scrembler* s = m_host.OpenScrembler();
        TForm_descrembler* d = m_host.OpenDescrembler();
        return { { "Скремблер", s, s->JvSpinEdit_Start_Reg, scrembler },
            { "Дескремблер", d, d->JvSpinEdit_Start_Reg, common } };
    }

    TWorkbenchHost m_host;
};

// Every lamp is a read-only check box (AT-SPI knows no role for Qt's
// indicator) read by its place in the circuit; its state is lit or not.
TEST_F(AccessibilityTest, EveryLampIsANamedIndicatorWithItsState)
{
    for (const TRegisterWindow& w : RegisterWindows()) {
        QStringList names;
        QHash<QString, TLamp*> lamps;
        for (TLamp* lamp : w.Window->findChildren<TLamp*>()) {
            QAccessibleInterface* lampInterface = Of(lamp);
            ASSERT_NE(lampInterface, nullptr) << w.Title;
            EXPECT_EQ(lampInterface->role(), QAccessible::CheckBox) << w.Title;
            EXPECT_TRUE(lampInterface->state().readOnly) << w.Title;
            names << Name(lamp);
            lamps.insert(Name(lamp), lamp);
        }
        EXPECT_EQ(
            QSet<QString>(names.begin(), names.end()), QSet<QString>(w.LampNames.begin(), w.LampNames.end()))
            << w.Title;
        EXPECT_EQ(names.size(), w.LampNames.size()) << w.Title;

        w.Field->SetValue(0xA5);
        for (int i = 0; i < 8; ++i) {
            TLamp* lamp = lamps.value(QStringLiteral("Регистр %1").arg(i));
            ASSERT_NE(lamp, nullptr) << w.Title << i;
            const bool lit = (0xA5 >> i) & 1;
            const QAccessible::State state = Of(lamp)->state();
            EXPECT_TRUE(state.checkable) << w.Title << i;
            EXPECT_EQ(bool(state.checked), lit) << w.Title << i;
            EXPECT_EQ(Of(lamp)->text(QAccessible::Value),
                lit ? QStringLiteral("горит") : QStringLiteral("не горит"))
                << w.Title << i;
            // Readers that speak no value speak the description.
            EXPECT_EQ(Of(lamp)->text(QAccessible::Description), Of(lamp)->text(QAccessible::Value))
                << w.Title << i;
        }
        w.Field->SetValue(0);
    }
}

// The start-value field is a spin box from 0 to 255, named by its label,
// whose value follows what the user types.
TEST_F(AccessibilityTest, TheStartValueIsASpinBoxNamedByItsLabel)
{
    for (const TRegisterWindow& w : RegisterWindows()) {
        QAccessibleInterface* field = Of(w.Field);
        ASSERT_NE(field, nullptr) << w.Title;
        EXPECT_EQ(field->role(), QAccessible::SpinBox) << w.Title;
        EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("Начальное значение регистра")) << w.Title;
        // The pointer is taken once, before typing; later calls through it must see the new value.
        QAccessibleValueInterface* value = field->valueInterface();
        ASSERT_NE(value, nullptr) << w.Title;
        EXPECT_EQ(value->currentValue().toInt(), 0) << w.Title;
        EXPECT_EQ(value->minimumValue().toInt(), 0) << w.Title;
        EXPECT_EQ(value->maximumValue().toInt(), 255) << w.Title;

        w.Field->Editor()->setFocus();
        // With the 0 selected, the typed 42 replaces it instead of being inserted beside it.
        w.Field->Editor()->selectAll();
        QTest::keyClicks(w.Field->Editor(), QStringLiteral("42"));
        EXPECT_EQ(value->currentValue().toInt(), 42) << w.Title;
        EXPECT_EQ(field->text(QAccessible::Value), QStringLiteral("42")) << w.Title;

        // Set through the interface, the value is cropped like a typed one.
        value->setCurrentValue(300);
        // Cropped to 255; keeping just the low byte of 300 would have given 44.
        EXPECT_EQ(w.Field->Value(), 255) << w.Title;
        EXPECT_EQ(w.Field->Text(), QStringLiteral("255")) << w.Title;
    }
}

// The start value's line is read as its box, its arrows by what they do.
TEST_F(AccessibilityTest, TheStartValuesPartsAreNamed)
{
    for (const TRegisterWindow& w : RegisterWindows()) {
        EXPECT_EQ(Name(w.Field->Editor()), QStringLiteral("Начальное значение регистра")) << w.Title;
        EXPECT_EQ(Name(w.Field->UpButton()), QStringLiteral("больше")) << w.Title;
        EXPECT_EQ(Name(w.Field->DownButton()), QStringLiteral("меньше")) << w.Title;
    }
}

// A screen reader hears what the descrambler recovers as it comes: each
// frame's characters are inserted at the end, nothing already shown is
// removed and sent again. (The document's changes are what the text box
// reports to assistive technology as text inserted and removed.)
TEST_F(AccessibilityTest, TheDescramblerAppendsWhatItRecovers)
{
    TForm_descrembler* d = m_host.OpenDescrembler();
    struct TChange {
        int Position, Removed, Added;
    };
    std::vector<TChange> changes;
    QObject::connect(d->Memo1->document(), &QTextDocument::contentsChange, d,
        [&](int position, int removed, int added) { changes.push_back({ position, removed, added }); });
    QString expected;
    for (const char* part : { "Hel", "lo", ", world" }) {
        changes.clear();
        for (const char* c = part; *c; ++c)
            d->AppendText(static_cast<std::uint8_t>(*c));
        ASSERT_TRUE(WaitFor([&] { return !d->TextPending(); }));
        int added = 0;
        for (const TChange& change : changes) {
            EXPECT_EQ(change.Removed, 0) << part;
            EXPECT_EQ(change.Position, expected.size() + added) << part;
            added += change.Added;
        }
        EXPECT_EQ(added, static_cast<int>(std::strlen(part))) << part;
        expected += QString::fromLatin1(part);
    }
    EXPECT_EQ(d->Memo1->toPlainText(), expected);
}

} // namespace
