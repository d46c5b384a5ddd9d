#include "common/error_report.h"
#include "common/interface_language.h"
#include "core/correlation_attack.h"
#include "lab/combiner_window.h"
#include "lab/complexity_profile.h"
#include "lab/complexity_tab.h"
#include "lab/correlation_tab.h"
#include "lab/cryptanalysis.h"
#include "lab/plot_panel.h"
#include "lab/register_cells.h"
#include "lab/register_designer.h"
#include "tests/support/wait.h"
#include "tests/support/workbench_host.h"
#include "windows/lamp.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class RegisterLab : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousSink = SetErrorSink([this](const QString&, const QString& text) { m_reports << text; });
        m_host.Area.resize(1000, 700);
    }
    void TearDown() override { SetErrorSink(m_previousSink); }

    template <typename TForm> TForm* Open()
    {
        auto* form = new TForm(m_host.Workbench);
        m_host.Area.addSubWindow(form);
        form->show();
        m_host.Registry.Labs.Put(form);
        return form;
    }

    template <typename T> static T* Child(QWidget* window, const char* name)
    {
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    static QString Cell(QTableWidget* table, int row, int column)
    {
        const QTableWidgetItem* item = table->item(row, column);
        return item ? item->text() : QString();
    }

    TWorkbenchHost m_host;
    QStringList m_reports;
    TErrorSink m_previousSink;
};

TEST_F(RegisterLab, ClickedTapsAndATypedPolynomialDescribeTheSameRegister)
{
    auto* form = Open<TForm_register_designer>();
    auto* polynomial = Child<QLineEdit>(form, "Edit_polynomial");
    auto* facts = Child<QLabel>(form, "Label_facts");
    EXPECT_EQ(polynomial->text(), QStringLiteral("x^8 + x^6 + x^5 + x^4 + 1"));
    EXPECT_TRUE(facts->text().contains(QStringLiteral("примитивен"))) << facts->text().toStdString();
    EXPECT_TRUE(facts->text().contains(QStringLiteral("2^8 − 1 = 3 · 5 · 17")));

    // Cell 4 off: 1 + x^5 + x^6 + x^8 is reducible.
    QTest::mouseClick(Child<QToolButton>(form, "Button_tap4"), Qt::LeftButton);
    EXPECT_EQ(polynomial->text(), QStringLiteral("x^8 + x^6 + x^5 + 1"));
    EXPECT_TRUE(facts->text().contains(QStringLiteral("приводим"))) << facts->text().toStdString();
    // The last cell is always tapped.
    EXPECT_FALSE(Child<QToolButton>(form, "Button_tap8")->isEnabled());

    polynomial->setText(QStringLiteral("x^5 + x^2 + 1"));
    QTest::keyClick(polynomial, Qt::Key_Return);
    EXPECT_EQ(Child<QSpinBox>(form, "SpinEdit_cells")->value(), 5);
    EXPECT_EQ(form->Register().Cells, 5);
    EXPECT_EQ(form->Register().Taps, 0b10010u);
    EXPECT_TRUE(Child<QToolButton>(form, "Button_tap2")->isChecked());
    EXPECT_FALSE(Child<QToolButton>(form, "Button_tap3")->isChecked());

    polynomial->setText(QStringLiteral("x^5 + y"));
    QTest::keyClick(polynomial, Qt::Key_Return);
    ASSERT_EQ(m_reports.size(), 1);
    EXPECT_TRUE(m_reports[0].contains(QStringLiteral("не многочлен"))) << m_reports[0].toStdString();
    polynomial->setText(QStringLiteral("x^33 + 1"));
    QTest::keyClick(polynomial, Qt::Key_Return);
    EXPECT_EQ(m_reports.size(), 2);
    EXPECT_EQ(form->Register().Cells, 5);
}

