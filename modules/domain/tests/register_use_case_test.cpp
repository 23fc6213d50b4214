#include "domain/register_use_case.h"

#include "common/deployment_settings.h"
#include "config_cloud_fixture.h"
#include "sync_wait.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

constexpr char kTestKey[] = "0123456789abcdef0123456789abcdef";

// AES-256-CBC decryption of base64(vector + cipher text) by the openssl program, so the check
// does not share code with the encryption it checks.
QByteArray decryptSignature(const QString& signature) {
    const QByteArray raw = QByteArray::fromBase64(signature.toLatin1());
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("enc"), QStringLiteral("-d"), QStringLiteral("-aes-256-cbc"),
                   QStringLiteral("-K"), QString::fromLatin1(QByteArray(kTestKey).toHex()),
                   QStringLiteral("-iv"), QString::fromLatin1(raw.left(16).toHex())});
    if (!openssl.waitForStarted()) return {};
    openssl.write(raw.mid(16));
    openssl.closeWriteChannel();
    openssl.waitForFinished(60000);
    return openssl.readAllStandardOutput();
}

// Registration calls carry no general keys: no shop exists yet.
class RegisterUseCaseTest : public ConfigCloudFixture {
protected:
    void SetUp() override {
        ConfigCloudFixture::SetUp();
        RegisterUseCase::Hooks hooks;
        hooks.client = clientSource();
        hooks.nowSeconds = [] { return std::int64_t(1700000000); };
        useCase_ = std::make_unique<RegisterUseCase>(std::move(hooks));
    }

    std::unique_ptr<RegisterUseCase> useCase_;
};

TEST_F(RegisterUseCaseTest, PhoneSignatureDecryptsToPhoneAndTimeWithAFreshVectorEachTime) {
    ScopedDeploymentSettings keys(Json{{"phone_signature_key_production", kTestKey},
                                       {"phone_signature_key_development", kTestKey}});
    syncWait(useCase_->checkInfoRegister(QStringLiteral("+84987654321")));
    EXPECT_EQ(lastRequest().json().dump(), R"({"phone":"+84987654321","username":"","email":""})");

    QStringList signatures;
    for (int i = 0; i < 2; ++i) {
        syncWait(useCase_->verifyPhoneNumber(QStringLiteral("+84987654321")));
        const Json body = lastRequest().json();
        EXPECT_EQ(body["phone"], "+84987654321");
        signatures << QString::fromStdString(body["signature"].get<std::string>());
        EXPECT_EQ(decryptSignature(signatures.back()),
                  QByteArray(R"({"phone":"+84987654321","time":"1700000000"})"));
    }
    EXPECT_NE(QByteArray::fromBase64(signatures[0].toLatin1()).left(16),
              QByteArray::fromBase64(signatures[1].toLatin1()).left(16));
}

TEST_F(RegisterUseCaseTest, RegistrationBodyKeepsTheServersKeyOrderAndLeavesOutAnEmptyEmail) {
    ScopedDeploymentSettings keys(Json{{"phone_signature_key_production", kTestKey},
                                       {"phone_signature_key_development", kTestKey}});
    RegisterParam param;
    param.username = QStringLiteral("0987654321");
    param.phone = QStringLiteral("+84987654321");
    param.password = QStringLiteral("secret-1");
    param.shopName = QStringLiteral("Quán Mới");
    param.mainType = 1;
    param.regionId = 79;
    param.regionName = QStringLiteral("TP Hồ Chí Minh");
    param.otpCode = QStringLiteral("135246");
    const std::string head =
        R"({"sample_flg":1,"main_type":1,"username":"0987654321","phone":"+84987654321",)"
        R"("password":"secret-1","shop_name":"Quán Mới","shop_type":3,"business_areas":null,)"
        R"("invite_code":"","create_demo_data":0,"register_channel":3,"country_id":null,)"
        R"("country_name":null,"region_id":79,"region_name":"TP Hồ Chí Minh","town_id":null,)"
        R"("town_name":null,"otp_code":"135246",)";
    EXPECT_EQ(param.toMap().dump(), head + R"("business_entity":null,"from_source":1})");
    param.email = QStringLiteral("a@b.vn");
    param.businessEntity = 2;
    EXPECT_EQ(param.toMap().dump(),
              head + R"("email":"a@b.vn","business_entity":2,"from_source":1})");

    // Sent as it is, without the general keys, and accepted once the code went to the phone.
    syncWait(useCase_->verifyPhoneNumber(param.phone));
    syncWait(useCase_->verifyOtp(param.phone, param.otpCode));
    syncWait(useCase_->registerAccount(param));
    EXPECT_EQ(lastRequest().path, QStringLiteral("/api/system/register"));
    EXPECT_EQ(lastRequest().json(), param.toMap());
}

}  // namespace
