#include "common/crypto/crypto_utils.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <openssl/bio.h>
#include <openssl/core_names.h>
#include <openssl/decoder.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstring>
#include <memory>
#include <vector>

#include "common/deployment_settings.h"
#include "common/services/app_environment.h"

namespace {

struct CryptoEvpCipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct CryptoEvpPkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CryptoEvpPkeyCtxFree {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
struct CryptoEvpMdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct CryptoBioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
using CryptoPkey = std::unique_ptr<EVP_PKEY, CryptoEvpPkeyFree>;

[[noreturn]] void cryptoFail(const char* what) {
    // Keep OpenSSL's reason for the developer; never any key material.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    std::string message = what;
    if (code != 0) {
        char reason[256];
        ERR_error_string_n(code, reason, sizeof reason);
        message += std::string(" (") + reason + ")";
    }
    throw CryptoException(message);
}

QString cryptoHex(QCryptographicHash::Algorithm algorithm, const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), algorithm).toHex());
}

const EVP_CIPHER* cryptoAesEcb(int keyBytes) {
    switch (keyBytes) {
        case 16:
            return EVP_aes_128_ecb();
        case 24:
            return EVP_aes_192_ecb();
        case 32:
            return EVP_aes_256_ecb();
        default:
            throw CryptoException("AES key must be 16, 24 or 32 bytes, not " +
                                  std::to_string(keyBytes));
    }
}

QByteArray cryptoCipher(const EVP_CIPHER* cipher, const QByteArray& key, const QByteArray& iv,
                        const QByteArray& input, bool encrypt, bool padding) {
    std::unique_ptr<EVP_CIPHER_CTX, CryptoEvpCipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) cryptoFail("cannot make a cipher context");
    const auto* ivData = iv.isEmpty() ? nullptr : reinterpret_cast<const unsigned char*>(iv.constData());
    if (EVP_CipherInit_ex2(ctx.get(), cipher, reinterpret_cast<const unsigned char*>(key.constData()),
                           ivData, encrypt ? 1 : 0, nullptr) != 1) {
        cryptoFail("cannot start the cipher");
    }
    EVP_CIPHER_CTX_set_padding(ctx.get(), padding ? 1 : 0);
    QByteArray out(input.size() + EVP_CIPHER_CTX_get_block_size(ctx.get()), Qt::Uninitialized);
    int written = 0;
    int total = 0;
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                         reinterpret_cast<const unsigned char*>(input.constData()),
                         int(input.size())) != 1) {
        cryptoFail("cipher failed");
    }
    total = written;
    if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + total,
                           &written) != 1) {
        cryptoFail(encrypt ? "encryption failed" : "decryption failed");
    }
    total += written;
    out.truncate(total);
    return out;
}

QString cryptoBase64(const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); }

CryptoPkey cryptoReadPem(const QByteArray& pem, bool privateKey) {
    std::unique_ptr<BIO, CryptoBioFree> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    if (!bio) cryptoFail("cannot read the key");
    // PEM_read_bio_PrivateKey reads "RSA PRIVATE KEY" (PKCS#1) and "PRIVATE KEY" (PKCS#8);
    // PEM_read_bio_PUBKEY reads "PUBLIC KEY"; PKCS#1 "RSA PUBLIC KEY" is tried after it.
    EVP_PKEY* key = privateKey ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                               : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
    if (!key && !privateKey) {
        ERR_clear_error();
        std::unique_ptr<BIO, CryptoBioFree> again(BIO_new_mem_buf(pem.constData(), int(pem.size())));
        OSSL_DECODER_CTX* dctx = OSSL_DECODER_CTX_new_for_pkey(
            &key, "PEM", "type-specific", "RSA", EVP_PKEY_PUBLIC_KEY, nullptr, nullptr);
        if (dctx) {
            OSSL_DECODER_from_bio(dctx, again.get());
            OSSL_DECODER_CTX_free(dctx);
        }
    }
    if (!key) cryptoFail(privateKey ? "not an RSA private key" : "not an RSA public key");
    CryptoPkey owned(key);
    if (EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) throw CryptoException("the key is not an RSA key");
    return owned;
}

