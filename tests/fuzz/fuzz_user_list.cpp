#include "common/namevalue_file.h"
#include "users/password_hash.h"
#include "users/user_list.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The number after "key=" in a stored hash's parameters; 0 without one.
unsigned long long Parameter(std::string_view stored, std::string_view key)
{
    const std::size_t at = stored.find(key);
    if (at == std::string_view::npos)
        return 0;
    unsigned long long value = 0;
    for (std::size_t i = at + key.size(); i < stored.size() && stored[i] >= '0' && stored[i] <= '9'; ++i) {
        value = value * 10 + static_cast<unsigned long long>(stored[i] - '0');
        if (value > 1000000)
            break;
    }
    return value;
}

// A stored hash names its own cost; the fuzzer is kept to cheap ones (a
// hand-written login.psw may name any, and is then slow to check).
bool CheapToVerify(std::string_view stored)
{
    return Parameter(stored, "m=") <= 64 && Parameter(stored, "t=") <= 3;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

// Any bytes of login.psw read as entries that are single lines; FindUser
// finds, for every name, the first entry of that name without regard to
// case; VerifyPassword matches a clear value byte for byte and a hash only
// with its own password.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string secretHash = [] {
        SetPasswordHashCost(CheapestPasswordHashCost());
        return HashPassword("secret");
    }();
    // The bytes as login.psw on disk, read by the program's own reader.
    static const QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("login.psw"));
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        QFile file(path);
        Check(file.open(QIODevice::WriteOnly)
            && file.write(text.data(), static_cast<qint64>(size)) == static_cast<qint64>(size));
    }
    const TUserList list = LoadUserList(path);
    const TUserList parsed = ParseUserList(text);
    Check(list.size() == parsed.size());
    Check(list.size() <= TNameValueList::Parse(text).Lines().size());

    for (std::size_t i = 0; i < list.size() && i < 8; ++i) {
        const TUserEntry& entry = list[i];
        Check(entry.Name.find_first_of(std::string_view("=\r\n\0", 4)) == std::string::npos);
        Check(entry.Stored.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);

        const auto found = FindUser(list, entry.Name);
        Check(found.has_value() && NamesEqual(found->Name, entry.Name));
        for (std::size_t j = 0; j <= i; ++j) {
            if (NamesEqual(list[j].Name, entry.Name)) {
                Check(found->Name == list[j].Name && found->Stored == list[j].Stored);
                break;
            }
        }
        Check(NameKey(found->Name) == NameKey(entry.Name));

        // The name stands in for a typed password.
        if (!IsPasswordHash(entry.Stored))
            Check(VerifyPassword(entry.Stored, entry.Name) == (entry.Stored == entry.Name));
        else if (CheapToVerify(entry.Stored))
            (void)VerifyPassword(entry.Stored, entry.Name);
        Check(VerifyPassword(secretHash, entry.Stored) == (entry.Stored == "secret"));
        // Any value behind the marker: libsodium reads its parameters.
        const std::string asHash = std::string(HashMarker) + entry.Stored;
        if (CheapToVerify(asHash))
            Check(!VerifyPassword(asHash, entry.Name) || asHash.size() > HashMarker.size());
    }
    return 0;
}
