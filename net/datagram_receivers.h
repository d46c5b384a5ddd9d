#pragma once

#include "net/datagram_tap.h"

#include <cstdint>
#include <string_view>

struct TResultReport;

// The consumers of received datagrams. The link asks for them at the
// moment it dispatches a datagram; nullptr means the window is not open
// and the datagram is dropped.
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
// bit and chat line dispatched, which its checks work on.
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

// Implemented by the main window over its window registry.
class TDatagramReceivers {
public:
    virtual TBitReceiver* BitReceiver() = 0;
    virtual TChatReceiver* ChatReceiver() = 0;
    virtual TLessonReceiver* LessonReceiver() { return nullptr; }
    virtual TResultReceiver* ResultReceiver() { return nullptr; }

protected:
    ~TDatagramReceivers() = default;
};
