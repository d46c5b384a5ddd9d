#include "lab/combiner_window.h"

#include "common/app_error.h"
#include "common/error_report.h"
#include "core/register_tasks.h"
#include "lab/complexity_profile.h"
#include "lab/correlation_tab.h"
#include "lab/shrinking_content.h"
#include "windows/accessibility.h"
#include "windows/memo.h"
#include "windows/workbench.h"

#include "ui_combiner_window.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTimer>

namespace {

// Registers of 13, 15 and 17 cells: an attack takes a moment, the whole
// key's 2^45 trials would not.
struct TFirstRegister {
    const char* Polynomial;
    const char* Start;
};
constexpr TFirstRegister kFirstRegisters[]
    = { { "x^13 + x^4 + x^3 + x + 1", "6957" }, { "x^15 + x^14 + 1", "15438" },
          { "x^17 + x^14 + 1", "89953" }, { "x^11 + x^9 + 1", "1234" }, { "x^7 + x^6 + 1", "77" } };

enum TKindRow { kGeffe, kTruthTable, kAnf, kFilter };

QString RegisterFacts(const QString& text)
{
    const TPolynomialReading reading = ReadPolynomial(text.toStdString());
    if (!reading.Polynomial || !TapsOf(*reading.Polynomial))
        return QCoreApplication::translate("TForm_combiner", "не многочлен регистра");
    const TPolynomialFacts facts = FactsOf(*reading.Polynomial);
    return facts.Primitive ? QCoreApplication::translate("TForm_combiner", "примитивен")
        : facts.Irreducible
        ? QCoreApplication::translate("TForm_combiner", "неприводим, период %1").arg(*facts.Period)
        : QCoreApplication::translate("TForm_combiner", "приводим");
}

} // namespace

TForm_combiner::TForm_combiner(TWorkbench& workbench, QWidget* parent)
    : QMdiSubWindow(parent)
    , m_workbench(workbench)
    , m_ui(std::make_unique<Ui::TCombinerContent>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_combiner"));
    setWindowTitle(tr("Комбинатор"));
    auto* content = new QWidget;
    m_ui->setupUi(content);
    for (auto [label, field] :
        { std::pair<QLabel*, QWidget*> { m_ui->Label_registers, m_ui->SpinEdit_registers },
            { m_ui->Label_form, m_ui->ComboBox_form }, { m_ui->Label_kind, m_ui->ComboBox_kind },
            { m_ui->Label_function, m_ui->Edit_function }, { m_ui->Label_cells, m_ui->Edit_cells },
            { m_ui->Label_keystream, m_ui->Memo_keystream } })
        NameByLabel(label, field);
    m_ui->Table_registers->setAccessibleName(tr("Регистры: многочлен и начальное значение каждого"));
    m_ui->Table_agreement->setAccessibleName(tr("Совпадения каждого регистра с гаммой"));
    for (QTableWidget* table : { m_ui->Table_registers, m_ui->Table_agreement }) {
        table->verticalHeader()->setVisible(false);
        table->verticalHeader()->setDefaultSectionSize(22);
        table->horizontalHeader()->setStretchLastSection(true);
    }
    m_ui->Table_registers->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_ui->Table_registers->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_ui->Table_registers->setColumnWidth(0, 320);
    m_ui->Table_agreement->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    AttackTab().Attach(workbench.Registry, [this] { return ReadCombiner(); });

    m_runTimer = new QTimer(this);
    m_runTimer->setInterval(16);
    connect(m_runTimer, &QTimer::timeout, this, [this] { Guarded([this] { RunSteps(kStepsPerFrame); }); });
    connect(m_ui->SpinEdit_registers, &QSpinBox::valueChanged, this,
        [this] { Guarded([this] { RegistersChanged(); }); });
    connect(m_ui->ComboBox_kind, &QComboBox::currentIndexChanged, this,
        [this] { Guarded([this] { KindChanged(); }); });
    connect(m_ui->Table_registers, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 0)
            if (QTableWidgetItem* facts = m_ui->Table_registers->item(item->row(), 3)) {
                const TPolynomialReading reading = ReadPolynomial(item->text().toStdString());
                facts->setText(RegisterFacts(item->text()));
                if (QTableWidgetItem* cells = m_ui->Table_registers->item(item->row(), 2))
                    cells->setText(
                        reading.Polynomial ? QString::number(Degree(*reading.Polynomial)) : QString());
            }
    });
    connect(
        m_ui->Button_run, &QPushButton::clicked, this, [this] { Guarded([this] { Button_runClick(); }); });
    connect(m_ui->Button_reset, &QPushButton::clicked, this,
        [this] { Guarded([this] { Button_resetClick(); }); });
    connect(m_ui->Button_to_complexity, &QPushButton::clicked, this,
        [this] { Guarded([this] { Button_to_complexityClick(); }); });
    connect(m_ui->Button_to_attack, &QPushButton::clicked, this,
        [this] { Guarded([this] { Button_to_attackClick(); }); });

    RegistersChanged();
    KindChanged();
    SetShrinkingContent(*this, content);
    // Whole where the client area holds it; placing shrinks it to the
    // client area of a small screen, which then scrolls.
    resize(kOpenWidth, content->sizeHint().height() + kFrameHeight);
}

