#pragma once

#include "net/host_address.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// What Host stands for, looked up no more than needed: when Host changes,
// and again once a lookup is a second old while sends go on, so a name
// costs one lookup a second, never one a bit. A failed lookup is kept as
// well: every send in that second fails with the same error and no sender
// is accepted. A lookup may also be asked for from the receive thread (a
// refused sender may mean the name server has changed its mind); that one
// runs on a thread of its own, since a lookup can block.
class TPeerResolver final {
public:
    using TResolve = std::function<TIPv4(std::string_view host)>;
    using TClock = std::chrono::steady_clock;

    static constexpr std::chrono::milliseconds kMaxAge { 1000 };

    explicit TPeerResolver(TResolve resolve = ResolveHost);
    ~TPeerResolver();
    TPeerResolver(const TPeerResolver&) = delete;
    TPeerResolver& operator=(const TPeerResolver&) = delete;

    void SetResolve(TResolve resolve);

    // The address for host, looked up anew when host differs from the
    // last one or that lookup is too old; throws the lookup's failure.
    TIPv4 AddressFor(const std::string& host);

    // Looks host up now, whatever the last lookup was; a failure is kept,
    // not thrown.
    void Refresh(const std::string& host);

    // Any thread: looks the last host up again on a thread of its own when
    // the last lookup is too old and none is running.
    void RefreshInBackground();

    // Any thread: the accepted peer's address, nothing while Host does not
    // resolve (or before any lookup).
    std::optional<TIPv4> Peer() const;

private:
    void Store(const std::string& host, std::optional<TIPv4> address, std::exception_ptr error);
    void JoinBackground();

    mutable std::mutex m_mutex;
    TResolve m_resolve;
    std::string m_host;
    std::optional<TIPv4> m_address;
    std::exception_ptr m_error;
    bool m_any = false;
    TClock::time_point m_at;
    bool m_backgroundRunning = false;
    std::thread m_background;
};
