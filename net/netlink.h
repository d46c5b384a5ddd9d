#pragma once

#include "net/net_settings.h"

#include <QObject>
#include <memory>
#include <string>
#include <string_view>

class TDatagramReceivers;

// Sends datagrams to Host:HostPort and runs the receiving service on a
// local port. Datagrams are dispatched on the user-interface thread, one at
// a time and in arrival order, also from inside a nested event loop.
// Every public member is called on the user-interface thread; failures are
// thrown as TAppError.
class TNetLink final : public QObject {
    Q_OBJECT

public:
    // settings is read at every send; receivers may be null (everything
    // received is then dropped).
    TNetLink(const TNetSettings& settings, TDatagramReceivers* receivers, QObject* parent = nullptr);
    ~TNetLink() override;

    void SetReceivers(TDatagramReceivers* receivers);

    void SendDatagram(std::string_view bytes);
    void SendBit(int bit);                  // "s0" / "s1"
    void SendChat(std::string_view cipher); // "c", length low, high, text

    // Stops the service if it runs, then binds port and starts it again;
    // a failure leaves the service stopped.
    void RestartService(int port);
    void StopService();
    bool ServiceRunning() const;
    // The bound port (useful after RestartService(0)); 0 when stopped.
    int ServicePort() const;

    // Routes one received datagram to its receiver.
    void DispatchDatagram(std::string_view bytes);

private:
    struct TImpl;
    std::unique_ptr<TImpl> m;
};
