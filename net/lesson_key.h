#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A teacher's key pair for signed lessons (Ed25519). The key file holds one
// line: the 32-byte seed as 64 hexadecimal digits; the public key is made
// from it. Public keys are written as 64 hexadecimal digits too.

using TPublicKey = std::array<std::uint8_t, 32>;
using TKeySeed = std::array<std::uint8_t, 32>;

// A fresh seed from the system's secure random source.
TKeySeed NewKeySeed();
TPublicKey PublicKeyOf(const TKeySeed& seed);

// Writes seed into path, mode 0600 also where it replaces a file.
void SaveKeySeed(const QString& path, const TKeySeed& seed);
// Whether CreateKeyFile may replace a file at its path: a key that
// replaces another cuts off everyone who trusted the old one.
enum class TKeyFileReplace { Refuse, Allow };
// A new key pair whose seed goes into path; its public key. Throws
// TAppError naming the file when one is there and replace is Refuse.
TPublicKey CreateKeyFile(const QString& path, TKeyFileReplace replace = TKeyFileReplace::Refuse);
// Reads the seed back; throws TAppError naming the file when it holds no
// such line, and when its mode lets anyone but its owner read or write it
// (naming the chmod that mends it): such a key may be somebody else's too.
TKeySeed LoadKeySeed(const QString& path);

std::string KeyHex(const TPublicKey& key);
// The keys of a TrustKey value: 64 hexadecimal digits, several apart by
// commas (blanks around them allowed), each key once however often it is
// written, in the order of its first place. Throws TAppError naming the
// bad one.
std::vector<TPublicKey> ParseTrustedKeys(std::string_view text);
// A short text to read out to a class: four groups of four hexadecimal
// digits of a hash of the key, so that a misread key does not pass.
std::string KeyFingerprint(const TPublicKey& key);
