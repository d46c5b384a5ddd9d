#include "lab/register_designer.h"

#include "common/app_error.h"
#include "common/error_report.h"
#include "common/win1251.h"
#include "core/golomb_postulates.h"
#include "core/register_tasks.h"
#include "lab/complexity_profile.h"
#include "lab/shrinking_content.h"
#include "windows/accessibility.h"
#include "windows/memo.h"
#include "windows/workbench.h"

#include "ui_register_designer.h"

#include <QCloseEvent>
#include <QTimer>

namespace {

// The scrambler's own register would be 1 + x^6 + x^7; a register of 8
// cells with a primitive polynomial shows a full period of 255.
constexpr std::uint32_t kFirstTaps = 0b1011'1000; // x^8 + x^6 + x^5 + x^4 + 1

QString PrimeProduct(std::uint64_t n)
{
    QStringList parts;
    for (const std::uint64_t p : PrimeFactors(n)) {
        int power = 0;
        while (n % p == 0) {
            n /= p;
            ++power;
        }
        parts << (power == 1 ? QString::number(p) : QStringLiteral("%1^%2").arg(p).arg(power));
    }
    return parts.join(QStringLiteral(" · "));
}

QString Bits(const std::vector<std::uint8_t>& bits, std::size_t most)
{
    QString text;
    const std::size_t first = bits.size() > most ? bits.size() - most : 0;
    if (first > 0)
        text += QChar(u'…');
    for (std::size_t i = first; i < bits.size(); ++i)
        text += QLatin1Char(bits[i] ? '1' : '0');
    return text;
}

} // namespace

TForm_register_designer::TForm_register_designer(TWorkbench& workbench, QWidget* parent)
    : QMdiSubWindow(parent)
    , m_workbench(workbench)
    , m_ui(std::make_unique<Ui::TRegisterDesignerContent>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_register_designer"));
    setWindowTitle(tr("Регистр"));
    auto* content = new QWidget;
    m_ui->setupUi(content);
    for (auto [label, field] : { std::pair<QLabel*, QWidget*> { m_ui->Label_cells, m_ui->SpinEdit_cells },
             { m_ui->Label_form, m_ui->ComboBox_form }, { m_ui->Label_polynomial, m_ui->Edit_polynomial },
             { m_ui->Label_start, m_ui->Edit_start }, { m_ui->Label_output, m_ui->Memo_output } })
        NameByLabel(label, field);
    m_ui->Plot_autocorrelation->SetName(tr("Автокорреляция C(τ) одного периода"));
    m_ui->Diagram->setAccessibleName(tr("Диаграмма состояний; таблицей — на соседней вкладке"));
    m_ui->Table_states->setAccessibleName(tr("Состояния и их циклы"));
    m_ui->PageControl->setAccessibleName(tr("Свойства последовательности"));
    m_ui->Cells->SetCells(8);
    m_ui->Cells->SetTaps(kFirstTaps);
    m_register = { 8, kFirstTaps, TRegisterForm::Fibonacci, 1 };

    m_runTimer = new QTimer(this);
    connect(m_runTimer, &QTimer::timeout, this, [this] { Guarded([this] { RunTick(); }); });
    connect(m_ui->SpinEdit_cells, &QSpinBox::valueChanged, this, [this](int cells) {
        Guarded([&] {
            m_ui->Cells->SetCells(cells);
            ShapeChanged();
        });
    });
    connect(m_ui->ComboBox_form, &QComboBox::currentIndexChanged, this,
        [this] { Guarded([this] { ShapeChanged(); }); });
    connect(m_ui->Cells, &TRegisterCells::TapsEdited, this, [this] { Guarded([this] { ShapeChanged(); }); });
    connect(m_ui->Edit_polynomial, &QLineEdit::returnPressed, this,
        [this] { Guarded([this] { Edit_polynomialEntered(); }); });
    connect(m_ui->Edit_start, &QLineEdit::returnPressed, this,
        [this] { Guarded([this] { Button_loadClick(); }); });
    connect(
        m_ui->Button_load, &QPushButton::clicked, this, [this] { Guarded([this] { Button_loadClick(); }); });
    connect(
        m_ui->Button_step, &QPushButton::clicked, this, [this] { Guarded([this] { Button_stepClick(); }); });
    connect(
        m_ui->Button_run, &QPushButton::clicked, this, [this] { Guarded([this] { Button_runClick(); }); });
    connect(m_ui->CheckBox_animation, &QCheckBox::toggled, this, [this] {
        if (m_runTimer->isActive())
            m_runTimer->start(m_ui->CheckBox_animation->isChecked() ? kAnimationPauseMs : 16);
    });
    connect(m_ui->Button_measure, &QPushButton::clicked, this,
        [this] { Guarded([this] { Button_measureClick(); }); });
    connect(m_ui->Button_to_complexity, &QPushButton::clicked, this,
        [this] { Guarded([this] { Button_to_complexityClick(); }); });

    ShapeChanged();
    SetShrinkingContent(*this, content);
    // Room for all 32 cells within the client area of a 1024 × 768 screen,
    // and the whole height where the client area holds it (placing shrinks
    // it to a small screen's, which then scrolls).
    resize(kOpenWidth, content->sizeHint().height() + kFrameHeight);
}

