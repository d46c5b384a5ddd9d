#pragma once

#include <QWidget>

// The indicator lamp laid over a circuit picture: a 17 × 17 circle, lime
// when lit and silver when not, painted from two pictures drawn once. It
// starts unlit.
class TLamp final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSize = 17;
    static const QColor kLit;
    static const QColor kUnlit;

    explicit TLamp(QWidget* parent = nullptr);

    bool Status() const { return m_status; }
    void SetStatus(bool status);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_status = false;
};