TEST_F(RegisterLab, StepsLightTheCellsAndTheOutputFollowsTheRecurrence)
{
    auto* form = Open<TForm_register_designer>();
    auto* cells = Child<TRegisterCells>(form, "Cells");
    Child<QLineEdit>(form, "Edit_start")->setText(QStringLiteral("$81"));
    form->Button_loadClick();
    EXPECT_TRUE(cells->Lamp(1)->Status());
    EXPECT_TRUE(cells->Lamp(8)->Status());
    EXPECT_FALSE(cells->Lamp(2)->Status());
    for (int i = 0; i < 20; ++i)
        form->Button_stepClick();
    TLfsr reg = form->Register();
    reg.State = 0x81;
    EXPECT_EQ(form->Output(), OutputBits(reg, 20));
    for (int cell = 1; cell <= 8; ++cell)
        EXPECT_EQ(cells->Lamp(cell)->Status(), bool((form->Register().State >> (cell - 1)) & 1u)) << cell;

    // Without animation a run goes on a frame at a time until stopped.
    Child<QCheckBox>(form, "CheckBox_animation")->setChecked(false);
    auto* run = Child<QPushButton>(form, "Button_run");
    run->click();
    ASSERT_TRUE(WaitFor([&] { return form->Output().size() > 3000; }));
    run->click();
    const std::size_t stopped = form->Output().size();
    QTest::qWait(50);
    EXPECT_EQ(form->Output().size(), stopped);
    EXPECT_EQ(run->text(), QStringLiteral("&Пуск"));
}

TEST_F(RegisterLab, GolombsPostulatesAndTheStatesAreShownForTheRegister)
{
    auto* form = Open<TForm_register_designer>();
    // The period measured from the start value, once however often it is asked for.
    auto* measure = Child<QPushButton>(form, "Button_measure");
    measure->click();
    measure->click();
    const QString facts = Child<QLabel>(form, "Label_facts")->text();
    EXPECT_EQ(facts.count(QStringLiteral("период 255")), 1) << facts.toStdString();
    auto* golomb = Child<QLabel>(form, "Label_golomb");
    EXPECT_EQ(golomb->text().count(QStringLiteral("✓")), 3) << golomb->text().toStdString();
    auto* plot = Child<TPlotPanel>(form, "Plot_autocorrelation");
    ASSERT_EQ(plot->Plot().Series.size(), 1u);
    EXPECT_EQ(plot->Plot().Series[0].Points.size(), 255u);
    EXPECT_EQ(plot->Table->rowCount(), 255);
    EXPECT_EQ(Cell(plot->Table, 1, 1), QStringLiteral("-1"));

    auto* states = Child<QTableWidget>(form, "Table_states");
    EXPECT_EQ(states->rowCount(), 256);
    EXPECT_EQ(Cell(states, 0, 3), QStringLiteral("1")); // 0 stays 0
    EXPECT_EQ(Cell(states, 1, 3), QStringLiteral("255"));

    // x^6 + x^3 + 1: seven cycles of nine and the zero state; a period of nine is no m-sequence.
    auto* polynomial = Child<QLineEdit>(form, "Edit_polynomial");
    polynomial->setText(QStringLiteral("x^6 + x^3 + 1"));
    form->Edit_polynomialEntered();
    EXPECT_EQ(states->rowCount(), 64);
    EXPECT_EQ(Cell(states, 1, 3), QStringLiteral("9"));
    EXPECT_LT(golomb->text().count(QStringLiteral("✓")), 3) << golomb->text().toStdString();

    auto* pages = Child<QTabWidget>(form, "PageControl");
    Child<QSpinBox>(form, "SpinEdit_cells")->setValue(12);
    EXPECT_FALSE(pages->isTabEnabled(1));
    EXPECT_FALSE(pages->isTabEnabled(2));
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join(u'\n').toStdString();
}

TEST_F(RegisterLab, TheOutputGoesToBerlekampMasseyOnceItHoldsTwoLBits)
{
    auto* form = Open<TForm_register_designer>();
    auto* lab = Open<TForm_cryptanalysis>();
    for (int i = 0; i < 15; ++i)
        form->Button_stepClick();
    auto* hand = Child<QPushButton>(form, "Button_to_complexity");
    hand->click();
    ASSERT_EQ(m_reports.size(), 1);
    EXPECT_TRUE(m_reports[0].contains(QStringLiteral("2L = 16"))) << m_reports[0].toStdString();

    form->Button_stepClick();
    hand->click();
    EXPECT_EQ(m_reports.size(), 1);
    EXPECT_EQ(lab->PageControl1->currentWidget(), lab->TabSheet_complexity);
    EXPECT_TRUE(lab->TabSheet_complexity->Label_result->text().contains(QStringLiteral("L = 8")))
        << lab->TabSheet_complexity->Label_result->text().toStdString();
    const TPlot& profile = lab->TabSheet_complexity->Profile->Plot->Plot();
    ASSERT_EQ(profile.Series.size(), 2u); // the register's and n/2
    EXPECT_EQ(profile.Series[0].Name, QStringLiteral("Регистр"));
    EXPECT_EQ(profile.Series[0].Points.back(), QPointF(16, 8));
}

