#include "lab/correlation_tab.h"

#include "common/app_error.h"
#include "common/error_report.h"
#include "core/hex_reader.h"
#include "lab/keystream_text.h"
#include "lab/log_cipher.h"
#include "windows/accessibility.h"
#include "windows/memo.h"

#include "ui_correlation_tab.h"

#include <QHeaderView>
#include <QTimer>
#include <cmath>
#include <random>

struct TCorrelationTab::TJob {
    TAttackProgress Progress;
    double Total = 1;
    std::atomic<bool> Finished { false };
    TCombiner Combiner;
    // An attack on Bits, or the share of successes at each N of Points.
    bool Success = false;
    std::vector<std::uint8_t> Bits;
    std::vector<std::size_t> Points;
    int Runs = 0;
    std::uint32_t Seed = 0;
    // Written by the worker before Finished.
    TAttackResult Attack;
    std::vector<TSuccessCount> Counts;
};

namespace {

QString Power(double value)
{
    return value < 1e7 ? QString::number(std::llround(value)) : QString::number(value, 'e', 2);
}

} // namespace

TCorrelationTab::TCorrelationTab(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::TCorrelationContent>())
{
    m_ui->setupUi(this);
    for (auto [label, field] : { std::pair<QLabel*, QWidget*> { m_ui->Label_bits_count, m_ui->SpinEdit_bits },
             { m_ui->Label_bits, m_ui->Memo_bits }, { m_ui->Label_runs, m_ui->SpinEdit_runs },
             { m_ui->Label_most_bits, m_ui->SpinEdit_most_bits } })
        NameByLabel(label, field);
    m_ui->ProgressBar->setAccessibleName(tr("Ход атаки"));
    m_ui->Table_result->setAccessibleName(tr("Найденные начальные значения"));
    m_ui->Table_candidates->setAccessibleName(tr("Лучшие кандидаты по совпадениям"));
    m_ui->Plot_success->SetName(tr("Доля успехов атаки в зависимости от N"));
    for (QTableWidget* table : { m_ui->Table_result, m_ui->Table_candidates }) {
        table->verticalHeader()->setVisible(false);
        table->verticalHeader()->setDefaultSectionSize(20);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    }
    m_ui->Table_result->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    m_poll = new QTimer(this);
    m_poll->setInterval(16);
    connect(m_poll, &QTimer::timeout, this, [this] { Guarded([this] { Poll(); }); });
    connect(m_ui->Button_generate, &QPushButton::clicked, this,
        [this] { Guarded([this] { Button_generateClick(); }); });
    connect(m_ui->Button_from_log, &QPushButton::clicked, this,
        [this] { Guarded([this] { Button_from_logClick(); }); });
    connect(m_ui->Button_attack, &QPushButton::clicked, this,
        [this] { Guarded([this] { Button_attackClick(); }); });
    connect(m_ui->Button_cancel, &QPushButton::clicked, this,
        [this] { Guarded([this] { Button_cancelClick(); }); });
    connect(m_ui->Button_success, &QPushButton::clicked, this,
        [this] { Guarded([this] { Button_successClick(); }); });
}

// A window closed mid-attack stops it and waits for the worker's next check.
TCorrelationTab::~TCorrelationTab()
{
    if (m_job)
        m_job->Progress.Cancel = true;
    if (m_worker.joinable())
        m_worker.join();
}

void TCorrelationTab::Attach(const TWindowRegistry& registry, std::function<TCombiner()> combiner)
{
    m_registry = &registry;
    m_combiner = std::move(combiner);
}

void TCorrelationTab::SetBits(const std::vector<std::uint8_t>& bits)
{
    QString text;
    text.reserve(qsizetype(bits.size() + bits.size() / 8));
    for (std::size_t i = 0; i < bits.size(); ++i) {
        if (i > 0 && i % 8 == 0)
            text += QLatin1Char(' ');
        text += QLatin1Char(bits[i] ? '1' : '0');
    }
    SetMemoText(m_ui->Memo_bits, text);
    m_ui->SpinEdit_bits->setValue(int(bits.size()));
}

std::vector<std::uint8_t> TCorrelationTab::Bits() const
{
    const std::vector<std::uint8_t> bits = KeystreamBitsOfText(m_ui->Memo_bits->toPlainText());
    if (bits.empty())
        throw TAppError(tr("Нет битов гаммы: впишите их, возьмите из генератора или из лога"));
    return bits;
}

