#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "common/crypto/crypto_utils.h"
#include "common/crypto/nine_pay_signature_utils.h"
#include "common/deployment_settings.h"
#include "common/services/app_environment.h"

namespace {
// The openssl command line is the independent party of these known-answer tests.
QByteArray cryptoTestOpenssl(const QStringList& args, const QByteArray& input = {}) {
    QProcess process;
    process.start(QStringLiteral("openssl"), args);
    if (!process.waitForStarted()) return {};
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(30000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

QByteArray cryptoTestReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void cryptoTestWriteFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}
}  // namespace

TEST(CryptoUtils, DigestsAndHmacMatchPublishedVectors) {
    EXPECT_EQ(CryptoUtils::hashSha1(QString()), "");  // no digest of the empty text
    EXPECT_EQ(CryptoUtils::hashSha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(CryptoUtils::hashMd5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(CryptoUtils::hashMd5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(CryptoUtils::hashSha256("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(CryptoUtils::hashSha512("abc"),
              "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
              "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
    // RFC 4231, test case 2.
    const QString hex = CryptoUtils::hmacSha256("Jefe", "what do ya want for nothing?");
    EXPECT_EQ(hex, "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    const QString b64 = CryptoUtils::hmacSha256Base64("Jefe", "what do ya want for nothing?");
    EXPECT_EQ(b64.size(), 44);
    EXPECT_EQ(QByteArray::fromBase64(b64.toLatin1()).toHex(), hex.toLatin1());
    // UTF-8 texts.
    EXPECT_EQ(CryptoUtils::hashMd5(QStringLiteral("Lỗi")),
              QString::fromLatin1(cryptoTestOpenssl({"dgst", "-md5", "-r"}, QStringLiteral("Lỗi").toUtf8()).left(32)));
}

TEST(CryptoUtils, Base32FollowsRfc4648) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "MY======"},     {"fo", "MZXQ===="},         {"foo", "MZXW6==="},
        {"foob", "MZXW6YQ="}, {"fooba", "MZXW6YTB"}, {"foobar", "MZXW6YTBOI======"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(CryptoUtils::base32Encode(plain), encoded);
        EXPECT_EQ(CryptoUtils::base32Decode(encoded), QByteArray(plain)) << encoded;
    }
    EXPECT_EQ(CryptoUtils::base32Decode("mzxw6ytboi"), QByteArray("foobar"));
    EXPECT_EQ(CryptoUtils::base32Decode("MZXW1"), std::nullopt);  // "1" is not in the alphabet
    EXPECT_EQ(CryptoUtils::base32Decode("M"), std::nullopt);      // a broken length
}

TEST(CryptoUtils, AesEcbKeepsThePaddingOnDecryptionAndAgreesWithOpenssl) {
    const QString text = QStringLiteral("{\"resCode\":\"00\",\"note\":\"Thành công\"}");
    for (const QString& key : {QStringLiteral("0123456789abcdef"), QStringLiteral("0123456789abcdef01234567"),
                              QStringLiteral("0123456789abcdef0123456789abcdef")}) {
        const QString cipher = CryptoUtils::encryptAES(key, text);
        const QString bits = QString::number(key.size() * 8);
        const QByteArray expected = cryptoTestOpenssl(
            {"enc", "-aes-" + bits + "-ecb", "-K", key.toUtf8().toHex(), "-A", "-a"}, text.toUtf8());
        EXPECT_EQ(cipher.toLatin1(), expected.trimmed()) << key.size();

        const QString plain = CryptoUtils::decryptAES(key, cipher);
        const int pad = 16 - text.toUtf8().size() % 16;
        EXPECT_EQ(plain, text + QString(pad, QChar(pad)));  // PKCS#7 bytes stay at the end
    }
}

TEST(CryptoUtils, AesDecryptionFailuresAreErrorsNotGarbage) {
    const QString key = QStringLiteral("0123456789abcdef");
    const QString cipher = CryptoUtils::encryptAES(key, QStringLiteral("{\"a\":1}"));
    EXPECT_THROW(CryptoUtils::decryptAES(QStringLiteral("short"), cipher), CryptoException);
    EXPECT_THROW(CryptoUtils::encryptAES(QStringLiteral("short"), "x"), CryptoException);
    EXPECT_THROW(CryptoUtils::decryptAES(key, QStringLiteral("not base64!")), CryptoException);
    EXPECT_THROW(CryptoUtils::decryptAES(key, QStringLiteral("AAAA")), CryptoException);  // 3 bytes
    // The wrong key gives bytes that are no text: an error, not replacement characters.
    int refused = 0;
    for (int i = 0; i < 8; ++i) {
        const QString wrong = QStringLiteral("fedcba987654321") + QString::number(i);
        try {
            CryptoUtils::decryptAES(wrong, CryptoUtils::encryptAES(key, QString(64, QLatin1Char('x'))));
        } catch (const CryptoException&) {
            ++refused;
        }
    }
    EXPECT_EQ(refused, 8);
}

TEST(CryptoUtils, PhoneSignatureUsesAFreshVectorAndTheEnvironmentsKeySetting) {
    ScopedDeploymentSettings settings(Json{{"phone_signature_key_production", "prodkey"},
                                           {"phone_signature_key_development", "devkey"}});
    const QString text = QStringLiteral("{\"phone\":\"0900000000\",\"time\":\"1700000000\"}");
    const QString first = CryptoUtils::encryptSigVerifyPhoneNumber(text);
    const QString second = CryptoUtils::encryptSigVerifyPhoneNumber(text);
    EXPECT_NE(first, second);
    for (const QString& answer : {first, second}) {
        const QByteArray raw = QByteArray::fromBase64(answer.toLatin1());
        const QByteArray key = QByteArray("prodkey").leftJustified(32, '0');
        const QByteArray plain = cryptoTestOpenssl(
            {"enc", "-d", "-aes-256-cbc", "-K", key.toHex(), "-iv", raw.left(16).toHex()}, raw.mid(16));
        EXPECT_EQ(plain, text.toUtf8());
    }
    CommonValue::setCurrentEnvironment(AppEnvironment::dev);
    const QByteArray raw =
        QByteArray::fromBase64(CryptoUtils::encryptSigVerifyPhoneNumber(text).toLatin1());
    CommonValue::setCurrentEnvironment(AppEnvironment::production);
    const QByteArray plain = cryptoTestOpenssl({"enc", "-d", "-aes-256-cbc", "-K",
                                                QByteArray("devkey").leftJustified(32, '0').toHex(),
                                                "-iv", raw.left(16).toHex()},
                                               raw.mid(16));
    EXPECT_EQ(plain, text.toUtf8());

    ScopedDeploymentSettings none(Json::object());
    EXPECT_THROW(CryptoUtils::encryptSigVerifyPhoneNumber(text), CryptoException);
    EXPECT_THROW(CryptoUtils::encryptTopUp(text), CryptoException);
}

class CryptoRsaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        pkcs8 = dir->filePath("key8.pem");
        pkcs1 = dir->filePath("key1.pem");
        pub = dir->filePath("pub.pem");
        cryptoTestOpenssl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", pkcs8});
        cryptoTestOpenssl({"pkey", "-in", pkcs8, "-traditional", "-out", pkcs1});
        cryptoTestOpenssl({"pkey", "-in", pkcs8, "-pubout", "-out", pub});
    }
    static void TearDownTestSuite() { delete dir; }

    static QByteArray decrypt(const QString& base64) {
        const QString file = dir->filePath("ct.bin");
        cryptoTestWriteFile(file, QByteArray::fromBase64(base64.toLatin1()));
        return cryptoTestOpenssl({"pkeyutl", "-decrypt", "-inkey", pkcs8, "-pkeyopt",
                                  "rsa_padding_mode:pkcs1", "-in", file});
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline QString pkcs8, pkcs1, pub;
};

TEST_F(CryptoRsaTest, SignaturesOfBothKeyFormsVerifyWithOpenssl) {
    ASSERT_TRUE(cryptoTestReadFile(pkcs1).startsWith("-----BEGIN RSA PRIVATE KEY-----"));
    ASSERT_TRUE(cryptoTestReadFile(pkcs8).startsWith("-----BEGIN PRIVATE KEY-----"));
    const QString text = QStringLiteral("{\"amount\":150000,\"note\":\"Cà phê\"}");
    const QString data = dir->filePath("data.txt");
    cryptoTestWriteFile(data, text.toUtf8());
    for (const QString& keyFile : {pkcs1, pkcs8}) {
        const QString signature = CryptoUtils::rsaSign(QString::fromUtf8(cryptoTestReadFile(keyFile)), text);
        EXPECT_EQ(signature.size(), 344);
        const QString sig = dir->filePath("sig.bin");
        cryptoTestWriteFile(sig, QByteArray::fromBase64(signature.toLatin1()));
        EXPECT_EQ(cryptoTestOpenssl({"dgst", "-sha256", "-verify", pub, "-signature", sig, data}).trimmed(),
                  "Verified OK");
    }
    EXPECT_THROW(CryptoUtils::rsaSign(QStringLiteral("-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----"), text),
                 CryptoException);
}

TEST_F(CryptoRsaTest, EncryptionsDecryptWithTheMatchingPrivateKey) {
    const QString pem = QString::fromUtf8(cryptoTestReadFile(pub));
    QString der = QString::fromLatin1(
        cryptoTestOpenssl({"pkey", "-in", pkcs8, "-pubout", "-outform", "DER"}).toBase64());

    const QString code = QStringLiteral("970436123456789012");
    const QString viaDer = CryptoUtils::hashRsa(der, code);
    EXPECT_EQ(viaDer.size(), 344);
    EXPECT_EQ(decrypt(viaDer), code.toUtf8());
    EXPECT_NE(CryptoUtils::hashRsa(der, code), viaDer);  // random padding

    ScopedDeploymentSettings settings(Json{{"topup_public_key", pem.toStdString()}});
    const QString topUp = CryptoUtils::encryptTopUp(QStringLiteral("{\"product_id\":1}"));
    EXPECT_EQ(topUp.size(), 344);
    EXPECT_EQ(decrypt(topUp), QByteArray("{\"product_id\":1}"));

    EXPECT_NO_THROW(CryptoUtils::hashRsa(der, QString(245, QLatin1Char('a'))));
    EXPECT_THROW(CryptoUtils::hashRsa(der, QString(246, QLatin1Char('a'))), CryptoException);
    EXPECT_THROW(CryptoUtils::hashRsa(QStringLiteral("AAAA"), code), CryptoException);
    EXPECT_THROW(CryptoUtils::rsaEncryptPem(QStringLiteral("nonsense"), code), CryptoException);
}

TEST(NinePaySignatureUtils, CanonicalTextsAndSignatures) {
    EXPECT_EQ(NinePaySignatureUtils::urlEncode(QStringLiteral("a b*~")), "a+b%2A%7E");
    EXPECT_EQ(NinePaySignatureUtils::urlEncode(QStringLiteral("Đ-_.")), "%C4%90-_.");
    const Json params = {{"b", "2"}, {"a", "a b*~"}, {"n", nullptr}, {"amount", 150000.0}, {"q", 3}};
    EXPECT_EQ(NinePaySignatureUtils::buildCanonicalizedResources(params),
              "a=a+b%2A%7E&amount=150000.0&b=2&q=3");
    EXPECT_EQ(NinePaySignatureUtils::buildCanonicalizedResources(Json::object()), "");

    // GET without parameters: three lines, signed as openssl signs them.
    const QString date = QStringLiteral("1700000000");
    const QString uri = QStringLiteral("https://sand-payment.9pay.vn/v2/payments/create");
    const QString signature = NinePaySignatureUtils::buildSignature(
        QStringLiteral("secret"), QStringLiteral("get"), Json::object(), date, NinePaySignatureType::qr, uri);
    const QByteArray expected = cryptoTestOpenssl({"dgst", "-sha256", "-hmac", "secret", "-binary"},
                                                  ("GET\n" + uri + "\n" + date).toUtf8())
                                    .toBase64();
    EXPECT_EQ(signature.toLatin1(), expected);

    // pos: one pair "json" = the form-encoded compact JSON text of the parameters.
    const Json posParams = {{"amount", 1000}, {"desc", "x y"}};
    const QString posSignature = NinePaySignatureUtils::buildSignature(
        QStringLiteral("secret"), QStringLiteral("POST"), posParams, date, NinePaySignatureType::pos, uri);
    const QString canonical = QStringLiteral("json=") +
                              NinePaySignatureUtils::urlEncode(QStringLiteral("{\"amount\":1000,\"desc\":\"x y\"}"));
    EXPECT_EQ(canonical, "json=%7B%22amount%22%3A1000%2C%22desc%22%3A%22x+y%22%7D");
    EXPECT_EQ(posSignature, CryptoUtils::hmacSha256Base64(
                                QStringLiteral("secret"), "POST\n" + uri + "\n" + date + "\n" + canonical));

    const auto headers = NinePaySignatureUtils::buildSignedHeaders(
        QStringLiteral("https://sand-payment.9pay.vn"), QStringLiteral("/v2/payments/create"),
        QStringLiteral("MK"), QStringLiteral("secret"), QStringLiteral("GET"), Json::object(), date);
    ASSERT_EQ(headers.size(), 2);
    EXPECT_EQ(headers[0], std::make_pair(QStringLiteral("Date"), date));
    EXPECT_EQ(headers[1].first, "Authorization");
    EXPECT_EQ(headers[1].second,
              "Signature Algorithm=HS256,Credential=MK,SignedHeaders=,Signature=" + signature);
}