TEST_F(RegisterLab, TheComplexityProfileOfARandomSequenceStaysNearHalf)
{
    auto* lab = Open<TForm_cryptanalysis>();
    TComplexityProfile& profile = *lab->TabSheet_complexity->Profile;
    profile.Button_randomClick();
    const TPlot& plot = profile.Plot->Plot();
    ASSERT_EQ(plot.Series.size(), 2u);
    EXPECT_EQ(plot.Series[0].Name, QStringLiteral("Случайная"));
    const QPointF last = plot.Series[0].Points.back();
    EXPECT_EQ(last.x(), 512);
    EXPECT_NEAR(last.y(), 256, 8);
    EXPECT_EQ(plot.Series[1].Name, QStringLiteral("n/2"));
}

TEST_F(RegisterLab, TheCombinersOuterRegistersAgreeThreeTimesInFourAsItRuns)
{
    auto* form = Open<TForm_combiner>();
    form->RunSteps(100000);
    auto* agreement = Child<QTableWidget>(form, "Table_agreement");
    ASSERT_EQ(agreement->rowCount(), 3);
    EXPECT_NEAR(Cell(agreement, 0, 2).toDouble(), 0.50, 0.02);
    EXPECT_NEAR(Cell(agreement, 1, 2).toDouble(), 0.75, 0.02);
    EXPECT_NEAR(Cell(agreement, 2, 2).toDouble(), 0.75, 0.02);
    EXPECT_EQ(Cell(agreement, 1, 3), QStringLiteral("0.750"));
    EXPECT_TRUE(Child<QLabel>(form, "Label_bias")->text().contains(QStringLiteral("100000")));

    // Live: a run updates the counts a frame at a time.
    auto* run = Child<QPushButton>(form, "Button_run");
    run->click();
    ASSERT_TRUE(
        WaitFor([&] { return form->Agreement().Bits >= 100000 + 4 * TForm_combiner::kStepsPerFrame; }));
    run->click();
    EXPECT_EQ(Cell(agreement, 0, 1).toULongLong(), form->Agreement().Same[0]);
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join(u'\n').toStdString();
}

TEST_F(RegisterLab, TheCombinerRefusesWhatItCannotRun)
{
    auto* form = Open<TForm_combiner>();
    auto* table = Child<QTableWidget>(form, "Table_registers");
    table->item(1, 0)->setText(QStringLiteral("x^15 + x^14"));
    EXPECT_EQ(Cell(table, 1, 3), QStringLiteral("не многочлен регистра"));
    Child<QPushButton>(form, "Button_reset")->click();
    ASSERT_EQ(m_reports.size(), 1);
    EXPECT_TRUE(m_reports[0].startsWith(QStringLiteral("Регистр 2:"))) << m_reports[0].toStdString();
    table->item(1, 0)->setText(QStringLiteral("x^15 + x^14 + 1"));
    EXPECT_EQ(Cell(table, 1, 3), QStringLiteral("примитивен"));

    auto* kind = Child<QComboBox>(form, "ComboBox_kind");
    kind->setCurrentIndex(2);
    Child<QLineEdit>(form, "Edit_function")->setText(QStringLiteral("x1x4"));
    Child<QPushButton>(form, "Button_reset")->click();
    ASSERT_EQ(m_reports.size(), 2);
    EXPECT_TRUE(m_reports[1].contains(QStringLiteral("x1…x3"))) << m_reports[1].toStdString();

    // A filter on cells of the first register.
    kind->setCurrentIndex(3);
    EXPECT_EQ(Child<QSpinBox>(form, "SpinEdit_registers")->value(), 1);
    const TCombiner filter = form->ReadCombiner();
    EXPECT_EQ(filter.Kind, TCombinerKind::Filter);
    EXPECT_EQ(filter.FilterCells, (std::vector<int> { 1, 4, 9 }));
    Child<QLineEdit>(form, "Edit_cells")->setText(QStringLiteral("1, 4, 14"));
    Child<QPushButton>(form, "Button_reset")->click();
    ASSERT_EQ(m_reports.size(), 3);
    EXPECT_TRUE(m_reports[2].contains(QStringLiteral("от 1 до 13"))) << m_reports[2].toStdString();
}

