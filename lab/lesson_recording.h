#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <memory>

class QAction;
class QLabel;
class QMainWindow;
class TCaptureWriter;
class TNetLink;

// "Запись урока…": records every datagram the link sends and receives into
// a capture file, shows the count in the main window's status bar, and
// stops with the standard error report when the file cannot be written.
class TLessonRecording final : public QObject {
    Q_OBJECT

public:
    TLessonRecording(QMainWindow& window, TNetLink& link);
    ~TLessonRecording() override;

    // "урок-2026-12-21-0930.pcap"
    static QString ProposedFileName(const QDateTime& time);

    // Starts recording into path (throws TAppError when the file cannot be
    // made); stops a recording that runs first. Refused datagrams are only
    // counted, unless keepRefused asks for a bounded sample of them.
    void Start(const QString& path, bool keepRefused = false);
    void Stop();
    bool Recording() const { return m_writer != nullptr; }
    // "Запись: урок.pcap (3 датаграмм)", with the refused ones counted
    // after it; empty when not recording.
    QString StatusText() const;

    QAction* ARecord = nullptr;

private:
    void Toggle();
    void Poll();
    void ShowState();

    QMainWindow& m_window;
    TNetLink& m_link;
    std::shared_ptr<TCaptureWriter> m_writer;
    QLabel* m_status = nullptr;
    QTimer m_poll;
    bool m_keepRefused = false; // the last choice in the file dialog
};
