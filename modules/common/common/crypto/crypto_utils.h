#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>

// A cryptographic operation that cannot be done: a bad key, a text that does not decode, a
// cipher text of the wrong length, a decryption that does not give text.
class CryptoException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Digests, HMACs, AES and RSA on texts: UTF-8 in; lower-case hexadecimal or standard Base64 (with
// "=" padding) out. Keys are arguments or deployment settings, never part of the code. Every
// failure throws CryptoException; nothing here catches or logs.
class CryptoUtils {
public:
    // SHA-1 as 40 hex digits; the empty text gives the empty text (no digest).
    static QString hashSha1(const QString& text);
    static QString hashSha256(const QString& text);
    static QString hashMd5(const QString& text);
    static QString hashSha512(const QString& text);

    static QString hmacSha256(const QString& key, const QString& text);
    static QString hmacSha256Base64(const QString& key, const QString& text);
    static QByteArray hmacSha256Bytes(const QByteArray& key, const QByteArray& data);

    // AES-ECB with PKCS#7 padding; the key text's UTF-8 length (16, 24, 32) picks AES-128/192/256.
    static QString encryptAES(const QString& key, const QString& text);
    // AES-ECB without removing the sender's padding: the padding bytes stay at the end of the
    // text. Bad Base64, a length that is not a whole number of blocks, a wrong key size, or a
    // result that is not UTF-8 text (a wrong key) throw instead of giving garbage.
    static QString decryptAES(const QString& key, const QString& base64Text);

    // Base64 of a fresh 16-byte vector followed by AES-256-CBC (PKCS#7) of the text, under the
    // phone-verification key of the current environment (a deployment setting) right-filled
    // with "0" to 32 characters. Throws when the setting is missing.
    static QString encryptSigVerifyPhoneNumber(const QString& text);
    // The same with an explicit key text (right-filled with "0" to 32 characters).
    static QString encryptSigVerifyPhoneNumberWithKey(const QString& keyText, const QString& text);

    // Base64 of RSA PKCS#1 v1.5 encryption with the top-up public key (a PEM setting).
    static QString encryptTopUp(const QString& text);
    // Base64 of RSASSA-PKCS1-v1_5 with SHA-256; the key is PEM text in PKCS#1 or PKCS#8 form.
    static QString rsaSign(const QString& privateKeyPem, const QString& text);
    // Base64 of RSA PKCS#1 v1.5 encryption with a public key given as Base64 of a DER
    // SubjectPublicKeyInfo (no PEM armour). It encrypts, despite its name.
    static QString hashRsa(const QString& publicKeyBase64, const QString& text);
    // RSA PKCS#1 v1.5 encryption with a public key in PEM (SubjectPublicKeyInfo or PKCS#1).
    static QString rsaEncryptPem(const QString& publicKeyPem, const QString& text);

    // RFC 4648 Base32 with "=" padding.
    static QString base32Encode(const QByteArray& bytes);
    // Decodes RFC 4648 Base32 (upper or lower case, padding optional); none when not Base32.
    static std::optional<QByteArray> base32Decode(const QString& text);
    // Strict Base64 (standard alphabet); throws on anything else.
    static QByteArray base64DecodeStrict(const QString& text);

    static QByteArray randomBytes(int count);

    // Settings that hold the keys.
    static constexpr const char* kPhoneKeyProductionSetting = "phone_signature_key_production";
    static constexpr const char* kPhoneKeyOtherSetting = "phone_signature_key_development";
    static constexpr const char* kTopUpPublicKeySetting = "topup_public_key";
};

