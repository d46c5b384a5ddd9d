#pragma once

#include "net/capture_flows.h"
#include "ui_replay_window.h"

#include <QDialog>
#include <QPointer>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QTimer;
class TCaptureLoad;
class TCaptureReplay;
class TFlowTableModel;
class TForm_class;
struct TWorkbench;

// The flows of one capture file; the chosen ones (all at first) are
// replayed into this copy as if received, in the order of the file, at the
// chosen pace, until their end or "Стоп". The file is read on a thread of
// its own while the window shows how far it has come. Practicum results in
// it are never taken by the live "Класс": they open a "Класс" of the
// recording's own.
class TForm_replay final : public QDialog, public Ui::TForm_replay {
    Q_OBJECT

public:
    TForm_replay(QWidget* parent, TWorkbench& workbench, const QString& path);
    ~TForm_replay() override;

    // True once the file has been read and its flows are shown.
    bool Loaded() const { return m_capture != nullptr; }
    void Play();
    void StopReplay();
    bool Playing() const;
    // The flows ticked for the next replay.
    std::vector<char> ChosenFlows() const;
    void ChooseFlows(const std::vector<char>& chosen);

    // The recording's own "Класс", once a result was replayed.
    TForm_class* RecordedClass() const;

private:
    void SetUpControls(const QString& path);
    void ShowLoadProgress();
    void LoadFinished();
    void ShowProgress();
    void ResetDescrembler();
    bool Divert(std::string_view datagram, TEndpoint from, std::int64_t timeUs);

    TWorkbench& m_workbench;
    std::unique_ptr<TCaptureLoad> m_load;
    QTimer* m_loadTimer = nullptr;
    std::shared_ptr<const TCaptureFlows> m_capture;
    TFlowTableModel* m_model = nullptr;
    std::unique_ptr<TCaptureReplay> m_replay;
    QString m_path;
    std::vector<std::string> m_lessons; // replayed so far
    QPointer<TForm_class> m_class;
};

// "Воспроизвести запись…": asks for a capture file and opens its replay
// window, which reads it.
class TLessonReplay final : public QObject {
    Q_OBJECT

public:
    TLessonReplay(QWidget& window, TWorkbench& workbench);
    ~TLessonReplay() override;

    // Opens the replay window of path and starts reading it; a damaged
    // file is reported when the reading ends, and the window closes.
    TForm_replay* Open(const QString& path);
    TForm_replay* Window() const { return m_form; }

    QAction* AReplay = nullptr;

Q_SIGNALS:
    // A replay window has just been shown, for its owner to place.
    void Opened(QWidget* window);

private:
    void Choose();

    QWidget& m_window;
    TWorkbench& m_workbench;
    QPointer<TForm_replay> m_form;
};
