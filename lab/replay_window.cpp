#include "lab/replay_window.h"

#include "common/error_report.h"
#include "lab/class_window.h"
#include "lab/file_choice.h"
#include "lab/flow_table_model.h"
#include "net/capture_load.h"
#include "net/capture_replay.h"
#include "net/datagram_format.h"
#include "windows/descrembler.h"
#include "windows/workbench.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

// How often the reading's progress is shown: a bar needs no more.
constexpr int kLoadProgressMs = 50;

} // namespace

TForm_replay::TForm_replay(QWidget* parent, TWorkbench& workbench, const QString& path)
    : QDialog(parent)
    , m_workbench(workbench)
    , m_path(path)
{
    setObjectName(QStringLiteral("Form_replay"));
    setAttribute(Qt::WA_DeleteOnClose);
    SetUpControls(path);
    m_load = std::make_unique<TCaptureLoad>(path);
    connect(m_load.get(), &TCaptureLoad::Finished, this, [this] { LoadFinished(); });
    m_loadTimer = new QTimer(this);
    connect(m_loadTimer, &QTimer::timeout, this, [this] { ShowLoadProgress(); });
    m_loadTimer->start(kLoadProgressMs);
    ShowProgress();
}

TForm_replay::~TForm_replay() = default;

void TForm_replay::SetUpControls(const QString& path)
{
    setupUi(this);
    setWindowTitle(tr("Воспроизведение: %1").arg(QFileInfo(path).fileName()));
    Table_flows->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    connect(Button_cancel, &QPushButton::clicked, this, [this] { close(); });
    connect(Button_play, &QPushButton::clicked, this, [this] { Guarded([this] { Play(); }); });
    connect(Button_stop, &QPushButton::clicked, this, [this] { StopReplay(); });
}

void TForm_replay::ShowLoadProgress()
{
    const std::uint64_t total = m_load->FileBytes();
    // The bar counts in thousandths: 3 MB read of 12 MB gives 250. Multiplying before dividing
    // keeps the integer result from staying 0 until the end, and a total of 0 must not reach the
    // division.
    ProgressBar_load->setValue(
        total == 0 ? 0 : static_cast<int>(std::min<std::uint64_t>(1000, m_load->BytesRead() * 1000 / total)));
}

void TForm_replay::LoadFinished()
{
    // The timer stops before anything else, because its handler uses m_load, which is released
    // below.
    m_loadTimer->stop();
    if (const auto& error = m_load->Error()) {
        // The text is copied out first: it belongs to m_load, which goes away with the window
        // being closed.
        const QString text = *error;
        close();
        ReportError(text);
        return;
    }
    // The flows are taken over before the loader is released; from here on m_capture holds the
    // recording.
    m_capture = m_load->Flows();
    m_load.reset();
    // A load that ends with neither an error nor flows closes the window without a message.
    if (!m_capture) {
        close();
        return;
    }
    ProgressBar_load->hide();
    Button_cancel->hide();
    m_model = new TFlowTableModel(m_capture, this);
    Table_flows->setModel(m_model);
    if (m_model->rowCount() > 0)
        Table_flows->setCurrentIndex(m_model->index(0, 0));
    // Ticking a flow changes the model's data, and Play may be enabled only while at least one
    // flow is chosen.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { ShowProgress(); });
    if (m_capture->Cut) {
        Label_cut->setText(
            tr("Файл записи обрезан: его последняя запись неполная. Воспроизводятся полные записи (%1).")
                .arg(m_capture->Records));
        Label_cut->show();
    }
    ShowProgress();
}

std::vector<char> TForm_replay::ChosenFlows() const
{
    // Until the load has finished there is no model, and the result is empty.
    return m_model ? m_model->Chosen() : std::vector<char>();
}

void TForm_replay::ChooseFlows(const std::vector<char>& chosen)
{
    // A choice made before the load has finished is ignored, not remembered.
    if (m_model)
        m_model->SetChosen(chosen);
}

void TForm_replay::ResetDescrembler()
{
    if (TForm_descrembler* descrembler = m_workbench.Registry.Form_descrembler)
        descrembler->ResetRegister();
}