TForm_register_designer::~TForm_register_designer() = default;

void TForm_register_designer::closeEvent(QCloseEvent* event)
{
    m_workbench.Registry.Labs.Empty(this);
    QMdiSubWindow::closeEvent(event);
}

void TForm_register_designer::ShapeChanged()
{
    StopRunning();
    m_register.Cells = m_ui->Cells->Cells();
    m_register.Taps = m_ui->Cells->Taps();
    m_register.Form
        = m_ui->ComboBox_form->currentIndex() == 1 ? TRegisterForm::Galois : TRegisterForm::Fibonacci;
    m_ui->Cells->SetGalois(m_register.Form == TRegisterForm::Galois);
    m_ui->Edit_polynomial->setText(
        QString::fromStdString(PolynomialString(ConnectionPolynomial(m_register.Cells, m_register.Taps))));
    m_start &= CellMask(m_register.Cells);
    m_ui->Edit_start->setText(QString::number(m_start));
    m_register.State = m_start;
    m_steps = 0;
    m_output.clear();
    ShowFacts();
    ShowGolomb();
    ShowStates();
    ShowRegister();
}

void TForm_register_designer::Edit_polynomialEntered()
{
    const std::string text = m_ui->Edit_polynomial->text().toStdString();
    const TPolynomialReading reading = ReadPolynomial(text);
    if (!reading.Polynomial)
        throw TAppError(
            tr("«%1» — не многочлен: ждём члены 1, x, x^k через «+», например x^8 + x^6 + x^5 + x^4 + 1 "
               "(непонятно с знака %2)")
                .arg(m_ui->Edit_polynomial->text())
                .arg(QString::fromUtf8(text.substr(0, reading.ErrorAt)).size() + 1));
    const std::optional<std::uint32_t> taps = TapsOf(*reading.Polynomial);
    if (!taps)
        throw TAppError(
            tr("У регистра от 2 до 32 ячеек, и многочлен кончается членом 1: степень от 2 до 32"));
    const int cells = Degree(*reading.Polynomial);
    {
        const QSignalBlocker quiet(m_ui->SpinEdit_cells);
        m_ui->SpinEdit_cells->setValue(cells);
    }
    m_ui->Cells->SetCells(cells);
    m_ui->Cells->SetTaps(*taps);
    ShapeChanged();
}

void TForm_register_designer::Button_loadClick()
{
    const std::optional<std::uint32_t> start = ReadStartValue(m_ui->Edit_start->text().toStdString());
    if (!start || *start > CellMask(m_register.Cells))
        throw TAppError(tr("Начальное значение — целое число от 0 до %1 (шестнадцатеричное после $ или 0x)")
                            .arg(CellMask(m_register.Cells)));
    m_start = *start;
    ShapeChanged();
}

void TForm_register_designer::Button_stepClick()
{
    m_output.push_back(Step(m_register));
    ++m_steps;
    ShowRegister();
}

void TForm_register_designer::Button_runClick()
{
    if (m_runTimer->isActive()) {
        StopRunning();
        return;
    }
    m_ui->Button_run->setText(tr("Сто&п"));
    m_runTimer->start(m_ui->CheckBox_animation->isChecked() ? kAnimationPauseMs : 16);
    if (m_ui->CheckBox_animation->isChecked())
        RunTick();
}

void TForm_register_designer::RunTick()
{
    const int steps = m_ui->CheckBox_animation->isChecked() ? 1 : kStepsPerFrame;
    for (int i = 0; i < steps; ++i) {
        m_output.push_back(Step(m_register));
        ++m_steps;
    }
    // The output shown keeps its latest bits only.
    if (m_output.size() > 1u << 20)
        m_output.erase(m_output.begin(), m_output.end() - kShownOutputBits);
    ShowRegister();
}

void TForm_register_designer::StopRunning()
{
    m_runTimer->stop();
    m_ui->Button_run->setText(tr("&Пуск"));
}

void TForm_register_designer::ShowRegister()
{
    m_ui->Cells->ShowState(m_register.State);
    m_ui->Label_steps->setText(tr("Шагов: %1, состояние %2").arg(m_steps).arg(m_register.State));
    SetMemoText(m_ui->Memo_output, Bits(m_output, kShownOutputBits));
}

void TForm_register_designer::ShowFacts()
{
    const TPolynomialFacts facts = FactsOf(ConnectionPolynomial(m_register.Cells, m_register.Taps));
    const int n = m_register.Cells;
    const std::uint64_t most = (std::uint64_t(1) << n) - 1;
    QString text;
    if (facts.Primitive)
        text = tr(
            "Многочлен примитивен: любое ненулевое начальное значение проходит все 2^%1 − 1 = %2 ненулевых "
            "состояний (m-последовательность).")
                   .arg(n)
                   .arg(most);
    else if (facts.Irreducible)
        text = tr("Многочлен неприводим, но не примитивен: период %1, делитель 2^%2 − 1 = %3, для любого "
                  "ненулевого "
                  "начального значения.")
                   .arg(*facts.Period)
                   .arg(n)
                   .arg(most);
    else
        text = tr("Многочлен приводим: период зависит от начального значения и меньше 2^%1 − 1 = %2.")
                   .arg(n)
                   .arg(most);
    text += QLatin1Char(' ') + tr("2^%1 − 1 = %2.").arg(n).arg(PrimeProduct(most));
    m_facts = text;
    m_ui->Label_facts->setText(text);
}

