#pragma once

#include <QTimer>
#include <QWidget>

class QLineEdit;
class QToolButton;

// The value a start-value text stands for: a whole number cropped to
// 0..255; an empty or non-numeric text is 0.
int CropStartValue(const QString& text);

// The start-value field of the scrambler and descrambler windows: a whole
// number from 0 to 255, starting at 0. Only digits, "+" and "-" can be
// typed; after every change the value is cropped and the text rewritten.
// The small buttons and the Up and Down keys add or subtract 1, repeating
// after 400 ms and then every 100 ms while held. Changed is emitted only
// when the value really changes.
class TStartRegEdit final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRepeatDelayMs = 400;
    static constexpr int kRepeatIntervalMs = 100;

    explicit TStartRegEdit(QWidget* parent = nullptr);

    int Value() const { return m_value; }
    void SetValue(int value);
    QString Text() const;

    QLineEdit* Editor() const { return m_editor; }
    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

Q_SIGNALS:
    void Changed(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CheckText();
    void BeginStep(int delta);
    void EndStep();
    void Step();

    QLineEdit* m_editor;
    QToolButton* m_up;
    QToolButton* m_down;
    QTimer m_repeat;
    int m_repeatDelta = 0;
    int m_value = 0;
};
