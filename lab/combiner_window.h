#pragma once

#include "core/combiner.h"

#include <QMdiSubWindow>
#include <memory>
#include <vector>

class QTimer;
class TCorrelationTab;
struct TWorkbench;
namespace Ui {
class TCombinerContent;
}

// "Комбинатор": two to five registers combined by the Geffe generator or a
// Boolean function given as a truth table or an algebraic normal form, or
// one register's cells through a filter function; the keystream and its
// bias, and each register's agreement with it counted live while it runs.
// The second tab breaks it (TCorrelationTab).
class TForm_combiner final : public QMdiSubWindow {
    Q_OBJECT

public:
    // The steps one screen frame runs, and the keystream kept for the hand-overs.
    static constexpr int kStepsPerFrame = 200;
    static constexpr std::size_t kMostKeptBits = 100000;
    static constexpr int kShownBits = 512;
    static constexpr int kOpenWidth = 1000;
    static constexpr int kFrameHeight = 40;

    explicit TForm_combiner(TWorkbench& workbench, QWidget* parent = nullptr);
    ~TForm_combiner() override;

    // The combiner the controls describe, from the start values of the
    // table; throws TAppError naming what cannot be read.
    TCombiner ReadCombiner() const;
    const std::vector<std::uint8_t>& KeystreamBits() const { return m_keystream; }
    const TAgreementCount& Agreement() const { return m_count; }

    void Button_runClick();
    void Button_resetClick();
    void Button_to_complexityClick();
    void Button_to_attackClick();
    // Runs steps at once, as that many frames of running would.
    void RunSteps(int steps);

    Ui::TCombinerContent& Form() { return *m_ui; }
    TCorrelationTab& AttackTab();

protected:
    // A closing window empties its registry slot at once.
    void closeEvent(QCloseEvent* event) override;

private:
    void RegistersChanged();
    void KindChanged();
    void ShowCounts();
    void StopRunning();

    TWorkbench& m_workbench;
    std::unique_ptr<Ui::TCombinerContent> m_ui;
    TCombiner m_running;
    TAgreementCount m_count;
    std::vector<std::uint8_t> m_keystream;
    QTimer* m_runTimer = nullptr;
};