void TForm_register_designer::Button_measureClick()
{
    TLfsr reg = m_register;
    reg.State = m_start;
    const std::optional<std::uint64_t> period = MeasuredPeriod(reg, kMostMeasuredSteps);
    m_ui->Label_facts->setText(m_facts + QLatin1Char(' ')
        + (period ? tr("Измерено от начального значения %1: период %2.").arg(m_start).arg(*period)
                  : tr("Измерено от начального значения %1: за %2 шагов состояние не повторилось.")
                        .arg(m_start)
                        .arg(kMostMeasuredSteps)));
}

void TForm_register_designer::ShowGolomb()
{
    TLfsr reg = m_register;
    reg.State = m_start;
    const std::optional<std::uint64_t> period = MeasuredPeriod(reg, kMostGolombPeriod);
    if (!period) {
        m_ui->Label_golomb->setText(
            tr("Период длиннее %1: постулаты проверяются на периоде не длиннее этого.")
                .arg(kMostGolombPeriod));
        m_ui->Plot_autocorrelation->SetPlot({});
        return;
    }
    const TGolombReport report = CheckGolomb(OutputBits(reg, std::size_t(*period)));
    const auto mark = [](bool kept) { return kept ? QStringLiteral("✓") : QStringLiteral("✗"); };
    QStringList lines;
    lines << tr("Период %1.").arg(*period);
    lines << tr("%1 1. Баланс: единиц %2, нулей %3.")
                 .arg(mark(report.Balanced))
                 .arg(report.Ones)
                 .arg(report.Zeros);
    QStringList runs;
    for (const TRunCount& count : report.Runs)
        runs << tr("длины %1 — %2 (%3 нулей, %4 единиц)")
                    .arg(count.Length)
                    .arg(count.Zeros + count.Ones)
                    .arg(count.Zeros)
                    .arg(count.Ones);
    lines << tr("%1 2. Серии: всего %2; %3.")
                 .arg(mark(report.RunsKept))
                 .arg(report.RunTotal)
                 .arg(runs.join(QStringLiteral("; ")));
    lines << (report.TwoLevel && *period > 1
            ? tr("%1 3. Автокорреляция двухуровневая: C(0) = %2, C(τ) = %3 при τ ≠ 0.")
                  .arg(mark(true))
                  .arg(report.Autocorrelation[0])
                  .arg(report.Autocorrelation[1])
            : tr("%1 3. Автокорреляция не двухуровневая.").arg(mark(report.TwoLevel)));
    m_ui->Label_golomb->setText(lines.join(QLatin1Char('\n')));

    TPlotSeries series { tr("C(τ)"), QColor(50, 90, 170), {}, true, false };
    for (std::size_t t = 0; t < report.Autocorrelation.size(); ++t)
        series.Points.emplace_back(double(t), double(report.Autocorrelation[t]));
    m_ui->Plot_autocorrelation->SetPlot({ tr("сдвиг τ"), tr("C(τ)"), { std::move(series) }, 0, 0 });
}

void TForm_register_designer::ShowStates()
{
    const bool small = m_register.Cells <= kMostDiagramCells;
    m_ui->PageControl->setTabEnabled(1, small);
    m_ui->PageControl->setTabEnabled(2, small);
    if (!small) {
        m_ui->Diagram->SetCycles({}, m_register.Cells);
        m_ui->Table_states->setRowCount(0);
        return;
    }
    auto cycles = StateCycles(m_register);
    m_ui->Diagram->SetCycles(cycles, m_register.Cells);
    const auto& sorted = m_ui->Diagram->Cycles();
    m_ui->Table_states->setRowCount(int(std::size_t(1) << m_register.Cells));
    const std::uint32_t galois = GaloisMask(m_register.Cells, m_register.Taps);
    for (std::size_t c = 0; c < sorted.size(); ++c)
        for (const std::uint32_t state : sorted[c]) {
            const int row = int(state);
            const QStringList cells { QString::number(state),
                QString::number(NextState(m_register, state, galois)), QString::number(c + 1),
                QString::number(sorted[c].size()) };
            for (int column = 0; column < cells.size(); ++column)
                m_ui->Table_states->setItem(row, column, new QTableWidgetItem(cells[column]));
        }
}

void TForm_register_designer::Button_to_complexityClick()
{
    const auto needed = std::size_t(2 * m_register.Cells);
    if (m_output.size() < needed)
        throw TAppError(tr("Регистр длины L определяют 2L = %1 битов выхода: сделайте ещё %n шагов.", nullptr,
            int(needed - m_output.size()))
                            .arg(needed));
    HandToComplexity(*this, m_workbench.Registry, m_output, TProfileSeries::Register);
}
