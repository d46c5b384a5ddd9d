#include "net/datagram_taps.h"
#include "net/lesson_key.h"
#include "net/lesson_signature.h"
#include "net/peer_resolver.h"
#include "net/receive_filter.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

constexpr TIPv4 kLoopback = 0x7F000001;
constexpr TIPv4 kTeacher = 0x0A000001; // 10.0.0.1
constexpr TIPv4 kStranger = 0x0A000002;
constexpr TEndpoint kHere { kLoopback, 7705 };

class TVerdictTap final : public TDatagramTap {
public:
    void Sent(TEndpoint, TEndpoint, std::string_view) override { }
    void Received(TEndpoint from, TEndpoint, std::string_view datagram, bool accepted) override
    {
        Seen.push_back({ from.Address, std::string(datagram), accepted });
    }
    struct TSeen {
        TIPv4 From;
        std::string Datagram;
        bool Accepted;
        friend bool operator==(const TSeen&, const TSeen&) = default;
    };
    std::vector<TSeen> Seen;
};

// A filter whose Host stands for address, without sockets.
struct TFilterAt {
    explicit TFilterAt(TIPv4 address, std::unique_ptr<TLessonVerifier> verifier = nullptr)
        : Resolver([address](std::string_view) { return address; })
    {
        Resolver.Refresh("peer");
        Taps.Add(Tap);
        Filter.Configure({}, std::move(verifier));
    }

    TPeerResolver Resolver;
    TDatagramTaps Taps;
    TReceiveFilter Filter { Resolver, Taps };
    std::shared_ptr<TVerdictTap> Tap = std::make_shared<TVerdictTap>();
};

} // namespace

TEST(ReceiveFilter, TakesOnlyThePeersDatagramsAndTheTapsSeeEveryVerdict)
{
    TFilterAt filter(kTeacher);
    EXPECT_EQ(filter.Filter.Pass({ kTeacher, 1 }, kHere, "s1"), std::optional<std::string_view>("s1"));
    EXPECT_FALSE(filter.Filter.LastRefused());
    EXPECT_EQ(filter.Filter.Pass({ kStranger, 1 }, kHere, "s0"), std::nullopt);
    EXPECT_TRUE(filter.Filter.LastRefused());
    EXPECT_EQ(filter.Filter.LastRefusedSender(), kStranger);
    EXPECT_EQ(filter.Filter.LastReason(), TRefusalReason::Sender);
    EXPECT_EQ(filter.Filter.Pass({ kTeacher, 1 }, kHere, "c\0\0"s), std::optional<std::string_view>("c\0\0"s));
    EXPECT_FALSE(filter.Filter.LastRefused());
    EXPECT_EQ(filter.Filter.Refused(), 1u);
    EXPECT_EQ(filter.Filter.SignatureRefused(), 0u);
    const std::vector<TVerdictTap::TSeen> seen
        = { { kTeacher, "s1", true }, { kStranger, "s0", false }, { kTeacher, "c\0\0"s, true } };
    EXPECT_EQ(filter.Tap->Seen, seen);

    // A loopback Host takes any loopback sender.
    TFilterAt local(kLoopback);
    EXPECT_TRUE(local.Filter.Pass({ 0x7F000005, 1 }, kHere, "s1"));
    EXPECT_FALSE(local.Filter.Pass({ kTeacher, 1 }, kHere, "s1"));
}

// With trusted keys the receivers get the datagram without its signature;
// an unsigned one is refused for it, and the taps see it as it came.
TEST(ReceiveFilter, ChecksAndStripsTheSignature)
{
    const TKeySeed seed = NewKeySeed();
    TLessonSigner signer(seed);
    TFilterAt filter(kTeacher, std::make_unique<TLessonVerifier>(std::vector { signer.PublicKey() }));
    const std::string signedBit = signer.Signed("s1");
    EXPECT_EQ(filter.Filter.Pass({ kTeacher, 1 }, kHere, signedBit), std::optional<std::string_view>("s1"));
    EXPECT_EQ(filter.Filter.Pass({ kTeacher, 1 }, kHere, "s0"), std::nullopt);
    EXPECT_EQ(filter.Filter.LastReason(), TRefusalReason::Unsigned);
    EXPECT_EQ(filter.Filter.Pass({ kTeacher, 1 }, kHere, signedBit), std::nullopt);
    EXPECT_EQ(filter.Filter.LastReason(), TRefusalReason::Replayed);
    // A stranger's datagram is refused for its sender before any signature.
    EXPECT_EQ(filter.Filter.Pass({ kStranger, 1 }, kHere, signer.Signed("s1")), std::nullopt);
    EXPECT_EQ(filter.Filter.LastReason(), TRefusalReason::Sender);
    EXPECT_EQ(filter.Filter.Refused(), 3u);
    EXPECT_EQ(filter.Filter.SignatureRefused(), 2u);
    ASSERT_EQ(filter.Tap->Seen.size(), 4u);
    EXPECT_EQ(filter.Tap->Seen[0], (TVerdictTap::TSeen { kTeacher, signedBit, true }));
}

// This copy's own datagrams (its sending port at one of its addresses)
// pass without the sender or the signature check: a student sending to
// himself in a signed lesson has no key. The same port from another
// address is no datagram of its own.
TEST(ReceiveFilter, TakesThisCopysOwnDatagramsUnsigned)
{
    constexpr TIPv4 kOwn = 0x0A000005; // 10.0.0.5, this machine's
    const TKeySeed seed = NewKeySeed();
    TFilterAt filter(kTeacher, std::make_unique<TLessonVerifier>(std::vector { PublicKeyOf(seed) }));
    filter.Filter.Configure({ { kOwn, 0xFFFFFF00 } }, std::make_unique<TLessonVerifier>(std::vector { PublicKeyOf(seed) }));
    EXPECT_EQ(filter.Filter.Pass({ kLoopback, 40000 }, kHere, "s1"), std::nullopt) << "no own port yet";
    filter.Filter.SetOwnPort(40000);
    EXPECT_EQ(filter.Filter.Pass({ kLoopback, 40000 }, kHere, "s1"), std::optional<std::string_view>("s1"));
    EXPECT_EQ(filter.Filter.Pass({ kOwn, 40000 }, kHere, "s0"), std::optional<std::string_view>("s0"));
    EXPECT_EQ(filter.Filter.Pass({ kOwn, 40001 }, kHere, "s0"), std::nullopt);
    EXPECT_EQ(filter.Filter.Pass({ 0x0A000006, 40000 }, kHere, "s0"), std::nullopt) << "a neighbour";
    EXPECT_EQ(filter.Filter.Pass({ kTeacher, 40000 }, kHere, "s0"), std::nullopt);
    EXPECT_EQ(filter.Filter.LastReason(), TRefusalReason::Unsigned);
}
