#include "common/crypto/secret_verifier.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "common/crypto/crypto_utils.h"

namespace {

const QString kVerifierPrefix = QStringLiteral("$pbkdf2-sha256$");
constexpr int kVerifierSaltBytes = 16;
constexpr int kVerifierKeyBytes = 32;
constexpr int kVerifierMinIterations = 1000;
constexpr int kVerifierMaxIterations = 5000000;

QByteArray verifierDerive(const QByteArray& secret, const QByteArray& salt, int iterations) {
    QByteArray key(kVerifierKeyBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), kVerifierKeyBytes,
                          reinterpret_cast<unsigned char*>(key.data())) != 1) {
        throw CryptoException("The secret verifier could not be derived");
    }
    return key;
}

}  // namespace

namespace SecretVerifier {

QString make(const QString& secret, int iterations) {
    if (secret.isEmpty()) return QString();
    if (iterations < kVerifierMinIterations || iterations > kVerifierMaxIterations) {
        throw CryptoException("The verifier's iteration count is out of range");
    }
    const QByteArray salt = CryptoUtils::randomBytes(kVerifierSaltBytes);
    const QByteArray key = verifierDerive(secret.toUtf8(), salt, iterations);
    return kVerifierPrefix + QString::number(iterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') +
           QString::fromLatin1(key.toBase64());
}

bool isVerifier(const QString& text) {
    return text.startsWith(kVerifierPrefix);
}

bool matches(const QString& verifier, const QString& secret) {
    if (secret.isEmpty() || !isVerifier(verifier)) return false;
    const QStringList parts = verifier.mid(kVerifierPrefix.size()).split(QLatin1Char('$'));
    if (parts.size() != 3) return false;
    bool numeric = false;
    const int iterations = parts[0].toInt(&numeric);
    if (!numeric || iterations < kVerifierMinIterations || iterations > kVerifierMaxIterations) {
        return false;
    }
    const auto salt = QByteArray::fromBase64Encoding(parts[1].toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    const auto expected = QByteArray::fromBase64Encoding(parts[2].toLatin1(),
                                                         QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !expected || salt.decoded.size() < 8 ||
        expected.decoded.size() != kVerifierKeyBytes) {
        return false;
    }
    const QByteArray actual = verifierDerive(secret.toUtf8(), salt.decoded, iterations);
    return CRYPTO_memcmp(actual.constData(), expected.decoded.constData(), kVerifierKeyBytes) == 0;
}

}  // namespace SecretVerifier
