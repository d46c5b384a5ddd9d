#pragma once

#include "core/correlation_attack.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QTimer;
struct TWindowRegistry;
namespace Ui {
class TCorrelationContent;
}

// The correlation attack step by step on the combiner of the window's
// "Генератор" tab (taps known, starts not): N keystream bits typed, taken
// from the generator or from the scrambler's output log, then each
// correlated register found alone by ranking its starts and the rest
// together; the cost beside the whole key's; and the share of successes
// against N over many runs. The attack runs on a thread of its own, the
// progress bar and "Отмена" polled once a frame.
class TCorrelationTab final : public QWidget {
    Q_OBJECT

public:
    // The most trials an attack is started for (some minutes on one core).
    static constexpr double kMostTrials = 1ull << 31;
    static constexpr int kSuccessPoints = 10;

    explicit TCorrelationTab(QWidget* parent = nullptr);
    ~TCorrelationTab() override;

    // combiner gives the generator tab's combiner; throws TAppError when it
    // cannot be read.
    void Attach(const TWindowRegistry& registry, std::function<TCombiner()> combiner);
    void SetBits(const std::vector<std::uint8_t>& bits);
    // The bits of the field; anything but 0, 1 and blanks is refused.
    std::vector<std::uint8_t> Bits() const;

    void Button_generateClick();
    void Button_from_logClick();
    void Button_attackClick();
    void Button_cancelClick();
    void Button_successClick();
    bool Running() const { return m_worker.joinable(); }
    // The latest attack's result, once shown.
    const TAttackResult& Result() const { return m_result; }

    Ui::TCorrelationContent& Form() { return *m_ui; }

private:
    struct TJob;
    void Start(std::shared_ptr<TJob> job);
    void Poll();
    void ShowCost(const TCombiner& combiner);
    void ShowAttack(const TJob& job);
    void ShowSuccess(const TJob& job);
    void SetRunning(bool running);

    std::unique_ptr<Ui::TCorrelationContent> m_ui;
    const TWindowRegistry* m_registry = nullptr;
    std::function<TCombiner()> m_combiner;
    std::shared_ptr<TJob> m_job;
    std::thread m_worker;
    QTimer* m_poll = nullptr;
    TAttackResult m_result;
};
