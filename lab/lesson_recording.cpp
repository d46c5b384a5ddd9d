/*
 * Runs one recording at a time, started and stopped by a checkable action. A non-null m_writer is
 * the only sign that a recording runs, and ShowState derives both the action and the status label
 * from it. The link feeds the writer as a tap, while a timer reads the writer's counters and
 * notices a failed write.
 */
#include "lab/lesson_recording.h"

#include "common/error_report.h"
#include "lab/file_choice.h"
#include "net/capture_writer.h"
#include "net/netlink.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <algorithm>
#include <climits>

namespace {

// The count is read at the screen's refresh, not per datagram.
constexpr int kPollMs = 16;

} // namespace

TLessonRecording::TLessonRecording(QMainWindow& window, TNetLink& link)
    : QObject(&window)
    , m_window(window)
    , m_link(link)
{
    ARecord = new QAction(tr("Запись урока…"), this);
    ARecord->setObjectName(QStringLiteral("ARecordLesson"));
    ARecord->setCheckable(true);
    // triggered comes from the user's click and not from setChecked, so ShowState can set the
    // check mark without calling Toggle again.
    connect(ARecord, &QAction::triggered, this, [this] { Guarded([this] { Toggle(); }); });

    m_status = new QLabel(&m_window);
    m_status->setObjectName(QStringLiteral("RecordingStatus"));
    m_window.statusBar()->addPermanentWidget(m_status);
    m_status->hide();

    connect(&m_poll, &QTimer::timeout, this, &TLessonRecording::Poll);
}

TLessonRecording::~TLessonRecording()
{
    Stop();
}

QString TLessonRecording::ProposedFileName(const QDateTime& time)
{
    return tr("урок-%1.pcap").arg(time.toString(QStringLiteral("yyyy-MM-dd-HHmm")));
}

void TLessonRecording::Toggle()
{
    if (Recording()) {
        Stop();
        return;
    }
    ShowState(); // the action stays unchecked while the user chooses
    const QString proposed = QDir::current().filePath(ProposedFileName(QDateTime::currentDateTime()));
    const QString path
        = ChooseFileToSave(&m_window, tr("Запись урока"), proposed, tr("Записи pcap (*.pcap);;Все файлы (*)"),
            tr("Записывать и отклонённые (не больше 10 000)"), &m_keepRefused);
    if (!path.isEmpty())
        Start(path, m_keepRefused);
}

void TLessonRecording::Start(const QString& path, bool keepRefused)
{
    Stop();
    // If the writer's constructor throws, m_writer is still null after Stop, so no tap or timer is
    // left behind.
    m_writer = std::make_shared<TCaptureWriter>(path, keepRefused ? TCaptureWriter::kRefusedSample : 0);
    m_link.AddTap(m_writer);
    m_poll.start(kPollMs);
    ShowState();
}

void TLessonRecording::Stop()
{
    if (!m_writer)
        return;
    m_poll.stop();
    // The tap comes off before Close, so the link no longer holds a writer that is being closed.
    m_link.RemoveTap(m_writer.get());
    m_writer->Close();
    m_writer.reset();
    ShowState();
}

QString TLessonRecording::StatusText() const
{
    if (!m_writer)
        return {};
    const QString text = tr("Запись: %1 (%n датаграмм)", nullptr, int(m_writer->Written()))
                             .arg(QFileInfo(m_writer->Path()).fileName());
    if (m_writer->Refused() == 0)
        return text;
    // The plural form takes an int, so a larger count is shown as INT_MAX.
    return text + tr(", отклонено %n", nullptr, int(std::min<std::uint64_t>(m_writer->Refused(), INT_MAX)));
}

void TLessonRecording::Poll()
{
    if (m_writer && m_writer->Failed()) {
        // The text is copied first because Stop releases the writer. Stop also ends the polling,
        // so one failure is reported once.
        const QString failure = m_writer->Failure();
        Stop();
        ReportError(tr("Запись урока остановлена. %1").arg(failure));
        return;
    }
    ShowState();
}

void TLessonRecording::ShowState()
{
    ARecord->setChecked(Recording());
    ARecord->setText(Recording() ? tr("Остановить запись") : tr("Запись урока…"));
    m_status->setText(StatusText());
    m_status->setVisible(Recording());
}
