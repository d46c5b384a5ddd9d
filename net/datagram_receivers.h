#pragma once

#include "net/datagram_tap.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <utility>
#include <vector>

struct TAnswerReport;
struct TResultReport;
struct TVerdictReport;

// The consumers of received datagrams, one interface per kind (see
// datagram_kinds.h). A window that consumes a kind registers itself with
// the link's TDatagramReceivers while it is open.
class TBitReceiver {
public:
    // value is the received decimal digit 0..9; only its lowest bit counts.
    virtual void ReceiveBit(int value) = 0;

protected:
    ~TBitReceiver() = default;
};

class TChatReceiver {
public:
    // message: the cipher text as it travelled.
    virtual void ReceiveChat(std::string_view message) = 0;

protected:
    ~TChatReceiver() = default;
};

// The student's practicum: a lesson sent by the teacher's copy, and every
// bit and chat line dispatched, which its checks work on. It takes note of
// a bit or a line before the window that shows it: that window may let the
// user interface run, and when it returns the practicum may be gone.
class TLessonReceiver {
public:
    // replyPort: where the teacher's copy hears results (at from's address).
    virtual void ReceiveLesson(TEndpoint from, std::uint16_t replyPort, std::string_view lesson) = 0;
    virtual void NoteBit(int value) = 0;
    virtual void NoteChat(std::string_view message) = 0;

protected:
    ~TLessonReceiver() = default;
};

// The teacher's class: a student's result.
class TResultReceiver {
public:
    virtual void ReceiveResult(TEndpoint from, const TResultReport& result) = 0;

protected:
    ~TResultReceiver() = default;
};

// The teacher's copy of a test: a student's answer to judge.
class TAnswerReceiver {
public:
    virtual void ReceiveAnswer(TEndpoint from, const TAnswerReport& answer) = 0;

protected:
    ~TAnswerReceiver() = default;
};

// A student's copy of a test: the teacher's verdict on an answer.
class TVerdictReceiver {
public:
    virtual void ReceiveVerdict(TEndpoint from, const TVerdictReport& verdict) = 0;

protected:
    ~TVerdictReceiver() = default;
};

// Who receives each kind of datagram now: receivers registered under their
// interface. Touched only on the user-interface thread.
class TDatagramReceivers final {
public:
    // Ends its receiver's registration when it goes (or at End).
    class TRegistration final {
    public:
        TRegistration() = default;
        TRegistration(TRegistration&& other) noexcept { *this = std::move(other); }
        TRegistration& operator=(TRegistration&& other) noexcept
        {
            if (this != &other) {
                End();
                m_receivers = std::exchange(other.m_receivers, nullptr);
                m_key = other.m_key;
                m_receiver = other.m_receiver;
            }
            return *this;
        }
        ~TRegistration() { End(); }

        // From now on the receiver gets nothing more (a closed window that
        // is not yet gone).
        void End()
        {
            if (m_receivers)
                std::exchange(m_receivers, nullptr)->Remove(m_key, m_receiver);
        }

    private:
        friend class TDatagramReceivers;
        TRegistration(TDatagramReceivers& receivers, const void* key, void* receiver)
            : m_receivers(&receivers)
            , m_key(key)
            , m_receiver(receiver)
        {
        }

        TDatagramReceivers* m_receivers = nullptr;
        const void* m_key = nullptr;
        void* m_receiver = nullptr;
    };

    TDatagramReceivers() = default;
    TDatagramReceivers(const TDatagramReceivers&) = delete;
    TDatagramReceivers& operator=(const TDatagramReceivers&) = delete;

    // receiver gets the datagrams of TReceiver's kind, after the receivers
    // registered before it, until the registration ends. It must end
    // before these receivers go.
    template <typename TReceiver> [[nodiscard]] TRegistration Add(TReceiver& receiver)
    {
        Slot(Key<TReceiver>()).Receivers.push_back(static_cast<void*>(&receiver));
        return TRegistration(*this, Key<TReceiver>(), static_cast<void*>(&receiver));
    }

    // Calls take(receiver) for each receiver of TReceiver's kind, in the
    // order they were registered. One whose registration ended during an
    // earlier call (its window went while the user interface ran) gets
    // nothing; one registered meanwhile waits for the next datagram.
    template <typename TReceiver, typename TTake> void Each(TTake&& take)
    {
        TSlot* slot = Find(Key<TReceiver>());
        if (!slot)
            return;
        ++slot->Walking;
        const std::size_t n = slot->Receivers.size();
        try {
            for (std::size_t i = 0; i < n; ++i)
                if (void* receiver = slot->Receivers[i])
                    take(*static_cast<TReceiver*>(receiver));
        } catch (...) {
            Walked(*slot);
            throw;
        }
        Walked(*slot);
    }

    // Whether anything receives TReceiver's kind now.
    template <typename TReceiver> bool Any() const
    {
        const TSlot* slot = Find(Key<TReceiver>());
        if (!slot)
            return false;
        for (void* receiver : slot->Receivers)
            if (receiver)
                return true;
        return false;
    }

private:
    struct TSlot {
        const void* Key = nullptr;
        std::vector<void*> Receivers; // null where one ended while walked
        int Walking = 0;
    };

    // One address per receiver interface.
    template <typename TReceiver> static const void* Key()
    {
        static const char key = 0;
        return &key;
    }

    TSlot& Slot(const void* key)
    {
        if (TSlot* slot = Find(key))
            return *slot;
        return m_slots.emplace_back(TSlot { key, {}, 0 });
    }
    TSlot* Find(const void* key)
    {
        for (TSlot& slot : m_slots)
            if (slot.Key == key)
                return &slot;
        return nullptr;
    }
    const TSlot* Find(const void* key) const
    {
        for (const TSlot& slot : m_slots)
            if (slot.Key == key)
                return &slot;
        return nullptr;
    }

    void Remove(const void* key, void* receiver)
    {
        TSlot* slot = Find(key);
        if (!slot)
            return;
        for (void*& r : slot->Receivers)
            if (r == receiver) {
                r = nullptr;
                break;
            }
        if (slot->Walking == 0)
            std::erase(slot->Receivers, nullptr);
    }
    static void Walked(TSlot& slot)
    {
        if (--slot.Walking == 0)
            std::erase(slot.Receivers, nullptr);
    }

    // A few kinds, so a list; a deque, so that a slot being walked stays in
    // place when a receiver of another kind registers meanwhile.
    std::deque<TSlot> m_slots;
};