void TForm_replay::Play()
{
    if (!m_capture)
        return;
    const TReplayPace pace = ComboBox_pace->currentIndex() == 0 ? TReplayPace::Recorded
        : ComboBox_pace->currentIndex() == 1                    ? TReplayPace::Tenfold
                                                                : TReplayPace::NoPauses;
    m_replay = std::make_unique<TCaptureReplay>(m_workbench.Link, m_capture, m_model->Chosen(), pace);
    if (CheckBox_from_byte_start->isChecked())
        m_replay->SetBeforeFirst([this] { ResetDescrembler(); });
    m_lessons.clear();
    if (m_class)
        m_class->Button_clearClick();
    m_replay->SetDivert([this](std::string_view datagram, TEndpoint from, std::int64_t timeUs) {
        return Divert(datagram, from, timeUs);
    });
    connect(m_replay.get(), &TCaptureReplay::Progress, this, &TForm_replay::ShowProgress);
    connect(m_replay.get(), &TCaptureReplay::Finished, this, &TForm_replay::ShowProgress);
    m_replay->Start();
    ShowProgress();
}

TForm_class* TForm_replay::RecordedClass() const
{
    return m_class;
}

// Lessons go on to the practicum as any datagram; results only to the
// recording's own "Класс", which grades them by the lessons replayed.
bool TForm_replay::Divert(std::string_view datagram, TEndpoint from, std::int64_t timeUs)
{
    if (const auto lesson = LessonOf(datagram)) {
        m_lessons.emplace_back(lesson->Lesson);
        if (m_class)
            m_class->TakeRecordedLesson(lesson->Lesson);
        return false;
    }
    const auto result = ResultOf(datagram);
    if (!result)
        return datagram.starts_with('r');
    if (!m_class) {
        m_class = new TForm_class(m_workbench, m_path);
        auto* area = qobject_cast<QMdiArea*>(parentWidget());
        if (!area && parentWidget())
            area = parentWidget()->findChild<QMdiArea*>();
        if (area)
            area->addSubWindow(m_class);
        for (const std::string& lesson : m_lessons)
            m_class->TakeRecordedLesson(lesson);
        m_class->show();
    }
    m_class->TakeRecorded(from, *result, QDateTime::fromMSecsSinceEpoch(timeUs / 1000));
    return true;
}

void TForm_replay::StopReplay()
{
    // The stopped replay is kept, so the label goes on showing how far it got.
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
    const bool anyChosen = m_model && m_model->ChosenCount() > 0;
    // Play and Stop are never enabled together, and the flows, the pace and the check box are
    // locked while a replay runs, so the screen keeps showing what was started.
    Button_play->setEnabled(Loaded() && !playing && anyChosen);
    Button_stop->setEnabled(playing);
    Table_flows->setEnabled(Loaded() && !playing);
    ComboBox_pace->setEnabled(!playing);
    CheckBox_from_byte_start->setEnabled(!playing);
    // The stages are tested from the earliest on: the capture is read only once loaded, and the
    // counts only once a replay exists.
    if (!Loaded()) {
        Label_progress->setText(tr("Чтение записи…"));
        return;
    }
    if (!m_replay) {
        Label_progress->setText(
            m_capture->Flows().empty() ? tr("В записи нет датаграмм UDP.") : tr("Выберите потоки и темп."));
        return;
    }
    Label_progress->setText(tr("Воспроизведено: %1 из %2").arg(m_replay->Replayed()).arg(m_replay->Total()));
}

TLessonReplay::TLessonReplay(QWidget& window, TWorkbench& workbench)
    : QObject(&window)
    , m_window(window)
    , m_workbench(workbench)
{
    AReplay = new QAction(tr("Воспроизвести запись…"), this);
    AReplay->setObjectName(QStringLiteral("AReplayLesson"));
    connect(AReplay, &QAction::triggered, this, [this] { Guarded([this] { Choose(); }); });
}

TLessonReplay::~TLessonReplay()
{
    // The replay window is a child of the main window, not of this object, so it has to be deleted
    // here. Deleting a null pointer does nothing when none is open.
    delete m_form.data();
}

void TLessonReplay::Choose()
{
    const QString path = ChooseFileToOpen(&m_window, tr("Воспроизвести запись"), QDir::currentPath(),
        tr("Записи (*.pcap *.pcapng *.cap);;Все файлы (*)"));
    // An empty path means the file dialog was cancelled; the replay window already open then
    // stays.
    if (!path.isEmpty())
        Open(path);
}

TForm_replay* TLessonReplay::Open(const QString& path)
{
    // One replay window at a time: a new file replaces the old one.
    delete m_form.data();
    // The path is not checked here: a file that cannot be read is reported later by LoadFinished,
    // which closes the window. The pointer returned is therefore good only while that window is
    // open.
    m_form = new TForm_replay(&m_window, m_workbench, path);
    m_form->show();
    Q_EMIT Opened(m_form);
    return m_form;
}
