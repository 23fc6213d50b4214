#include <gtest/gtest.h>


#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "mpos_integration/mpos_integration_bloc.h"
#include "resources/s.h"
#include "widget_test_support.h"

namespace {

namespace E = MPosIntegrationEvents;

bool mposSettle(const BlocBase& bloc) {
    widget_test::spin();
    const bool settled = widget_test::spinUntil([&] { return !bloc.isProcessing(); });
    widget_test::spin();
    return settled && !bloc.isProcessing();
}

// The provider's endpoints as recorded calls; the confirmation can be held open to show what
// happens while it is on its way.
class MPosIntegrationBlocTest : public ::testing::Test {
protected:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }

    std::unique_ptr<MPosIntegrationBloc> bloc() {
        MPosIntegrationEnvironment env;
        env.get = [this](QString path, Json query) -> QCoro::Task<Json> {
            gets.append(path);
            if (failLoad) throw std::runtime_error("Mất kết nối");
            if (path.endsWith(QLatin1String("city"))) {
                co_return Json::array({{{"code", "01"}, {"name", "Hà Nội"}}, {{"code", "79"}, {"name", "Hồ Chí Minh"}}});
            }
            if (path.endsWith(QLatin1String("customer-type"))) {
                Json listed = types;
                co_return listed;
            }
            if (path.endsWith(QLatin1String("bank"))) co_return Json::array({{{"code", "VBA"}, {"bankName", "Agribank"}}});
            if (path.endsWith(QLatin1String("policy"))) co_return Json{{"policyLink", "https://x.vn/terms"}};
            districtQueries.push_back(query);
            co_return Json::array({{{"code", "760"}, {"name", "Quận 1"}}, {{"code", "769"}, {"name", "Thủ Đức"}}});
        };
        env.post = [this](QString path, Json body) -> QCoro::Task<void> {
            posts.append({path, body});
            if (holdPost) co_await Clock::instance().sleep(std::chrono::milliseconds(100));
            if (rejectPost > 0) {
                --rejectPost;
                throw std::runtime_error("Mã OTP không đúng");
            }
        };
        env.createWalletSetting = [this](Json body) -> QCoro::Task<std::int64_t> {
            registrations.push_back(body);
            co_return settingId;
        };
        env.toastError = [this](const QString& t) { errors << t; };
        env.showLoading = [this] { ++loading; };
        env.closeLoading = [this] { --loading; };
        env.reportError = [this](std::exception_ptr) { ++reported; };
        ShopBranch branch;
        branch.shopId = 1001;
        branch.shopName = QStringLiteral("Cà phê Sáng");
        branch.shopPhone = QStringLiteral("+84901234567");
        branch.shopRegionName = QStringLiteral("Thành phố Hồ Chí Minh");
        branch.shopTownName = QStringLiteral("Thành phố Thủ Đức");
        auto out = std::make_unique<MPosIntegrationBloc>(env, branch);
        out->add(E::InitiatedPage{});
        EXPECT_TRUE(mposSettle(*out));
        return out;
    }

    Json types = Json::array({{{"code", "COMPANY"}, {"name", "Doanh nghiệp"}}, {{"code", "INDIVIDUAL"}, {"name", "Cá nhân"}}});
    bool failLoad = false;
    bool holdPost = false;
    int rejectPost = 0;
    std::int64_t settingId = 55;
    QStringList gets;
    std::vector<Json> districtQueries, registrations;
    QList<std::pair<QString, Json>> posts;
    QStringList errors;
    int loading = 0;
    int reported = 0;
};

