#pragma once

#include "net/capture_flows.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <thread>

// Reads a capture file into its flows on a thread of its own, so that the
// windows keep answering through a large file. Finished is emitted on the
// owner's thread once the reading has ended, whether it gave flows, an
// error or was cancelled. Destroying the load cancels it and waits for the
// thread, which stops at the next record.
class TCaptureLoad final : public QObject {
    Q_OBJECT

public:
    TCaptureLoad(QString path, QObject* parent = nullptr);
    ~TCaptureLoad() override;

    void Cancel();
    bool Done() const { return m_done; }
    // Bytes read so far and the file's size.
    std::uint64_t BytesRead() const { return m_reading.BytesRead.load(std::memory_order_relaxed); }
    std::uint64_t FileBytes() const { return m_fileBytes; }

    // Once done: the flows, or the error's text; neither when cancelled.
    std::shared_ptr<const TCaptureFlows> Flows() const { return m_flows; }
    const std::optional<QString>& Error() const { return m_error; }

Q_SIGNALS:
    void Finished();

private:
    void Read();
    void TakeResult();

    const QString m_path;
    std::uint64_t m_fileBytes = 0;
    TCaptureReading m_reading;
    // Written by the thread, read after it has been joined.
    std::shared_ptr<const TCaptureFlows> m_result;
    std::optional<QString> m_resultError;
    std::shared_ptr<const TCaptureFlows> m_flows;
    std::optional<QString> m_error;
    bool m_done = false;
    std::thread m_thread;
};
