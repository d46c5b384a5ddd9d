#include "net/lesson_key.h"

#include "core/hex_digit.h"

#include "common/app_error.h"
#include "common/file_io.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <sodium.h>

namespace {

void InitSodium()
{
    // Repeated calls are fine: sodium_init returns 1 when the library is already running, and just
    // a negative result is a failure.
    if (sodium_init() < 0)
        throw TAppError(
            QCoreApplication::translate("LessonKey", "Не удалось запустить библиотеку libsodium."));
}

std::string Hex(const std::uint8_t* bytes, std::size_t size)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * size);
    for (std::size_t i = 0; i < size; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

// 64 hexadecimal digits into 32 bytes; false for anything else.
bool FromHex(std::string_view text, std::array<std::uint8_t, 32>& bytes)
{
    if (text.size() != 64)
        return false;
    for (std::size_t i = 0; i < 32; ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return true;
}

// Line ends are removed at the back but not at the front, so a key file that starts with an empty
// line is refused.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty()
        && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// path as a shell word, so that the chmod shown can be pasted as it is.
QString ShellWord(const QString& path)
{
    const bool plain = std::all_of(path.begin(), path.end(), [](QChar c) {
        return c.isLetterOrNumber() || QStringLiteral("/._-+,:@%").contains(c);
    });
    if (plain && !path.isEmpty())
        return path;
    return QLatin1Char('\'') + QString(path).replace(QStringLiteral("'"), QStringLiteral("'\\''"))
        + QLatin1Char('\'');
}

} // namespace

TKeySeed NewKeySeed()
{
    InitSodium();
    TKeySeed seed;
    randombytes_buf(seed.data(), seed.size());
    return seed;
}

TPublicKey PublicKeyOf(const TKeySeed& seed)
{
    InitSodium();
    TPublicKey key;
    std::array<std::uint8_t, crypto_sign_SECRETKEYBYTES> secret;
    // This call also yields the 64-byte secret key, which is not needed here and is wiped below.
    crypto_sign_seed_keypair(key.data(), secret.data(), seed.data());
    sodium_memzero(secret.data(), secret.size());
    return key;
}

void SaveKeySeed(const QString& path, const TKeySeed& seed)
{
    std::string line = Hex(seed.data(), seed.size()) + "\r\n";
    WriteFileAtomic(path, line, TNewFileAccess::OwnerOnlyAlways);
    sodium_memzero(line.data(), line.size());
}

TPublicKey CreateKeyFile(const QString& path, TKeyFileReplace replace)
{
    if (replace == TKeyFileReplace::Refuse && QFileInfo(path).exists())
        throw TAppError(QCoreApplication::translate("LessonKey",
            "Файл ключа \"%1\" уже есть: новый ключ не записан. Ученики доверяют ключу из этого файла; "
            "чтобы всё же заменить его, добавьте --force.")
                            .arg(FullPath(path)));
    TKeySeed seed = NewKeySeed();
    SaveKeySeed(path, seed);
    const TPublicKey key = PublicKeyOf(seed);
    sodium_memzero(seed.data(), seed.size());
    return key;
}

TKeySeed LoadKeySeed(const QString& path)
{
    unsigned permissions = 0;
    std::string text = ReadWholeFile(path, &permissions);
    if ((permissions & 077u) != 0) {
        sodium_memzero(text.data(), text.size());
        throw TAppError(QCoreApplication::translate("LessonKey",
            "Права %1 у файла ключа \"%2\" слишком открыты: его могут прочесть или изменить не только "
            "вы, и ключ не используется. Исправьте права командой\nchmod 600 %3")
                            .arg(QStringLiteral("%1").arg(permissions, 4, 8, QLatin1Char('0')), FullPath(path),
                                ShellWord(path)));
    }
    TKeySeed seed;
    const bool read = FromHex(Trimmed(text), seed);
    sodium_memzero(text.data(), text.size());
    if (!read)
        throw TAppError(QCoreApplication::translate(
            "LessonKey", "Файл ключа \"%1\" должен содержать одну строку из 64 шестнадцатеричных цифр.")
                            .arg(FullPath(path)));
    return seed;
}

std::string KeyHex(const TPublicKey& key)
{
    return Hex(key.data(), key.size());
}

std::vector<TPublicKey> ParseTrustedKeys(std::string_view text)
{
    std::vector<TPublicKey> keys;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view part = Trimmed(text.substr(0, comma));
        TPublicKey key;
        if (!FromHex(part, key))
            throw TAppError(QCoreApplication::translate("LessonKey",
                "В net.cfg ключ TrustKey должен быть 64 шестнадцатеричными цифрами (несколько - через "
                "запятую), "
                "а не \"%1\".")
                                .arg(QString::fromLatin1(part.data(), static_cast<qsizetype>(part.size()))));
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            keys.push_back(key);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return keys;
}

std::string KeyFingerprint(const TPublicKey& key)
{
    InitSodium();
    // Eight bytes of hash give 16 digits, which fill the four groups exactly.
    std::array<std::uint8_t, 8> hash;
    crypto_generichash(hash.data(), hash.size(), key.data(), key.size(), nullptr, 0);
    const std::string hex = Hex(hash.data(), hash.size());
    return hex.substr(0, 4) + '-' + hex.substr(4, 4) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4);
}
