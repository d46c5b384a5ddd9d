#include "lab/replay_window.h"

#include "common/error_report.h"
#include "lab/file_choice.h"
#include "net/capture_replay.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TForm_replay::TForm_replay(
    QWidget* parent, TNetLink& link, const QString& path, std::vector<TCaptureFlow> flows)
    : QDialog(parent)
    , m_link(link)
    , m_flows(std::move(flows))
{
    setObjectName(QStringLiteral("Form_replay"));
    setAttribute(Qt::WA_DeleteOnClose);
    CreateControls(path);
    FillFlows();
    ShowProgress();
}

TForm_replay::~TForm_replay() = default;

void TForm_replay::CreateControls(const QString& path)
{
    setWindowTitle(tr("Воспроизведение: %1").arg(QFileInfo(path).fileName()));
    resize(560, 300);
    auto* layout = new QVBoxLayout(this);
    FlowGrid = new QTableWidget(0, 5, this);
    FlowGrid->setHorizontalHeaderLabels({ tr("Откуда"), tr("Куда"), tr("Датаграмм"), tr("Биты"), tr("Чат") });
    FlowGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FlowGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FlowGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FlowGrid->verticalHeader()->hide();
    FlowGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(FlowGrid);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Темп:"), this));
    PaceBox = new QComboBox(this);
    PaceBox->addItems({ QStringLiteral("×1"), QStringLiteral("×10"), tr("без пауз") });
    row->addWidget(PaceBox);
    row->addStretch();
    PlayButton = new QPushButton(tr("Воспроизвести"), this);
    row->addWidget(PlayButton);
    StopButton = new QPushButton(tr("Стоп"), this);
    row->addWidget(StopButton);
    layout->addLayout(row);
    ProgressLabel = new QLabel(this);
    layout->addWidget(ProgressLabel);

    connect(PlayButton, &QPushButton::clicked, this, [this] { Guarded([this] { Play(); }); });
    connect(StopButton, &QPushButton::clicked, this, [this] { StopReplay(); });
}

void TForm_replay::FillFlows()
{
    FlowGrid->setRowCount(static_cast<int>(m_flows.size()));
    for (int i = 0; i < FlowGrid->rowCount(); ++i) {
        const TCaptureFlow& flow = m_flows[static_cast<std::size_t>(i)];
        const QStringList cells { EndpointText(flow.From), EndpointText(flow.To),
            QString::number(flow.Datagrams.size()), QString::number(flow.Bits), QString::number(flow.Chats) };
        for (int column = 0; column < cells.size(); ++column)
            FlowGrid->setItem(i, column, new QTableWidgetItem(cells[column]));
    }
    if (!m_flows.empty())
        FlowGrid->selectRow(0);
}

void TForm_replay::Play()
{
    const int row = FlowGrid->currentRow();
    if (row < 0 || row >= static_cast<int>(m_flows.size()))
        return;
    const TReplayPace pace = PaceBox->currentIndex() == 0 ? TReplayPace::Recorded
        : PaceBox->currentIndex() == 1                    ? TReplayPace::Tenfold
                                                          : TReplayPace::NoPauses;
    m_replay
        = std::make_unique<TCaptureReplay>(m_link, m_flows[static_cast<std::size_t>(row)].Datagrams, pace);
    connect(m_replay.get(), &TCaptureReplay::Progress, this, &TForm_replay::ShowProgress);
    connect(m_replay.get(), &TCaptureReplay::Finished, this, &TForm_replay::ShowProgress);
    m_replay->Start();
    ShowProgress();
}

void TForm_replay::StopReplay()
{
    if (m_replay)
        m_replay->Stop();
    ShowProgress();
}

bool TForm_replay::Playing() const
{
    return m_replay && m_replay->Running();
}

void TForm_replay::ShowProgress()
{
    const bool playing = Playing();
    PlayButton->setEnabled(!playing && !m_flows.empty());
    StopButton->setEnabled(playing);
    FlowGrid->setEnabled(!playing);
    PaceBox->setEnabled(!playing);
    if (!m_replay) {
        ProgressLabel->setText(
            m_flows.empty() ? tr("В записи нет датаграмм UDP.") : tr("Выберите поток и темп."));
        return;
    }
    ProgressLabel->setText(tr("Воспроизведено: %1 из %2").arg(m_replay->Replayed()).arg(m_replay->Total()));
}

TLessonReplay::TLessonReplay(QWidget& window, TNetLink& link)
    : QObject(&window)
    , m_window(window)
    , m_link(link)
{
    AReplay = new QAction(tr("Воспроизвести запись…"), this);
    AReplay->setObjectName(QStringLiteral("AReplayLesson"));
    connect(AReplay, &QAction::triggered, this, [this] { Guarded([this] { Choose(); }); });
}

TLessonReplay::~TLessonReplay()
{
    delete m_form.data();
}

void TLessonReplay::Choose()
{
    const QString path = ChooseFileToOpen(&m_window, tr("Воспроизвести запись"), QDir::currentPath(),
        tr("Записи (*.pcap *.pcapng *.cap);;Все файлы (*)"));
    if (!path.isEmpty())
        Open(path);
}

TForm_replay* TLessonReplay::Open(const QString& path)
{
    std::vector<TCaptureFlow> flows = CaptureFlows(ReadCapture(path));
    // One replay window at a time: a new file replaces the old one.
    delete m_form.data();
    m_form = new TForm_replay(&m_window, m_link, path, std::move(flows));
    m_form->show();
    return m_form;
}