TEST_F(RegisterLab, TheAttackRecoversEveryStartOffTheUserInterfaceThread)
{
    auto* form = Open<TForm_combiner>();
    TCorrelationTab& attack = form->AttackTab();
    Child<QPushButton>(form, "Button_generate")->click();
    Child<QPushButton>(form, "Button_attack")->click();
    EXPECT_TRUE(attack.Running());
    EXPECT_TRUE(Child<QPushButton>(form, "Button_cancel")->isEnabled());
    ASSERT_TRUE(WaitFor([&] { return !attack.Running(); }));
    EXPECT_TRUE(attack.Result().Complete);
    const TCombiner truth = form->ReadCombiner();
    for (std::size_t j = 0; j < truth.Registers.size(); ++j)
        EXPECT_EQ(attack.Result().Starts[j], truth.Registers[j].State) << j;
    auto* result = Child<QTableWidget>(form, "Table_result");
    EXPECT_EQ(Cell(result, 1, 3), QStringLiteral("15438"));
    EXPECT_EQ(Cell(result, 0, 2), QStringLiteral("шаг 2: вместе с остальными"));
    EXPECT_EQ(Child<QProgressBar>(form, "ProgressBar")->value(), 100);
    EXPECT_TRUE(Child<QLabel>(form, "Label_cost")->text().contains(QStringLiteral("2^45")))
        << Child<QLabel>(form, "Label_cost")->text().toStdString();
    EXPECT_TRUE(Child<QLabel>(form, "Label_cost")->text().contains(QStringLiteral("2^15 + 2^17 + 2^13")));
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join(u'\n').toStdString();
}

TEST_F(RegisterLab, TheAttackShowsItsProgressAndStopsOnCancel)
{
    auto* form = Open<TForm_combiner>();
    auto* table = Child<QTableWidget>(form, "Table_registers");
    table->item(0, 0)->setText(QStringLiteral("x^17 + x^14 + 1"));
    table->item(1, 0)->setText(QStringLiteral("x^19 + x^6 + x^2 + x + 1"));
    table->item(2, 0)->setText(QStringLiteral("x^23 + x^18 + 1"));
    TCorrelationTab& attack = form->AttackTab();
    Child<QPushButton>(form, "Button_generate")->click();
    Child<QPushButton>(form, "Button_attack")->click();
    auto* progress = Child<QProgressBar>(form, "ProgressBar");
    // The bar moves while the attack runs: the event loop keeps running.
    ASSERT_TRUE(WaitFor([&] { return progress->value() > 0 || !attack.Running(); }));
    Child<QPushButton>(form, "Button_cancel")->click();
    ASSERT_TRUE(WaitFor([&] { return !attack.Running(); }));
    if (attack.Result().Cancelled) {
        EXPECT_EQ(Child<QLabel>(form, "Label_result")->text(), QStringLiteral("Атака отменена."));
    }
    EXPECT_TRUE(Child<QPushButton>(form, "Button_attack")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(form, "Button_cancel")->isEnabled());
}

