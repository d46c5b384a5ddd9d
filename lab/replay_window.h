#pragma once

#include "net/capture_flows.h"

#include <QDialog>
#include <QPointer>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TCaptureReplay;
class TNetLink;

// The flows of one capture file; the chosen one is replayed into this copy
// as if received, at the chosen pace, until its end or "Стоп".
class TForm_replay final : public QDialog {
    Q_OBJECT

public:
    TForm_replay(QWidget* parent, TNetLink& link, const QString& path, std::vector<TCaptureFlow> flows);
    ~TForm_replay() override;

    void Play();
    void StopReplay();
    bool Playing() const;

    QTableWidget* FlowGrid = nullptr;
    QComboBox* PaceBox = nullptr;
    QPushButton* PlayButton = nullptr;
    QPushButton* StopButton = nullptr;
    QLabel* ProgressLabel = nullptr;

private:
    void CreateControls(const QString& path);
    void FillFlows();
    void ShowProgress();

    TNetLink& m_link;
    std::vector<TCaptureFlow> m_flows;
    std::unique_ptr<TCaptureReplay> m_replay;
};

// "Воспроизвести запись…": asks for a capture file, reads it whole and
// opens its replay window.
class TLessonReplay final : public QObject {
    Q_OBJECT

public:
    TLessonReplay(QWidget& window, TNetLink& link);
    ~TLessonReplay() override;

    // Reads path (throws TAppError for a damaged file) and shows its flows.
    TForm_replay* Open(const QString& path);
    TForm_replay* Window() const { return m_form; }

    QAction* AReplay = nullptr;

Q_SIGNALS:
    // A replay window has just been shown, for its owner to place.
    void Opened(QWidget* window);

private:
    void Choose();

    QWidget& m_window;
    TNetLink& m_link;
    QPointer<TForm_replay> m_form;
};
