#include "net/datagram_kinds.h"

#include "net/datagram_format.h"
#include "net/datagram_receivers.h"

#include <array>
#include <optional>

namespace {

// The practicum takes note first: a receiving window may let the user
// interface run, and when it returns the practicum may be gone.
bool DispatchBit(std::string_view datagram, TEndpoint, TDatagramReceivers& receivers)
{
    const std::optional<int> bit = BitOf(datagram);
    if (!bit)
        return false;
    receivers.Each<TLessonReceiver>([&](TLessonReceiver& practicum) { practicum.NoteBit(*bit); });
    receivers.Each<TBitReceiver>([&](TBitReceiver& receiver) { receiver.ReceiveBit(*bit); });
    return true;
}

bool IsChat(std::string_view datagram)
{
    return ChatMessageOf(datagram).has_value();
}

bool DispatchChat(std::string_view datagram, TEndpoint, TDatagramReceivers& receivers)
{
    const std::optional<std::string_view> message = ChatMessageOf(datagram);
    if (!message)
        return false;
    receivers.Each<TLessonReceiver>([&](TLessonReceiver& practicum) { practicum.NoteChat(*message); });
    receivers.Each<TChatReceiver>([&](TChatReceiver& receiver) { receiver.ReceiveChat(*message); });
    return true;
}

bool DispatchLesson(std::string_view datagram, TEndpoint from, TDatagramReceivers& receivers)
{
    const std::optional<TLessonDatagram> lesson = LessonOf(datagram);
    if (!lesson)
        return false;
    receivers.Each<TLessonReceiver>(
        [&](TLessonReceiver& practicum) { practicum.ReceiveLesson(from, lesson->ReplyPort, lesson->Lesson); });
    return true;
}

bool DispatchResult(std::string_view datagram, TEndpoint from, TDatagramReceivers& receivers)
{
    const std::optional<TResultReport> result = ResultOf(datagram);
    if (!result)
        return false;
    receivers.Each<TResultReceiver>([&](TResultReceiver& receiver) { receiver.ReceiveResult(from, *result); });
    return true;
}

bool DispatchAnswer(std::string_view datagram, TEndpoint from, TDatagramReceivers& receivers)
{
    const std::optional<TAnswerReport> answer = AnswerOf(datagram);
    if (!answer)
        return false;
    receivers.Each<TAnswerReceiver>([&](TAnswerReceiver& receiver) { receiver.ReceiveAnswer(from, *answer); });
    return true;
}

bool DispatchVerdict(std::string_view datagram, TEndpoint from, TDatagramReceivers& receivers)
{
    const std::optional<TVerdictReport> verdict = VerdictOf(datagram);
    if (!verdict)
        return false;
    receivers.Each<TVerdictReceiver>([&](TVerdictReceiver& receiver) { receiver.ReceiveVerdict(from, *verdict); });
    return true;
}

constexpr std::array kKinds {
    TDatagramKind { 's', nullptr, &DispatchBit },
    TDatagramKind { 'c', &IsChat, &DispatchChat },
    TDatagramKind { 'p', nullptr, &DispatchLesson },
    TDatagramKind { 'r', nullptr, &DispatchResult },
    TDatagramKind { 'a', nullptr, &DispatchAnswer },
    TDatagramKind { 'v', nullptr, &DispatchVerdict },
};

} // namespace

std::span<const TDatagramKind> DatagramKinds()
{
    return kKinds;
}

const TDatagramKind* DatagramKindOf(std::string_view datagram)
{
    if (datagram.empty())
        return nullptr;
    for (const TDatagramKind& kind : kKinds)
        if (kind.First == datagram[0])
            return &kind;
    return nullptr;
}
