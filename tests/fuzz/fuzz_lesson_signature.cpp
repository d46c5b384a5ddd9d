// Received datagrams through the signature check, the single and the
// chained trailers, the chain's anchors and disclosures, with a student
// that lives across inputs as a student's copy does: nothing a stranger
// sends is taken, and the teacher's own datagrams still are, in order,
// whatever came between them. The input is cut at its zero bytes into
// datagrams of a stranger, sent between the teacher's on a clock of the
// target's own.
#include "net/datagram_format.h"
#include "net/lesson_signature.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

class TTaken final : public TVerdictSink {
public:
    std::vector<std::string> Plain;
    void Taken(const TSignedDatagram&, std::string_view plain) override { Plain.emplace_back(plain); }
    void Refused(const TSignedDatagram&, TSignatureVerdict) override { }
    void ChainDatagram(const TSignedDatagram&) override { }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TLessonSigner teacher(TKeySeed { 1 });
    static TLessonVerifier student({ teacher.PublicKey() });
    static TSigningClock::time_point now = TSigningClock::now();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    TTaken taken;
    // A stranger has no key: nothing of his passes, single or chained.
    std::vector<std::string> sent;
    std::size_t from = 0;
    int n = 0;
    while (from <= input.size()) {
        const std::size_t end = std::min(input.find('\0', from), input.size());
        const std::string_view forged = input.substr(from, end - from);
        const std::size_t before = taken.Plain.size();
        student.Check({ forged, {}, {} }, now, taken);
        if (taken.Plain.size() != before)
            std::abort();
        // Between them the teacher's chained datagrams, and now and then a
        // step of the clock that brings their keys.
        std::vector<std::string> out;
        const std::string plain = BitDatagram(n++ % 2);
        teacher.Chained(plain, now, out);
        sent.push_back(plain);
        now += std::chrono::microseconds(forged.size() % 3 == 0 ? 7000 : 300);
        teacher.Due(now, out);
        for (const std::string& d : out)
            student.Check({ d, {}, {} }, now, taken);
        from = end + 1;
    }
    for (int i = 0; i < 20; ++i) {
        now += std::chrono::milliseconds(5);
        std::vector<std::string> out;
        teacher.Due(now, out);
        for (const std::string& d : out)
            student.Check({ d, {}, {} }, now, taken);
    }
    if (taken.Plain != sent)
        std::abort();
    // The input as a plain datagram the teacher signs singly: refused,
    // since his key signs with a chain now.
    const std::string single = teacher.Signed(input);
    student.Check({ single, {}, {} }, now, taken);
    if (taken.Plain.size() != sent.size())
        std::abort();
    return 0;
}
