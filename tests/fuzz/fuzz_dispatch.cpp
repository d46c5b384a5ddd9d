#include "net/datagram_receivers.h"
#include "net/netlink.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

class TRecorder final : public TBitReceiver, public TChatReceiver {
public:
    explicit TRecorder(TNetLink& link)
        : m_bits(link.Receivers().Add<TBitReceiver>(*this))
        , m_chats(link.Receivers().Add<TChatReceiver>(*this))
    {
    }

    std::vector<int> Bits;
    std::vector<std::string> Chats;
    void ReceiveBit(int value) override { Bits.push_back(value); }
    void ReceiveChat(std::string_view message) override { Chats.emplace_back(message); }

private:
    TDatagramReceivers::TRegistration m_bits;
    TDatagramReceivers::TRegistration m_chats;
};

} // namespace

// Any datagram reaches at most one receiver, with exactly what its format
// says: a digit 0..9 after "s", or the n bytes after "c" and its length,
// which must all be present. Nothing beyond the datagram is ever handed on.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view datagram(reinterpret_cast<const char*>(data), size);
    static const TNetSettings settings;
    TNetLink link(settings);
    TRecorder recorder(link);
    link.DispatchDatagram(datagram);

    if (recorder.Bits.size() + recorder.Chats.size() > 1)
        std::abort();
    if (!recorder.Bits.empty()) {
        const int bit = recorder.Bits[0];
        if (size < 2 || datagram[0] != 's' || bit < 0 || bit > 9 || datagram[1] != '0' + bit)
            std::abort();
    }
    if (!recorder.Chats.empty()) {
        if (size < 3 || datagram[0] != 'c')
            std::abort();
        const std::size_t n = data[1] + 256u * data[2];
        if (size - 3 < n || recorder.Chats[0] != datagram.substr(3, n))
            std::abort();
    }
    const bool wellFormedBit = size >= 2 && datagram[0] == 's' && datagram[1] >= '0' && datagram[1] <= '9';
    const bool wellFormedChat = size >= 3 && datagram[0] == 'c' && size - 3 >= data[1] + 256u * data[2];
    if ((wellFormedBit || wellFormedChat) && recorder.Bits.empty() && recorder.Chats.empty())
        std::abort();
    return 0;
}