TForm_combiner::~TForm_combiner() = default;

void TForm_combiner::closeEvent(QCloseEvent* event)
{
    m_workbench.Registry.Labs.Empty(this);
    QMdiSubWindow::closeEvent(event);
}

TCorrelationTab& TForm_combiner::AttackTab()
{
    return *m_ui->TabSheet_attack;
}

void TForm_combiner::RegistersChanged()
{
    QTableWidget* table = m_ui->Table_registers;
    const int old = table->rowCount();
    const int rows = m_ui->SpinEdit_registers->value();
    table->setRowCount(rows);
    for (int row = old; row < rows; ++row) {
        const TFirstRegister& first = kFirstRegisters[row];
        table->setItem(row, 2, new QTableWidgetItem);
        table->setItem(row, 3, new QTableWidgetItem);
        for (const int column : { 2, 3 })
            table->item(row, column)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table->setItem(row, 1, new QTableWidgetItem(QString::fromLatin1(first.Start)));
        table->setItem(row, 0, new QTableWidgetItem(QString::fromLatin1(first.Polynomial)));
    }
}

void TForm_combiner::KindChanged()
{
    const int kind = m_ui->ComboBox_kind->currentIndex();
    m_ui->Edit_function->setEnabled(kind != kGeffe);
    m_ui->Edit_cells->setEnabled(kind == kFilter);
    if (kind == kGeffe) {
        m_ui->Edit_function->setText(QStringLiteral("x1x2 + x1x3 + x3"));
        m_ui->SpinEdit_registers->setValue(3);
    } else if (kind == kTruthTable) {
        m_ui->Edit_function->setText(QString::fromStdString(TruthTableString(GeffeFunction())));
    } else if (kind == kFilter) {
        m_ui->SpinEdit_registers->setValue(1);
        if (m_ui->Edit_cells->text().isEmpty())
            m_ui->Edit_cells->setText(QStringLiteral("1, 4, 9"));
        m_ui->Edit_function->setText(QStringLiteral("x1x2 + x3"));
    }
}

TCombiner TForm_combiner::ReadCombiner() const
{
    TCombiner combiner;
    const int kind = m_ui->ComboBox_kind->currentIndex();
    combiner.Kind = kind == kGeffe ? TCombinerKind::Geffe
        : kind == kFilter          ? TCombinerKind::Filter
                                   : TCombinerKind::Function;
    const TRegisterForm form
        = m_ui->ComboBox_form->currentIndex() == 1 ? TRegisterForm::Galois : TRegisterForm::Fibonacci;
    const QTableWidget* table = m_ui->Table_registers;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QString polynomial = table->item(row, 0)->text();
        const TPolynomialReading reading = ReadPolynomial(polynomial.toStdString());
        const std::optional<std::uint32_t> taps
            = reading.Polynomial ? TapsOf(*reading.Polynomial) : std::nullopt;
        if (!taps)
            throw TAppError(tr("Регистр %1: «%2» — не многочлен регистра от 2 до 32 ячеек (x^k + … + 1)")
                                .arg(row + 1)
                                .arg(polynomial));
        const int cells = Degree(*reading.Polynomial);
        const std::optional<std::uint32_t> start = ReadStartValue(table->item(row, 1)->text().toStdString());
        if (!start || *start == 0 || *start > CellMask(cells))
            throw TAppError(tr("Регистр %1: начальное значение — целое число от 1 до %2")
                                .arg(row + 1)
                                .arg(CellMask(cells)));
        combiner.Registers.push_back({ cells, *taps, form, *start });
    }
    const std::string function = m_ui->Edit_function->text().toStdString();
    if (kind == kTruthTable) {
        const std::optional<TBooleanFunction> f = ReadTruthTable(function);
        if (!f)
            throw TAppError(
                tr("Таблица истинности — 2, 4, 8, 16 или 32 цифры 0 и 1, по одной на набор входов"));
        combiner.Function = *f;
    } else if (kind != kGeffe) {
        int inputs = int(combiner.Registers.size());
        if (kind == kFilter) {
            for (const QString& cell : m_ui->Edit_cells->text().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                combiner.FilterCells.push_back(cell.trimmed().toInt(&ok));
                if (!ok)
                    throw TAppError(
                        tr("Ячейки фильтра — номера через запятую: «%1» не номер").arg(cell.trimmed()));
            }
            inputs = int(combiner.FilterCells.size());
        }
        if (inputs < 1 || inputs > kMostFunctionInputs)
            throw TAppError(tr("У функции от 1 до 5 входов, а их %1").arg(inputs));
        const TAnfReading reading = ReadAnf(function, inputs);
        if (!reading.Function)
            throw TAppError(tr("«%1» — не нормальная форма от x1…x%2: одночлены вроде x1x3 через «+»")
                                .arg(m_ui->Edit_function->text())
                                .arg(inputs));
        combiner.Function = *reading.Function;
    }
    switch (FaultOf(combiner)) {
    case TCombinerFault::None:
        break;
    case TCombinerFault::RegisterCount:
        throw TAppError(combiner.Kind == TCombinerKind::Geffe ? tr("Генератору Геффе нужны три регистра")
                : combiner.Kind == TCombinerKind::Filter
                ? tr("Фильтр работает на одном регистре")
                : tr("Функция объединяет от двух до пяти регистров"));
    case TCombinerFault::InputCount:
        throw TAppError(tr("У функции %1 входов, а регистров (или ячеек фильтра) %2")
                            .arg(combiner.Function.Inputs)
                            .arg(combiner.Kind == TCombinerKind::Filter ? combiner.FilterCells.size()
                                                                        : combiner.Registers.size()));
    case TCombinerFault::FilterCell:
        throw TAppError(tr("Ячейки фильтра — от 1 до %1").arg(combiner.Registers[0].Cells));
    }
    return combiner;
}

