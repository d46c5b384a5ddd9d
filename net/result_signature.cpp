#include "net/result_signature.h"

#include "common/app_error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstring>
#include <sodium.h>

QString StudentKeyPath()
{
    return QStringLiteral("student.key");
}

TResultSigner::TResultSigner(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        try {
            CreateKeyFile(path);
        } catch (const TAppError&) {
            // Another copy in the same folder made it first.
            if (!QFileInfo::exists(path))
                throw;
        }
    }
    TKeySeed seed = LoadKeySeed(path);
    crypto_sign_seed_keypair(m_publicKey.data(), m_secretKey, seed.data());
    sodium_memzero(seed.data(), seed.size());
}

TResultSigner::~TResultSigner()
{
    sodium_memzero(m_secretKey, sizeof m_secretKey);
}

std::string TResultSigner::Signed(std::string_view result) const
{
    std::string datagram(result);
    datagram += static_cast<char>(kResultSignatureVersion);
    datagram.append(reinterpret_cast<const char*>(m_publicKey.data()), m_publicKey.size());
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(result.data()), result.size(),
        m_secretKey);
    datagram.append(reinterpret_cast<const char*>(signature), sizeof signature);
    return datagram;
}

TResultSeal ResultSealOf(std::string_view plain, std::string_view trailer, TPublicKey& key)
{
    if (trailer.empty() || static_cast<unsigned char>(trailer[0]) != kResultSignatureVersion)
        return TResultSeal::Unsigned;
    // A lesson signature of the student's own may follow: what this copy
    // reads ends with its trailer.
    if (trailer.size() < kResultTrailerSize)
        return TResultSeal::Forged;
    TPublicKey signer;
    std::memcpy(signer.data(), trailer.data() + 1, signer.size());
    const auto* signature = reinterpret_cast<const unsigned char*>(trailer.data() + 1 + signer.size());
    if (sodium_init() < 0
        || crypto_sign_verify_detached(
               signature, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), signer.data())
            != 0)
        return TResultSeal::Forged;
    key = signer;
    return TResultSeal::Signed;
}