void TCorrelationTab::Button_generateClick()
{
    SetBits(Keystream(m_combiner(), std::size_t(m_ui->SpinEdit_bits->value())));
}

void TCorrelationTab::Button_from_logClick()
{
    const TLoggedCipher logged = ScremblerOutputLogText(*m_registry);
    const THexReadResult read = ReadHexBytes(logged.Text.toStdString());
    if (read.Error)
        throw TAppError(tr("В логе не байт: «%1»").arg(QString::fromStdString(read.Error->Token)));
    // As the bits went on the wire: every byte from its lowest bit.
    std::vector<std::uint8_t> bits;
    for (const char byte : read.Bytes)
        for (int i = 0; i < 8; ++i)
            bits.push_back(std::uint8_t((std::uint8_t(byte) >> i) & 1u));
    SetBits(bits);
}

void TCorrelationTab::ShowCost(const TCombiner& combiner)
{
    const TAttackCost cost = CostOf(combiner);
    const TAttackPlan plan = PlanOf(combiner);
    QStringList terms;
    for (const int j : plan.Ranked)
        terms << QStringLiteral("2^%1").arg(combiner.Registers[std::size_t(j)].Cells);
    if (!plan.Rest.empty()) {
        int cells = 0;
        for (const int j : plan.Rest)
            cells += combiner.Registers[std::size_t(j)].Cells;
        terms << QStringLiteral("2^%1").arg(cells);
    }
    m_ui->Label_cost->setText(
        tr("Перебор всего ключа: 2^%1 ≈ %2 проб. Атака: %3 = %4 проб — в %5 раз меньше.")
            .arg(cost.WholeKeyLog2)
            .arg(Power(std::ldexp(1.0, cost.WholeKeyLog2)))
            .arg(terms.join(QStringLiteral(" + ")))
            .arg(Power(cost.Attack))
            .arg(Power(std::ldexp(1.0, cost.WholeKeyLog2) / cost.Attack)));
}

void TCorrelationTab::Button_attackClick()
{
    if (Running())
        return;
    auto job = std::make_shared<TJob>();
    job->Combiner = m_combiner();
    job->Bits = Bits();
    ShowCost(job->Combiner);
    job->Total = CostOf(job->Combiner).Attack;
    if (job->Total > kMostTrials)
        throw TAppError(tr("Атаке нужно %1 проб — больше, чем успеть на уроке: уменьшите регистры")
                            .arg(Power(job->Total)));
    Start(job);
}

void TCorrelationTab::Button_successClick()
{
    if (Running())
        return;
    auto job = std::make_shared<TJob>();
    job->Combiner = m_combiner();
    job->Success = true;
    job->Runs = m_ui->SpinEdit_runs->value();
    job->Seed = std::random_device {}();
    const auto most = std::size_t(m_ui->SpinEdit_most_bits->value());
    for (int i = 1; i <= kSuccessPoints; ++i)
        job->Points.push_back(std::max<std::size_t>(1, most * std::size_t(i) / kSuccessPoints));
    ShowCost(job->Combiner);
    job->Total = CostOf(job->Combiner).Attack * job->Runs * kSuccessPoints;
    if (job->Total > kMostTrials)
        throw TAppError(
            tr("Для графика нужно %1 проб — больше, чем успеть на уроке: уменьшите регистры или число "
               "попыток")
                .arg(Power(job->Total)));
    Start(job);
}

void TCorrelationTab::Start(std::shared_ptr<TJob> job)
{
    m_job = job;
    m_ui->Label_result->setText(tr("Идёт…"));
    SetRunning(true);
    m_worker = std::thread([job] {
        if (job->Success) {
            for (const std::size_t n : job->Points) {
                job->Counts.push_back(
                    SuccessRate(job->Combiner, n, job->Runs, job->Seed + std::uint32_t(n), &job->Progress));
                if (job->Progress.Cancel)
                    break;
            }
        } else {
            job->Attack = CorrelationAttack(job->Combiner, job->Bits, &job->Progress);
        }
        job->Finished = true;
    });
    m_poll->start();
}

void TCorrelationTab::Button_cancelClick()
{
    if (m_job)
        m_job->Progress.Cancel = true;
}