void TForm_combiner::Button_resetClick()
{
    StopRunning();
    m_running = ReadCombiner();
    m_count = {};
    m_count.Same.assign(m_running.Registers.size(), 0);
    m_keystream.clear();
    ShowCounts();
}

void TForm_combiner::Button_runClick()
{
    if (m_runTimer->isActive()) {
        StopRunning();
        return;
    }
    if (m_count.Bits == 0 || m_running.Registers.empty())
        Button_resetClick();
    m_ui->Button_run->setText(tr("Сто&п"));
    m_runTimer->start();
}

void TForm_combiner::StopRunning()
{
    m_runTimer->stop();
    m_ui->Button_run->setText(tr("&Пуск"));
}

void TForm_combiner::RunSteps(int steps)
{
    if (m_running.Registers.empty())
        Button_resetClick();
    for (int i = 0; i < steps; ++i) {
        const TCombinedStep step = Step(m_running);
        m_count.Add(step);
        if (m_keystream.size() < kMostKeptBits)
            m_keystream.push_back(step.Keystream);
    }
    ShowCounts();
}

void TForm_combiner::ShowCounts()
{
    QString text;
    const std::size_t first = m_keystream.size() > kShownBits ? m_keystream.size() - kShownBits : 0;
    for (std::size_t i = first; i < m_keystream.size(); ++i)
        text += QLatin1Char(m_keystream[i] ? '1' : '0');
    SetMemoText(m_ui->Memo_keystream, text);
    const double ones = m_count.Bits == 0 ? 0 : double(m_count.Ones) / double(m_count.Bits);
    m_ui->Label_bias->setText(tr("Битов гаммы: %1, единиц %2 (%3); смещение от 1/2: %4.")
                                  .arg(m_count.Bits)
                                  .arg(m_count.Ones)
                                  .arg(ones, 0, 'f', 4)
                                  .arg(ones - 0.5, 0, 'f', 4));
    const TBooleanFunction f = CombiningFunction(m_running);
    QTableWidget* table = m_ui->Table_agreement;
    table->setRowCount(int(m_running.Registers.size()));
    for (std::size_t j = 0; j < m_running.Registers.size(); ++j) {
        const bool filter = m_running.Kind == TCombinerKind::Filter;
        const QStringList cells { QString::number(j + 1), QString::number(m_count.Same[j]),
            QString::number(m_count.Share(j), 'f', 4),
            filter ? QStringLiteral("—") : QString::number(::Agreement(f, int(j) + 1), 'f', 3) };
        for (int column = 0; column < cells.size(); ++column) {
            QTableWidgetItem* item = table->item(int(j), column);
            if (!item)
                table->setItem(int(j), column, item = new QTableWidgetItem);
            item->setText(cells[column]);
        }
    }
}

void TForm_combiner::Button_to_complexityClick()
{
    if (m_keystream.empty())
        throw TAppError(tr("Гаммы ещё нет: нажмите «Пуск»"));
    HandToComplexity(*this, m_workbench.Registry, m_keystream, TProfileSeries::Combiner);
}

void TForm_combiner::Button_to_attackClick()
{
    if (m_keystream.empty())
        throw TAppError(tr("Гаммы ещё нет: нажмите «Пуск»"));
    const std::size_t count = std::min<std::size_t>(m_keystream.size(), 2000);
    AttackTab().SetBits({ m_keystream.begin(), m_keystream.begin() + std::ptrdiff_t(count) });
    m_ui->PageControl->setCurrentWidget(m_ui->TabSheet_attack);
}
