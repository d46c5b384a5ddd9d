/*
 * Keeps the outcome of the last host lookup, address or error, under one mutex and reuses it until
 * it ages. Sends look up in the calling thread through AddressFor, while RefreshInBackground
 * renews the same entry on a separate thread. Lookups run with the mutex released, so Peer need
 * not wait for a slow one.
 */
#include "net/peer_resolver.h"

TPeerResolver::TPeerResolver(TResolve resolve)
    : m_resolve(std::move(resolve))
{
}

TPeerResolver::~TPeerResolver()
{
    JoinBackground();
}

void TPeerResolver::SetResolve(TResolve resolve)
{
    JoinBackground();
    const std::lock_guard lock(m_mutex);
    m_resolve = std::move(resolve);
    // Makes the next AddressFor look up again; until then Peer still returns the old address.
    m_any = false;
}

TIPv4 TPeerResolver::AddressFor(const std::string& host)
{
    {
        const std::lock_guard lock(m_mutex);
        // The same host is reused at 999 ms and looked up again at 1000 ms.
        if (m_any && m_host == host && TClock::now() - m_at < kMaxAge) {
            if (m_error)
                std::rethrow_exception(m_error);
            return *m_address;
        }
    }
    Refresh(host);
    const std::lock_guard lock(m_mutex);
    if (m_error)
        std::rethrow_exception(m_error);
    return *m_address;
}

void TPeerResolver::Refresh(const std::string& host)
{
    TResolve resolve;
    {
        const std::lock_guard lock(m_mutex);
        resolve = m_resolve;
    }
    try {
        Store(host, resolve(host), nullptr);
    } catch (...) {
        Store(host, std::nullopt, std::current_exception());
    }
}

void TPeerResolver::RefreshInBackground()
{
    const std::lock_guard lock(m_mutex);
    if (!m_any || m_backgroundRunning || TClock::now() - m_at < kMaxAge)
        return;
    // Joining under the lock cannot deadlock here: the thread clears the flag while holding the
    // mutex and never takes it again.
    if (m_background.joinable())
        m_background.join(); // finished: it cleared the flag
    m_backgroundRunning = true;
    m_background = std::thread([this, host = m_host, resolve = m_resolve] {
        std::optional<TIPv4> address;
        std::exception_ptr error;
        try {
            address = resolve(host);
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard done(m_mutex);
        m_backgroundRunning = false;
        // A lookup made meanwhile for another host is newer than this one.
        if (m_host != host)
            return;
        m_address = address;
        m_error = error;
        m_at = TClock::now();
    });
}

std::optional<TIPv4> TPeerResolver::Peer() const
{
    const std::lock_guard lock(m_mutex);
    return m_address;
}

void TPeerResolver::Store(const std::string& host, std::optional<TIPv4> address, std::exception_ptr error)
{
    // Exactly one of address and error is set, which lets AddressFor dereference the address once
    // no error is found.
    const std::lock_guard lock(m_mutex);
    m_host = host;
    m_address = address;
    m_error = error;
    m_any = true;
    m_at = TClock::now();
}

void TPeerResolver::JoinBackground()
{
    // Moved out so the join happens unlocked; a running lookup needs the mutex to finish.
    std::thread background;
    {
        const std::lock_guard lock(m_mutex);
        background = std::move(m_background);
    }
    if (background.joinable())
        background.join();
}