TEST_F(RegisterLab, AWindowClosedMidAttackStopsIt)
{
    auto* form = Open<TForm_combiner>();
    auto* table = Child<QTableWidget>(form, "Table_registers");
    table->item(2, 0)->setText(QStringLiteral("x^23 + x^18 + 1"));
    Child<QPushButton>(form, "Button_generate")->click();
    Child<QPushButton>(form, "Button_attack")->click();
    QPointer<TForm_combiner> alive(form);
    form->close();
    EXPECT_EQ(m_host.Registry.Labs.Find<TForm_combiner>(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(RegisterLab, TheSuccessRateRisesWithTheBitsGiven)
{
    auto* form = Open<TForm_combiner>();
    auto* table = Child<QTableWidget>(form, "Table_registers");
    table->item(0, 0)->setText(QStringLiteral("x^7 + x^6 + 1"));
    table->item(0, 1)->setText(QStringLiteral("5"));
    table->item(1, 0)->setText(QStringLiteral("x^9 + x^5 + 1"));
    table->item(1, 1)->setText(QStringLiteral("100"));
    table->item(2, 0)->setText(QStringLiteral("x^10 + x^7 + 1"));
    table->item(2, 1)->setText(QStringLiteral("3"));
    Child<QSpinBox>(form, "SpinEdit_runs")->setValue(10);
    Child<QSpinBox>(form, "SpinEdit_most_bits")->setValue(300);
    TCorrelationTab& attack = form->AttackTab();
    Child<QPushButton>(form, "Button_success")->click();
    ASSERT_TRUE(WaitFor([&] { return !attack.Running(); }));
    ASSERT_TRUE(m_reports.isEmpty()) << m_reports.join(u'\n').toStdString();
    auto* plot = Child<TPlotPanel>(form, "Plot_success");
    ASSERT_EQ(plot->Plot().Series.size(), 1u);
    const auto& points = plot->Plot().Series[0].Points;
    ASSERT_EQ(points.size(), 10u);
    EXPECT_EQ(points.front().x(), 30);
    EXPECT_LT(points.front().y(), 0.6);
    EXPECT_EQ(points.back(), QPointF(300, 1));
    EXPECT_EQ(plot->Table->rowCount(), 10);
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join(u'\n').toStdString();
}

TEST_F(RegisterLab, TypedBitsAreAttackedAndOthersRefused)
{
    auto* form = Open<TForm_combiner>();
    TCorrelationTab& attack = form->AttackTab();
    auto* bits = Child<QPlainTextEdit>(form, "Memo_bits");
    bits->setPlainText(QStringLiteral("0101 2"));
    Child<QPushButton>(form, "Button_attack")->click();
    ASSERT_EQ(m_reports.size(), 1);
    EXPECT_TRUE(m_reports[0].contains(QStringLiteral("знак 6"))) << m_reports[0].toStdString();
    EXPECT_FALSE(attack.Running());
    Child<QPushButton>(form, "Button_from_log")->click();
    EXPECT_EQ(m_reports.size(), 2); // no output log open
}

// Every input is named for a screen reader and reached by Tab; no
// mnemonic letter serves two controls of one window.
TEST_F(RegisterLab, InputsAreNamedReachedByTabAndMnemonicsAreUnique)
{
    for (const char* language : { "ru", "en" }) {
        const TInterfaceTranslation translation(QString::fromLatin1(language));
        const std::vector<QWidget*> windows { Open<TForm_register_designer>(), Open<TForm_combiner>() };
        EXPECT_EQ(windows[1]->windowTitle(),
            QString::fromUtf8(language == std::string("en") ? "Combiner" : "Комбинатор"));
        for (QWidget* window : windows) {
            QMap<QChar, QString> mnemonics;
            const auto mnemonic = [&](const QString& text, const QString& owner) {
                static const QRegularExpression mark(QStringLiteral("&([^&])"));
                const QRegularExpressionMatch m = mark.match(text);
                if (!m.hasMatch())
                    return;
                const QChar key = m.captured(1).at(0).toLower();
                EXPECT_FALSE(mnemonics.contains(key))
                    << window->objectName().toStdString() << ": '" << QString(key).toStdString() << "' of "
                    << owner.toStdString() << " and " << mnemonics.value(key).toStdString();
                mnemonics.insert(key, owner);
            };
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
                mnemonic(button->text(), button->objectName());
            for (QLabel* label : window->findChildren<QLabel*>())
                mnemonic(label->text(), label->objectName());
            for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
                for (int i = 0; i < tabs->count(); ++i)
                    mnemonic(tabs->tabText(i), tabs->objectName());

            for (QWidget* input : window->findChildren<QWidget*>()) {
                const bool field = qobject_cast<QLineEdit*>(input) || qobject_cast<QAbstractSpinBox*>(input)
                    || qobject_cast<QComboBox*>(input) || qobject_cast<QPlainTextEdit*>(input)
                    || qobject_cast<QTableWidget*>(input) || qobject_cast<QAbstractButton*>(input);
                if (!field || qobject_cast<QLineEdit*>(input->parentWidget())
                    || input->objectName().startsWith(u"qt_") || !input->parentWidget()
                    || qobject_cast<QAbstractSpinBox*>(input->parentWidget())
                    || qobject_cast<QComboBox*>(input->parentWidget())
                    || qobject_cast<QAbstractItemView*>(input->parentWidget()))
                    continue;
                const auto* button = qobject_cast<QAbstractButton*>(input);
                const QString name
                    = input->accessibleName().isEmpty() && button ? button->text() : input->accessibleName();
                EXPECT_FALSE(name.isEmpty())
                    << window->objectName().toStdString() << ": " << input->objectName().toStdString() << " ("
                    << input->metaObject()->className() << ")";
                EXPECT_TRUE(input->focusPolicy() & Qt::TabFocus)
                    << window->objectName().toStdString() << ": " << input->objectName().toStdString();
            }
            delete window;
        }
    }
}

} // namespace
