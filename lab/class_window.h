#pragma once

#include "core/class_list.h"
#include "lab/class_roll.h"
#include "net/datagram_receivers.h"
#include "net/refusal_tally.h"
#include "ui_class_window.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <optional>

class QTimer;
struct TWorkbench;

// The teacher's "Класс": every student heard from (name, address, tasks
// solved, points, last heard, and the points of each task) as results of
// the lessons this copy sent arrive, sorted by whichever column the
// teacher clicks, saved as CSV or for the school's gradebook. A name heard
// from two addresses shows as a conflict on both rows; a signed result
// under another key than the name's first, or an unsigned one for a name
// that came signed, shows as a row of its own in conflict. With a class list
// loaded, students are shown by name, the absent ones too, and others
// heard are marked as not on the list.
//
// Opened for a replay, it shows the recording's results instead, at their
// recorded times, and takes nothing live.
class TForm_class final : public QMdiSubWindow, public TResultReceiver, public Ui::TClassWindowClient {
    Q_OBJECT

public:
    explicit TForm_class(TWorkbench& workbench, QWidget* parent = nullptr);
    // The results of a recording, which it is given by TakeRecorded.
    TForm_class(TWorkbench& workbench, const QString& recording, QWidget* parent = nullptr);
    ~TForm_class() override;

    const TClassRoll& Roll() const { return m_roll; }
    bool Recorded() const { return m_recorded; }
    // The table as CSV (UTF-8), header first, in the order shown.
    std::string TableCsv() const;
    void SaveCsv(const QString& path);
    // The gradebook's CSV with the separator chosen; the names left out
    // are said below the table.
    void SaveGradebook(const QString& path);
    // Throws TAppError naming the file and the fault.
    void LoadClassList(const QString& path);
    void SetClassList(TClassList list);
    // Draws now what waits for the next frame.
    void ShowNow();

    void ReceiveResult(TEndpoint from, const TResultReport& result) override;
    // A test's answer judged by this copy, for the student at from.
    void TakeJudged(TEndpoint from, const TResultReport& result);
    // A lesson and a result as the recording holds them.
    void TakeRecordedLesson(std::string_view lesson);
    void TakeRecorded(TEndpoint from, const TResultReport& result, const QDateTime& at);

    // Handlers.
    void Button_saveClick();
    void Button_clearClick();
    void Button_gradebookClick();
    void Button_listClick();
    // Takes the selected row's key as its name's own.
    void Button_approveClick();

    // The task columns follow these.
    enum TColumn { ColName, ColAddress, ColKey, ColSolved, ColPoints, ColChecks, ColLastHeard, ColNote, ColumnCount };

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetUp();
    void Take(TEndpoint from, const TResultReport& result, const QDateTime& at,
        TResultOrigin origin = TResultOrigin::Received);
    void TakeGivenLessons();
    // Results may come by thousands a second: the table is drawn at most
    // once per frame.
    void ShowFrame();
    void ShowSoon();
    // The local time, read at most once a frame.
    QDateTime FrameTime();
    void ShowRefusals();

    TWorkbench& m_workbench;
    const bool m_recorded = false;
    // Results come here from the window's start to its close.
    TDatagramReceivers::TRegistration m_receiving;
    TClassRoll m_roll;
    std::optional<TClassList> m_list;
    std::vector<std::string> m_listedNames; // beside its students: the row names (Windows-1251)
    QString m_leftOut; // what the last gradebook save left out
    std::uint64_t m_results = 0;
    QTimer* m_frame = nullptr;
    // The time results are taken at, read at most once a frame.
    QDateTime m_frameTime;
    QElapsedTimer m_frameTimeRead;
    // The link's refusals, looked at once a second while the class is
    // live: a flood is said here.
    QTimer* m_refusals = nullptr;
    TRecentRefusals m_recentRefusals;
    bool m_opened = false;
};