void TCorrelationTab::SetRunning(bool running)
{
    m_ui->Button_attack->setEnabled(!running);
    m_ui->Button_success->setEnabled(!running);
    m_ui->Button_cancel->setEnabled(running);
    m_ui->ProgressBar->setValue(running ? 0 : m_ui->ProgressBar->value());
}

void TCorrelationTab::Poll()
{
    if (!m_job)
        return;
    const double done = double(m_job->Progress.Done.load(std::memory_order_relaxed));
    m_ui->ProgressBar->setValue(int(std::min(100.0, 100.0 * done / std::max(1.0, m_job->Total))));
    if (!m_job->Finished)
        return;
    m_worker.join();
    m_poll->stop();
    const std::shared_ptr<TJob> job = std::move(m_job);
    SetRunning(false);
    if (job->Success)
        ShowSuccess(*job);
    else
        ShowAttack(*job);
}

void TCorrelationTab::ShowAttack(const TJob& job)
{
    m_result = job.Attack;
    const TAttackResult& result = job.Attack;
    const std::size_t n = job.Bits.size();
    if (result.Cancelled) {
        m_ui->Label_result->setText(tr("Атака отменена."));
        return;
    }
    m_ui->ProgressBar->setValue(100);
    const TAttackPlan plan = PlanOf(job.Combiner);
    m_ui->Table_result->setRowCount(int(job.Combiner.Registers.size()));
    for (std::size_t j = 0; j < job.Combiner.Registers.size(); ++j) {
        const bool ranked = std::find(plan.Ranked.begin(), plan.Ranked.end(), int(j)) != plan.Ranked.end();
        std::size_t agreement = 0;
        for (const TRegisterRanking& ranking : result.Rankings)
            if (ranking.Register == int(j) && !ranking.Best.empty())
                agreement = ranking.Best.front().Agreement;
        const QStringList cells { QString::number(j + 1), QString::number(plan.Expected[j], 'f', 3),
            ranked ? tr("шаг 1: по совпадениям") : tr("шаг 2: вместе с остальными"),
            QString::number(result.Starts[j]),
            ranked ? QStringLiteral("%1 (%2)").arg(agreement).arg(double(agreement) / double(n), 0, 'f', 3)
                   : QString() };
        for (int column = 0; column < cells.size(); ++column)
            m_ui->Table_result->setItem(int(j), column, new QTableWidgetItem(cells[column]));
    }
    int rows = 0;
    for (const TRegisterRanking& ranking : result.Rankings)
        rows += int(ranking.Best.size());
    m_ui->Table_candidates->setRowCount(rows);
    int row = 0;
    for (const TRegisterRanking& ranking : result.Rankings)
        for (std::size_t place = 0; place < ranking.Best.size(); ++place, ++row) {
            const TCandidate& c = ranking.Best[place];
            const QStringList cells { QString::number(ranking.Register + 1), QString::number(place + 1),
                QString::number(c.Start),
                QStringLiteral("%1 (%2)").arg(c.Agreement).arg(double(c.Agreement) / double(n), 0, 'f', 3) };
            for (int column = 0; column < cells.size(); ++column)
                m_ui->Table_candidates->setItem(row, column, new QTableWidgetItem(cells[column]));
        }
    m_ui->Label_result->setText(result.Complete
            ? tr("Найдены все начальные значения: регистры с них дают все %1 битов гаммы.").arg(n)
            : tr("Лучшие найденные начальные значения дают %1 битов из %2: битов мало или в гамме ошибки — "
                 "возьмите больше битов.")
                  .arg(result.Agreement)
                  .arg(n));
}

void TCorrelationTab::ShowSuccess(const TJob& job)
{
    TPlotSeries series { tr("доля успехов"), QColor(200, 60, 40), {}, false, false };
    for (std::size_t i = 0; i < job.Counts.size(); ++i)
        if (job.Counts[i].Runs > 0)
            series.Points.emplace_back(
                double(job.Points[i]), double(job.Counts[i].Successes) / job.Counts[i].Runs);
    m_ui->Plot_success->SetPlot({ tr("N, битов"), tr("успехов"), { std::move(series) }, 0, 1 });
    m_ui->ProgressBar->setValue(job.Progress.Cancel ? m_ui->ProgressBar->value() : 100);
    m_ui->Label_result->setText(job.Progress.Cancel ? tr("График прерван: показаны готовые точки.")
                                                    : tr("По %n попыткам на точку.", nullptr, job.Runs));
}
