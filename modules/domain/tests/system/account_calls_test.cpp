#include "system_fixture.h"

#include "data/entities/staff/staff.h"
#include "data/setting/account_answers.h"
#include "data/setting/setting_local.h"
#include "data/setting/setting_remote.h"
#include "data/setting/setting_repository.h"
#include "domain/setting_use_case.h"
#include "network/api_response.h"
#include "network/error_handler.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

namespace {

// The account page's and the shop-data wipe's calls through the real client against
// local_cloud, whose account accepts the password "123456" and the code "246810".
class AccountCallsTest : public SystemFixture {
protected:
    void SetUp() override {
        SystemFixture::SetUp();
        SettingEnvironment environment;
        environment.currentShopId = [this] { return std::optional<int64_t>(shopId_); };
        account_ = std::make_unique<SettingUseCase>(
            std::make_shared<SettingRepositoryImpl>(
                std::make_shared<SettingRemoteImpl>(clientSource()),
                std::make_shared<SettingLocalImpl>(database_, nullptr)),
            std::move(environment));
    }

    std::unique_ptr<SettingUseCase> account_;
};

// Each operation's request as the server receives it, and what the caller gets back.
TEST_F(AccountCallsTest, EachOperationSendsItsPathAndBodyAndReadsItsAnswer) {
    const std::string shop = std::to_string(shopId_);
    struct Case {
        const char* name;
        std::function<Json()> call;  // the caller's result, as JSON for comparing
        const char* path;
        std::string body;
        Json result;
    };
    const std::vector<Case> cases = {
        {"account detail",
         [&] { return Json(run(account_->getAccountDetail(42)).username.value_or(QString()).toStdString()); },
         "/api/getAccountDetail", R"({"id":42,"shop_id":)" + shop + "}", "0901234567"},
        {"password and code check",
         [&] {
             return Json(run(account_->getAccountByPasswordOrPincode(
                 Json{{"username", "0901234567"}, {"password", "123456"}, {"type", 0},
                      {"otp", "246810"}, {"shop_id", shopId_}})));
         },
         "/api/getAccountByPasswordOrPincode",
         R"({"username":"0901234567","password":"123456","type":0,"otp":"246810","shop_id":)" +
             shop + "}",
         true},
        {"order purge",
         [&] {
             return Json(run(account_->deleteOrderDataServer(
                 Json{{"password", "123456"}, {"shop_id", shopId_}})));
         },
         "/api/orders/purge", R"({"password":"123456","shop_id":)" + shop + "}", true},
        {"all-data wipe",
         [&] {
             const auto job = run(account_->softDeleteAllShopData(
                 Json{{"target_shop_id", shopId_}, {"shop_id", shopId_}, {"push_id", nullptr}}));
             return job ? Json{{"status", job->status}, {"id", job->id}} : Json();
         },
         "/api/softDeleteAllShopData",
         R"({"target_shop_id":)" + shop + R"(,"shop_id":)" + shop + R"(,"push_id":null})",
         Json{{"status", 1}, {"id", 2}}},  // the second wipe of the run, after the purge
        {"code by e-mail",
         [&] {
             return Json(run(account_->sendMailOTP(
                 Json{{"account_id", 77}, {"email", "a@b.vn"}, {"shop_id", shopId_}})));
         },
         "/api/sendMailOTP", R"({"account_id":77,"email":"a@b.vn","shop_id":)" + shop + "}", true},
        {"provider code",
         [&] {
             return Json(run(account_->sendOTP(
                 Json{{"shop_id", shopId_}, {"method", "email"}, {"type", 3}})));
         },
         "/api/sendOTP", R"({"shop_id":)" + shop + R"(,"method":"email","type":3})", true},
        // No login device and no device id: "device_id" is empty and "device_code" is left out;
        // the general keys go under the body.
        {"account deletion",
         [&] {
             run(useCase_->deactivateAccount(QStringLiteral("0901234567"), QStringLiteral("123456")));
             return Json(cloud_.state("account").value("deactivated", ""));
         },
         "/api/system/deactiveAccount",
         R"({"shop_id":)" + shop +
             R"(,"locale":"vi","username":"0901234567","password":"123456","device_id":""})",
         "0901234567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.result);
        EXPECT_EQ(lastRequest().method, QStringLiteral("POST"));
        EXPECT_EQ(lastRequest().path, QString::fromUtf8(c.path));
        EXPECT_EQ(lastRequest().json(), Json::parse(c.body));
    }
}

TEST(AccountAnswerTest, OnlyAnExplicitYesIsAccepted) {
    struct Case {
        const char* body;  // the answer as the server sent it
        bool accepted;
    };
    const Case cases[] = {
        {R"({"error_code":0,"data":true})", true},
        {R"({"error_code":0,"data":{"id":5}})", true},
        {R"({"error_code":0,"data":false})", false},
        {R"({"error_code":0,"data":null})", false},
        {R"({"error_code":0,"data":{}})", false},
        {R"({"error_code":0,"data":1})", false},
        {R"({"error_code":0,"data":"true"})", false},
        // The envelope without "data": the client hands the envelope on as the data.
        {R"({"error_code":0,"msg":"ok"})", false},
        {R"({"error_code":3,"msg":"Wrong password"})", false},
        {R"({"error_code":3,"data":true})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(isAcceptedAnswer(ApiResponse::fromJson(Json::parse(c.body))), c.accepted);
    }
}

// A refusal never starts a wipe: the server's "no" and a damaged answer read as false, and a
// wipe job that is not there reads as none.
TEST_F(AccountCallsTest, RefusalsReadAsNoAndAnEmptyJobAsNone) {
    EXPECT_FALSE(run(account_->getAccountByPasswordOrPincode(
        Json{{"password", "123456"}, {"otp", "000000"}})));
    EXPECT_FALSE(run(account_->deleteOrderDataServer(Json{{"password", "wrong"}})));
    EXPECT_TRUE(cloud_.state("account")["wipes"].empty());

    failNext(QStringLiteral("/api/sendOTP"), Json(false));
    EXPECT_FALSE(run(account_->sendOTP(Json{{"shop_id", shopId_}})));
    failNext(QStringLiteral("/api/sendMailOTP"), Json());
    EXPECT_FALSE(run(account_->sendMailOTP(Json::object())));
    failNext(QStringLiteral("/api/softDeleteAllShopData"), Json::object());
    EXPECT_EQ(run(account_->softDeleteAllShopData(Json::object())), std::nullopt);

    EXPECT_THROW(run(account_->getAccountDetail(0)), SettingAnswerError);
    EXPECT_THROW(run(useCase_->deactivateAccount(QStringLiteral("u"), QStringLiteral("bad"))),
                 ErrorHandler);
    EXPECT_FALSE(cloud_.state("account").contains("deactivated"));
}

// The console shows every request body, so credentials and a bank link's personal numbers are
// masked there while the server still receives them.
TEST_F(AccountCallsTest, TheConsoleMasksEverySensitiveBodyValue) {
    environment_->listening = true;
    const Json body{{"password", "pw-111"},      {"otp_code", "oc-222"}, {"otp", "o-333"},
                    {"otp_number", "on-444"},    {"signature", "sg-555"},
                    {"identity", "id-666"},      {"account_no", "an-777"}, {"shop_id", shopId_}};
    run(account_->sendOTP(body));
    EXPECT_EQ(lastRequest().json(), body);
    ASSERT_FALSE(environment_->loggedBodies.empty());
    const std::string logged = environment_->loggedBodies.back().dump();
    for (const char* clear : {"pw-111", "oc-222", "o-333", "on-444", "sg-555", "id-666", "an-777"}) {
        EXPECT_EQ(logged.find(clear), std::string::npos) << clear << " in " << logged;
    }
    EXPECT_NE(logged.find(std::to_string(shopId_)), std::string::npos);
}

}  // namespace