TEST_F(MPosIntegrationBlocTest, TheFormStartsFromTheShopAndSendsTheRegistration) {
    auto flow = bloc();
    const MPosIntegrationState& s = flow->state();
    EXPECT_EQ(s.screenState, MPosScreenState::success);
    ASSERT_TRUE(s.selectedCity);
    EXPECT_EQ(s.selectedCity->code, QStringLiteral("79"));
    ASSERT_TRUE(s.selectedDistrict);
    EXPECT_EQ(s.selectedDistrict->code, QStringLiteral("769"));
    EXPECT_EQ(districtQueries[0]["city_code"], "79");
    EXPECT_EQ(s.selectedCustomerType->code, QStringLiteral("INDIVIDUAL"));
    EXPECT_EQ(s.policyLink, QStringLiteral("https://x.vn/terms"));
    EXPECT_EQ(flow->form().paymentMethodName, QStringLiteral("MPos VietQR"));

    // No bank yet: the pickers show their messages and nothing is sent, without a toast.
    flow->add(E::OnPaymentIntegration{true, {}});
    ASSERT_TRUE(mposSettle(*flow));
    EXPECT_TRUE(flow->state().validate);
    EXPECT_TRUE(errors.isEmpty());
    flow->add(E::OnChangeBank{s.banks[0]});
    flow->add(E::OnPaymentIntegration{true, {}});
    ASSERT_TRUE(mposSettle(*flow));
    EXPECT_EQ(errors, QStringList{S::current().agreeToMposVietQrTerms()});
    EXPECT_TRUE(registrations.empty());

    flow->form().businessRegistrationNumber = QStringLiteral("0312");
    flow->form().accountNumber = QStringLiteral("1234");
    flow->add(E::OnChangeAgreeToTerms{});
    std::int64_t registered = 0;
    flow->add(E::OnPaymentIntegration{true, [&registered](std::int64_t id) { registered = id; }});
    ASSERT_TRUE(mposSettle(*flow));
    EXPECT_EQ(registered, 55);
    ASSERT_EQ(registrations.size(), 1u);
    const Json info = Json::parse(registrations[0]["info"].get<std::string>());
    EXPECT_EQ(info["mobile"], "0901234567");
    EXPECT_EQ(info["businessRegistrationNumber"], "") << "an individual has none";
    EXPECT_EQ(info["customerType"], "INDIVIDUAL");
    EXPECT_EQ(info["accountNo"], "1234");
    EXPECT_EQ(registrations[0]["name_type"], "Mpos 2.0");

    settingId = -1;
    flow->add(E::OnPaymentIntegration{true, [&registered](std::int64_t id) { registered = id; }});
    ASSERT_TRUE(mposSettle(*flow));
    EXPECT_EQ(registered, 55);
    EXPECT_EQ(errors.last(), S::current().failed());
    EXPECT_EQ(loading, 0);
}

TEST_F(MPosIntegrationBlocTest, ProviderListsAndPhoneFormsReadAsTheShopExpects) {
    EXPECT_EQ(MPosIntegrationBloc::normalisePhone(QStringLiteral("+84901")), QStringLiteral("0901"));
    EXPECT_EQ(MPosIntegrationBloc::normalisePhone(QStringLiteral("84901")), QStringLiteral("0901"));
    EXPECT_EQ(MPosIntegrationBloc::normalisePhone(QStringLiteral("+1555")), QStringLiteral("1555"));
    EXPECT_EQ(MPosIntegrationBloc::normalisePhone(QStringLiteral("0901")), QStringLiteral("0901"));

    types = Json::array();
    auto noTypes = bloc();
    EXPECT_FALSE(noTypes->state().selectedCustomerType);
    EXPECT_TRUE(Json::parse(noTypes->registrationBody()["info"].get<std::string>())["customerType"].is_null());

    failLoad = true;
    auto failed = bloc();
    EXPECT_EQ(failed->state().screenState, MPosScreenState::failure);
    EXPECT_EQ(failed->state().msg, QStringLiteral("Mất kết nối"));
}

TEST_F(MPosIntegrationBlocTest, TheCodeIsConfirmedOnceAndTheSuccessRunsOnce) {
    ManualClock clock;
    ScopedClockOverride scope(clock);
    auto flow = bloc();
    int successes = 0;
    auto verify = [&](const char* code) { flow->add(E::OnVerifyOTP{QString::fromLatin1(code), 55, [&successes] { ++successes; }}); };

    // A rejected code may be corrected and confirmed again.
    rejectPost = 1;
    verify("111111");
    ASSERT_TRUE(mposSettle(*flow));
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(successes, 0);

    // The sixth character and the confirm button while the first confirmation is on its way.
    holdPost = true;
    verify("123456");
    verify("123456");
    QCoreApplication::processEvents();
    EXPECT_TRUE(flow->isVerifying());
    clock.advance(std::chrono::milliseconds(100));
    ASSERT_TRUE(mposSettle(*flow));
    verify("123456");  // after the confirmation: nothing more is sent
    flow->add(E::OnResendOTP{55});
    ASSERT_TRUE(mposSettle(*flow));
    int verifies = 0;
    for (const auto& [path, body] : posts) verifies += path == QLatin1String("/api/nextpay/verifyMC");
    EXPECT_EQ(verifies, 2);
    EXPECT_EQ(posts.size(), 2);
    EXPECT_EQ(posts.back().second["otp_code"], "123456");
    EXPECT_EQ(posts.back().second["ewallet_setting_id"], 55);
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(flow->isConfirmed());
}

}  // namespace

#include "utils/log_masker.h"

