#pragma once

#include "core/lfsr.h"

#include <QMdiSubWindow>
#include <memory>
#include <vector>

class QTimer;
struct TWorkbench;
namespace Ui {
class TRegisterDesignerContent;
}

// "Регистр": a linear register of 2 to 32 cells in either form, its taps
// clicked on the cells or typed as a polynomial; stepped with the lamps
// and, animated, the workbench's 800 ms a step; the period the polynomial
// predicts and the one measured, Golomb's postulates on one period, and
// for up to 8 cells every state on its cycle.
class TForm_register_designer final : public QMdiSubWindow {
    Q_OBJECT

public:
    static constexpr int kMostDiagramCells = 8;
    static constexpr int kAnimationPauseMs = 800;
    // Without animation, the steps one screen frame runs.
    static constexpr int kStepsPerFrame = 1000;
    static constexpr int kShownOutputBits = 1024;
    static constexpr int kOpenWidth = 1000;
    static constexpr int kFrameHeight = 40;
    // The steps "Измерить период" takes at most before it gives up.
    static constexpr std::uint64_t kMostMeasuredSteps = std::uint64_t(1) << 24;

    explicit TForm_register_designer(TWorkbench& workbench, QWidget* parent = nullptr);
    ~TForm_register_designer() override;

    const TLfsr& Register() const { return m_register; }
    const std::vector<std::uint8_t>& Output() const { return m_output; }

    // The register as the controls give it; throws TAppError for a typed
    // text that is no polynomial or start value.
    void Edit_polynomialEntered();
    void Button_loadClick();
    void Button_stepClick();
    void Button_runClick();
    void Button_measureClick();
    void Button_to_complexityClick();

    Ui::TRegisterDesignerContent& Form() { return *m_ui; }

protected:
    // A closing window empties its registry slot at once.
    void closeEvent(QCloseEvent* event) override;

private:
    void ShapeChanged(); // cells, taps or form: everything recomputed
    void ShowFacts();
    void ShowGolomb();
    void ShowStates();
    void ShowRegister();
    void RunTick();
    void StopRunning();

    TWorkbench& m_workbench;
    std::unique_ptr<Ui::TRegisterDesignerContent> m_ui;
    TLfsr m_register;
    std::uint32_t m_start = 1;
    std::uint64_t m_steps = 0;
    std::vector<std::uint8_t> m_output;
    QString m_facts; // what the polynomial says, before any measurement
    QTimer* m_runTimer = nullptr;
};
