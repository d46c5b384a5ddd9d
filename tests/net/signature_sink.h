#pragma once

#include "net/lesson_signature.h"

#include <string>
#include <vector>

// Records what a verifier makes of the datagrams it checks.
class TRecordingVerdicts final : public TVerdictSink {
public:
    std::vector<std::string> Plain; // the datagrams taken, without trailers, in order
    std::vector<TSignatureVerdict> Refusals;
    int ChainDatagrams = 0;

    void Taken(const TSignedDatagram&, std::string_view plain) override { Plain.emplace_back(plain); }
    void Refused(const TSignedDatagram&, TSignatureVerdict why) override { Refusals.push_back(why); }
    void ChainDatagram(const TSignedDatagram&) override { ++ChainDatagrams; }
};

// The verdict on one datagram that is decided at once (Accepted also when
// it waits for its key).
inline TSignatureVerdict VerdictOf(TLessonVerifier& verifier, std::string_view datagram,
    std::string* plain = nullptr, TSigningClock::time_point now = TSigningClock::now())
{
    TRecordingVerdicts verdicts;
    verifier.Check({ datagram, {}, {} }, now, verdicts);
    if (!verdicts.Plain.empty()) {
        if (plain)
            *plain = verdicts.Plain.back();
        return TSignatureVerdict::Accepted;
    }
    return verdicts.Refusals.empty() ? TSignatureVerdict::Accepted : verdicts.Refusals.back();
}