namespace {

TEST_F(MPosIntegrationBlocTest, TheRegistrationReachesTheConsoleWithoutIdentityOrAccount) {
    auto flow = bloc();
    flow->form().identityCard = QStringLiteral("079123456789");
    flow->form().accountNumber = QStringLiteral("0071000123456");
    flow->form().accountHolder = QStringLiteral("NGUYEN VAN A");
    flow->form().phone = QStringLiteral("0901234567");
    const std::string logged = log_masker::maskJson(flow->registrationBody()).dump();
    for (const char* secret : {"079123456789", "0071000123456", "NGUYEN VAN A", "0901234567"}) {
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
    }
    EXPECT_NE(logged.find("Mpos 2.0"), std::string::npos) << "the rest stays readable";

    // A confirmation that fails is reported without the code.
    rejectPost = 1;
    flow->add(E::OnVerifyOTP{QStringLiteral("424242"), 55, {}});
    ASSERT_TRUE(mposSettle(*flow));
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(log_masker::maskJson(posts.back().second).dump().find("424242"), std::string::npos);
}

}  // namespace

#include <QLineEdit>
#include <QPushButton>

#include "mpos_integration/mpos_integration_page.h"
#include "mpos_integration/otp_authentication.h"
#include "widget_test_support.h"

namespace {

TEST_F(MPosIntegrationBlocTest, TheCodePageSendsTheCodeOnceAndCountsDown) {
    ManualClock clock;
    ScopedClockOverride scope(clock);
    auto flow = bloc();
    OtpAuthentication page(QStringLiteral("+84901234567"), 55, flow.get(), [] {});
    page.resize(420, 640);
    EXPECT_EQ(page.validityText(), QStringLiteral("Mã OTP có hiệu lực trong 2 phút 0 giây."));
    EXPECT_EQ(page.resendText(), QStringLiteral("Gửi lại mã OTP (60)"));
    page.resendButton()->click();
    EXPECT_TRUE(posts.isEmpty()) << "no resend during the countdown";

    emit page.codeField()->textEdited(QStringLiteral("12 3"));
    EXPECT_EQ(page.codeField()->text(), QStringLiteral("123")) << "blanks are not entered";
    EXPECT_FALSE(page.confirmButton()->isEnabled());
    holdPost = true;
    page.codeField()->setText(QStringLiteral("123456"));
    emit page.codeField()->textEdited(QStringLiteral("123456"));
    ASSERT_TRUE(widget_test::spinUntil([&] { return flow->isVerifying(); }));
    page.confirmButton()->click();  // while the first is on its way
    widget_test::spin();
    clock.advance(std::chrono::milliseconds(100));
    ASSERT_TRUE(mposSettle(*flow));
    EXPECT_EQ(posts.size(), 1);

    clock.advance(std::chrono::seconds(61));
    EXPECT_EQ(page.validityText(), QStringLiteral("Mã OTP có hiệu lực trong 59 giây."));
    EXPECT_EQ(page.resendText(), QStringLiteral("Gửi lại mã OTP"));
    widget_test::screenshot(&page, "otp_authentication");
}

TEST_F(MPosIntegrationBlocTest, TheRegistrationPageShowsTheLoadedForm) {
    MPosIntegrationEnvironment env;
    env.get = [](QString path, Json) -> QCoro::Task<Json> {
        if (path.endsWith(QLatin1String("policy"))) co_return Json{{"policyLink", ""}};
        Json list = Json::array({{{"code", "VBA"}, {"name", "Mục"}, {"bankName", "Agribank"}}});
        co_return list;
    };
    env.post = [](QString, Json) -> QCoro::Task<void> { co_return; };
    env.createWalletSetting = [](Json) -> QCoro::Task<std::int64_t> { co_return -1; };
    env.toastError = [this](const QString& t) { errors << t; };
    env.showLoading = [] {};
    env.closeLoading = [] {};
    env.reportError = [](std::exception_ptr) {};
    ShopBranch branch;
    branch.shopId = 1001;
    branch.shopName = QStringLiteral("Cà phê Sáng");
    MPosIntegrationPage page(env, branch);
    page.resize(480, 900);
    ASSERT_TRUE(widget_test::spinUntil([&] { return !page.bloc()->state().isInit; }));
    EXPECT_EQ(page.field(QStringLiteral("storeName"))->text(), QStringLiteral("Cà phê Sáng"));
    page.submitButton()->click();
    ASSERT_TRUE(mposSettle(*page.bloc()));
    EXPECT_EQ(errors, QStringList{S::current().pleaseEnterInformation()}) << "empty required fields";
    widget_test::screenshot(&page, "mpos_integration_page");
}

}  // namespace
