#pragma once

#include "lab/class_roll.h"
#include "net/datagram_receivers.h"
#include "net/refusal_tally.h"
#include "ui_class_window.h"

#include <QMdiSubWindow>

class QTimer;
struct TWorkbench;

// The teacher's "Класс": every student heard from (name, address, tasks
// solved, points, last heard) as results arrive, sorted by whichever
// column the teacher clicks, saved as CSV. A name heard from two
// addresses shows as a conflict on both rows.
class TForm_class final : public QMdiSubWindow, public TResultReceiver, public Ui::TClassWindowClient {
    Q_OBJECT

public:
    explicit TForm_class(TWorkbench& workbench, QWidget* parent = nullptr);
    ~TForm_class() override;

    const TClassRoll& Roll() const { return m_roll; }
    // The table as CSV (UTF-8), header first, in the order shown.
    std::string TableCsv() const;
    void SaveCsv(const QString& path);

    void ReceiveResult(TEndpoint from, const TResultReport& result) override;

    // Handlers.
    void Button_saveClick();
    void Button_clearClick();

    enum TColumn { ColName, ColAddress, ColSolved, ColPoints, ColChecks, ColLastHeard, ColNote, ColumnCount };

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowRefusals();
    // Results may come by thousands a second: the table is drawn at most
    // once per frame.
    void ShowFrame();

    TWorkbench& m_workbench;
    // Results come here from the window's start to its close.
    TDatagramReceivers::TRegistration m_receiving;
    TClassRoll m_roll;
    std::uint64_t m_results = 0;
    QTimer* m_frame = nullptr;
    // The link's refusals, looked at once a second: a flood is said here.
    QTimer* m_refusals = nullptr;
    TRecentRefusals m_recentRefusals;
    bool m_opened = false;
};
