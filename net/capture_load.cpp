/*
 * Reads a capture on a thread started by the constructor, which leaves flows or an error in
 * private members and posts TakeResult to the owner's thread to publish them.
 */
#include "net/capture_load.h"

#include "common/app_error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>
#include <new>

TCaptureLoad::TCaptureLoad(QString path, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_fileBytes(static_cast<std::uint64_t>(std::max<qint64>(0, QFileInfo(m_path).size())))
{
    m_thread = std::thread([this] { Read(); });
}

TCaptureLoad::~TCaptureLoad()
{
    Cancel();
    if (m_thread.joinable())
        m_thread.join();
}

void TCaptureLoad::Cancel()
{
    m_reading.Cancel.store(true, std::memory_order_relaxed);
}

void TCaptureLoad::Read()
{
    try {
        m_result = std::make_shared<const TCaptureFlows>(ReadCaptureFlows(m_path, &m_reading));
    } catch (const TAppError& error) {
        m_resultError = error.Message();
    } catch (const std::bad_alloc&) {
        m_resultError
            = QCoreApplication::translate("TCaptureLoad", "Запись «%1» не прочитана: не хватило памяти")
                  .arg(m_path);
    }
    // Queued after a failure or a cancel too, so Finished still comes; Qt drops the call if the
    // object is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { TakeResult(); }, Qt::QueuedConnection);
}

void TCaptureLoad::TakeResult()
{
    // Joining first makes the thread's writes visible here.
    m_thread.join();
    // A cancel that comes after the reading ended still discards its result.
    if (!m_reading.Cancel.load(std::memory_order_relaxed)) {
        m_flows = std::move(m_result);
        m_error = std::move(m_resultError);
    }
    m_done = true;
    Q_EMIT Finished();
}