QString cryptoRsaEncrypt(EVP_PKEY* key, const QString& text) {
    std::unique_ptr<EVP_PKEY_CTX, CryptoEvpPkeyCtxFree> ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1) {
        cryptoFail("cannot start RSA encryption");
    }
    const QByteArray input = text.toUtf8();
    size_t outLength = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(input.constData());
    if (EVP_PKEY_encrypt(ctx.get(), nullptr, &outLength, in, size_t(input.size())) != 1) {
        cryptoFail("RSA encryption failed");
    }
    // PKCS#1 v1.5 leaves room for at most (key bytes - 11) bytes of message.
    if (size_t(input.size()) + 11 > outLength) {
        throw CryptoException("the text is too long for the RSA key");
    }
    QByteArray out(qsizetype(outLength), Qt::Uninitialized);
    if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &outLength, in,
                         size_t(input.size())) != 1) {
        cryptoFail("RSA encryption failed");
    }
    out.truncate(qsizetype(outLength));
    return cryptoBase64(out);
}

}  // namespace

QString CryptoUtils::hashSha1(const QString& text) {
    if (text.isEmpty()) return QString();
    return cryptoHex(QCryptographicHash::Sha1, text);
}

QString CryptoUtils::hashSha256(const QString& text) { return cryptoHex(QCryptographicHash::Sha256, text); }

QString CryptoUtils::hashMd5(const QString& text) { return cryptoHex(QCryptographicHash::Md5, text); }

QString CryptoUtils::hashSha512(const QString& text) { return cryptoHex(QCryptographicHash::Sha512, text); }

QByteArray CryptoUtils::hmacSha256Bytes(const QByteArray& key, const QByteArray& data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.constData(), int(key.size()),
              reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()), out,
              &length)) {
        cryptoFail("HMAC failed");
    }
    return QByteArray(reinterpret_cast<const char*>(out), int(length));
}

QString CryptoUtils::hmacSha256(const QString& key, const QString& text) {
    return QString::fromLatin1(hmacSha256Bytes(key.toUtf8(), text.toUtf8()).toHex());
}

QString CryptoUtils::hmacSha256Base64(const QString& key, const QString& text) {
    return cryptoBase64(hmacSha256Bytes(key.toUtf8(), text.toUtf8()));
}

QString CryptoUtils::encryptAES(const QString& key, const QString& text) {
    const QByteArray keyBytes = key.toUtf8();
    return cryptoBase64(
        cryptoCipher(cryptoAesEcb(int(keyBytes.size())), keyBytes, {}, text.toUtf8(), true, true));
}

QString CryptoUtils::decryptAES(const QString& key, const QString& base64Text) {
    const QByteArray keyBytes = key.toUtf8();
    const EVP_CIPHER* cipher = cryptoAesEcb(int(keyBytes.size()));
    const QByteArray data = base64DecodeStrict(base64Text);
    if (data.isEmpty() || data.size() % 16 != 0) {
        throw CryptoException("AES cipher text is not a whole number of 16-byte blocks");
    }
    const QByteArray plain = cryptoCipher(cipher, keyBytes, {}, data, false, false);
    // A wrong key gives random bytes, which are almost never UTF-8: report it, do not pass
    // replacement characters on as if they were the answer.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = decoder(plain);
    if (decoder.hasError()) throw CryptoException("AES decryption did not give UTF-8 text");
    return result;
}

QString CryptoUtils::encryptSigVerifyPhoneNumberWithKey(const QString& keyText, const QString& text) {
    QByteArray key = keyText.leftJustified(32, QLatin1Char('0')).toUtf8();
    if (key.size() != 32) {
        throw CryptoException("the phone-verification key must be at most 32 one-byte characters");
    }
    const QByteArray iv = randomBytes(16);
    const QByteArray cipherText = cryptoCipher(EVP_aes_256_cbc(), key, iv, text.toUtf8(), true, true);
    return cryptoBase64(iv + cipherText);
}

QString CryptoUtils::encryptSigVerifyPhoneNumber(const QString& text) {
    const char* setting = CommonValue::currentEnvironment() == AppEnvironment::production
                              ? kPhoneKeyProductionSetting
                              : kPhoneKeyOtherSetting;
    const QString key = DeploymentSettings::instance().value(QString::fromLatin1(setting));
    if (key.isEmpty()) {
        throw CryptoException(std::string("the deployment setting ") + setting + " is not set");
    }
    return encryptSigVerifyPhoneNumberWithKey(key, text);
}

QString CryptoUtils::encryptTopUp(const QString& text) {
    const QString pem =
        DeploymentSettings::instance().value(QString::fromLatin1(kTopUpPublicKeySetting));
    if (pem.isEmpty()) {
        throw CryptoException(std::string("the deployment setting ") + kTopUpPublicKeySetting +
                              " is not set");
    }
    return rsaEncryptPem(pem, text);
}

QString CryptoUtils::rsaEncryptPem(const QString& publicKeyPem, const QString& text) {
    CryptoPkey key = cryptoReadPem(publicKeyPem.toUtf8(), false);
    return cryptoRsaEncrypt(key.get(), text);
}

QString CryptoUtils::rsaSign(const QString& privateKeyPem, const QString& text) {
    CryptoPkey key = cryptoReadPem(privateKeyPem.toUtf8(), true);
    std::unique_ptr<EVP_MD_CTX, CryptoEvpMdCtxFree> ctx(EVP_MD_CTX_new());
    EVP_PKEY_CTX* pctx = nullptr;
    if (!ctx || EVP_DigestSignInit_ex(ctx.get(), &pctx, "SHA256", nullptr, nullptr, key.get(),
                                      nullptr) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) != 1) {
        cryptoFail("cannot start the RSA signature");
    }
    const QByteArray input = text.toUtf8();
    size_t length = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(input.constData());
    if (EVP_DigestSign(ctx.get(), nullptr, &length, in, size_t(input.size())) != 1) {
        cryptoFail("RSA signature failed");
    }
    QByteArray signature(qsizetype(length), Qt::Uninitialized);
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, in,
                       size_t(input.size())) != 1) {
        cryptoFail("RSA signature failed");
    }
    signature.truncate(qsizetype(length));
    return cryptoBase64(signature);
}

QString CryptoUtils::hashRsa(const QString& publicKeyBase64, const QString& text) {
    const QByteArray der = base64DecodeStrict(publicKeyBase64.trimmed());
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    // d2i_PUBKEY reads the SubjectPublicKeyInfo: the algorithm, then the bit string holding the
    // modulus and the public exponent.
    EVP_PKEY* raw = d2i_PUBKEY(nullptr, &p, long(der.size()));
    if (!raw) cryptoFail("not an RSA public key");
    CryptoPkey key(raw);
    if (EVP_PKEY_get_base_id(raw) != EVP_PKEY_RSA) throw CryptoException("the key is not an RSA key");
    return cryptoRsaEncrypt(raw, text);
}

namespace {
constexpr char kCryptoBase32Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
}

QString CryptoUtils::base32Encode(const QByteArray& bytes) {
    QString out;
    out.reserve((bytes.size() + 4) / 5 * 8);
    quint32 buffer = 0;
    int bits = 0;
    for (char c : bytes) {
        buffer = (buffer << 8) | quint8(c);
        bits += 8;
        while (bits >= 5) {
            out += QLatin1Char(kCryptoBase32Alphabet[(buffer >> (bits - 5)) & 31]);
            bits -= 5;
        }
    }
    if (bits > 0) out += QLatin1Char(kCryptoBase32Alphabet[(buffer << (5 - bits)) & 31]);
    while (out.size() % 8 != 0) out += QLatin1Char('=');
    return out;
}

std::optional<QByteArray> CryptoUtils::base32Decode(const QString& text) {
    QString body = text;
    while (body.endsWith(QLatin1Char('='))) body.chop(1);
    QByteArray out;
    quint32 buffer = 0;
    int bits = 0;
    for (QChar ch : body) {
        const char c = char(ch.toUpper().unicode());
        const char* pos = ch.unicode() < 128 ? std::strchr(kCryptoBase32Alphabet, c) : nullptr;
        if (!pos || c == '\0') return std::nullopt;
        buffer = (buffer << 5) | quint32(pos - kCryptoBase32Alphabet);
        bits += 5;
        if (bits >= 8) {
            out += char((buffer >> (bits - 8)) & 0xff);
            bits -= 8;
        }
    }
    // Leftover bits are the zero fill of the last group; more than 4 means a broken length.
    if (bits >= 5) return std::nullopt;
    return out;
}

QByteArray CryptoUtils::base64DecodeStrict(const QString& text) {
    auto result = QByteArray::fromBase64Encoding(text.toLatin1(),
                                                 QByteArray::AbortOnBase64DecodingErrors);
    if (!result || (text.size() % 4) != 0) throw CryptoException("not Base64 text");
    return *result;
}

QByteArray CryptoUtils::randomBytes(int count) {
    std::vector<quint32> words(size_t(count + 3) / 4);
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    return QByteArray(reinterpret_cast<const char*>(words.data()), count);
}
