#include "register/dial_code_picker.h"
#include "register/register_bloc.h"

#include <QEventLoop>
#include <QRegularExpression>
#include <QTimer>

#include "domain/location_use_case.h"
#include "domain/register_use_case.h"
#include "login_cloud_fixture.h"
#include "register/register_view.h"

namespace {

class RecordingRegisterView : public RegisterView {
public:
    bool isMounted() const override { return true; }
    bool validateForm() override { return formValid; }
    void showLoading() override { log << QStringLiteral("loading"); }
    void closeLoading() override { log << QStringLiteral("close"); }
    void showToastError(const QString& message) override {
        log << QStringLiteral("toast:") + message;
    }
    void reportError(std::exception_ptr, const QString& extra) override {
        log << QStringLiteral("error") +
                   (extra.isEmpty() ? QString() : QStringLiteral(":") + extra);
    }
    QCoro::Task<bool> confirmShopSwitch(std::int64_t unsentOrders) override {
        log << QStringLiteral("confirm:%1").arg(unsentOrders);
        co_return true;
    }
    void openSyncDialog(PairSyncs, std::function<void()> onSuccess) override {
        log << QStringLiteral("sync");
        onSuccess();
    }
    QStringList log;
    bool formValid = true;
};

class RegisterBlocTest : public LoginCloudFixture {
protected:
    void SetUp() override {
        LoginCloudFixture::SetUp();
        RegisterUseCase::Hooks hooks;
        hooks.client = [this]() -> RestApiClient& { return *client_; };
        hooks.nowSeconds = [] { return std::int64_t(1'797'000'000); };
        hooks.sign = [](const QString& text) { return QStringLiteral("signed:") + text; };
        RegisterBloc::Environment env;
        env.registerUseCase = std::make_shared<RegisterUseCase>(hooks);
        env.locationUseCase =
            std::make_shared<LocationUseCase>([this]() -> RestApiClient& { return *client_; });
        env.loginUseCase = loginUseCase_;
        env.createDeviceAndLogin = [this]() -> QCoro::Task<void> {
            view_->log << QStringLiteral("device");
            co_return;
        };
        env.preferences = preferences_;
        env.shopSwitch = shopSwitch_;
        env.deviceInfo = [] { return Json{{"os", "linux"}}; };
        env.forgetUser = [this] { current_.reset(); };
        env.restoreBaseUrlSystem = [this] { client_->restoreBaseUrlSystem(); };
        env.shopId = [] { return std::optional<std::int64_t>(); };
        bloc_ = std::make_unique<RegisterBloc>(env);
    }

    template <class E>
    void send(E event) {
        settleBloc(*bloc_, std::move(event));
    }

    std::shared_ptr<RecordingRegisterView> view_ = std::make_shared<RecordingRegisterView>();
    std::unique_ptr<RegisterBloc> bloc_;
};

TEST_F(RegisterBlocTest, TheUserNameAndThePhoneNumberDoNotDependOnTheLeadingZero) {
    struct Case {
        const char* typed;
        const char* dial;
        const char* userName;
        const char* phone;
        const char* masked;
    };
    const Case cases[] = {
        {"0912345678", nullptr, "0912345678", "+84912345678", "**** *** 678"},
        {"912345678", nullptr, "0912345678", "+84912345678", "**** ** 678"},
        {"12", nullptr, "012", "+8412", "12"},
        {"812345678", "+66", "0812345678", "+66812345678", "**** ** 678"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.dial)
            send(RegisterCountryCodeChanged{
                {QStringLiteral("Thái Lan"), {}, QStringLiteral("TH"), c.dial}});
        bloc_->phoneText = QString::fromLatin1(c.typed);
        EXPECT_EQ(bloc_->userName(), QString::fromLatin1(c.userName));
        EXPECT_EQ(bloc_->phoneNumber(), QString::fromLatin1(c.phone));
        EXPECT_EQ(RegisterBloc::maskPhoneNumber(QString::fromLatin1(c.typed)),
                  QString::fromLatin1(c.masked));
    }
}

TEST_F(RegisterBlocTest, ARegistrationWhoseSignInFailedSignsInOnRetryWithoutRegisteringAgain) {
    // This computer still holds the demo shop's data with one unsent order.
    seedOrders(cloud_.demoShopId(), {1});
    send(OnInitRegisterPage{});
    ASSERT_EQ(bloc_->state().listLocation.size(), 3);
    ASSERT_TRUE(bloc_->state().userLocation);
    EXPECT_EQ(bloc_->state().userLocation->code, QStringLiteral("VN"));
    ASSERT_EQ(bloc_->state().businessTypeList.size(), 2);

    bloc_->phoneText = QStringLiteral("0987654321");
    send(OnValidatePhoneNumber{false, view_});
    EXPECT_EQ(bloc_->state().step, RegistrationStep::enterPhoneNumber);  // terms not accepted
    EXPECT_TRUE(cloud_.requestsTo(QStringLiteral("/api/system/checkInfoRegister")).empty());
    send(OnChangeAgreeTerms{});
    send(OnValidatePhoneNumber{false, view_});
    EXPECT_EQ(bloc_->state().step, RegistrationStep::verifyPhoneNumber);
    const Json signature =
        cloud_.requestsTo(QStringLiteral("/api/system/verify-phone-number")).front().json();
    EXPECT_EQ(signature["signature"], R"(signed:{"phone":"+84987654321","time":"1797000000"})");

    bloc_->codeText = QStringLiteral("000000");
    send(OnVerifyOtp{view_});
    EXPECT_EQ(bloc_->state().step, RegistrationStep::verifyPhoneNumber);
    bloc_->codeText = QStringLiteral("135246");
    send(OnVerifyOtp{view_});
    ASSERT_EQ(bloc_->state().step, RegistrationStep::registerInfo);

    bloc_->passwordText = QStringLiteral("Shop#2027");
    bloc_->shopNameText = QStringLiteral("Cà phê Góc Phố");
    const BusinessTypeDto food = bloc_->state().businessTypeList.front();
    send(OnChangeBusinessType{food, food.children.at(1)});
    send(OnChangeBusinessEntity{BusinessEntity::household});
    send(OnChangeProvince{bloc_->state().listProvince.at(1)});

    local_cloud::CloudFault refused;
    refused.errorCode = 1;
    cloud_.failNext(QStringLiteral("/api/system/login"), refused);
    send(OnRegisterAccount{view_});
    EXPECT_EQ(view_->log.last(), QStringLiteral("error:Register Failed"));
    EXPECT_EQ(bloc_->state().step, RegistrationStep::registerInfo);
    EXPECT_FALSE(pref(PrefKeys::kAccessToken));
    EXPECT_EQ(orderCount(), 1u);

    view_->log.clear();
    send(OnRegisterAccount{view_});
    EXPECT_TRUE(settleUntil(
        [this] { return bloc_->state().step == RegistrationStep::registrationComplete; }));
    const auto registrations = cloud_.requestsTo(QStringLiteral("/api/system/register"));
    ASSERT_EQ(registrations.size(), 1u);
    const Json sent = registrations.front().json();
    EXPECT_EQ(sent["username"], "0987654321");
    EXPECT_EQ(sent["phone"], "+84987654321");
    EXPECT_EQ(sent["business_areas"], 2);
    EXPECT_EQ(sent["region_id"], 79);
    EXPECT_TRUE(sent["town_id"].is_null());
    EXPECT_FALSE(sent.contains("email"));
    EXPECT_EQ(sent["invite_code"], "");
    EXPECT_EQ(sent["business_entity"], 2);
    EXPECT_EQ(sent["otp_code"], "135246");

    // The other shop's unsent order was confirmed and backed up before it went; the device
    // sign-in finished before the master data was synced.
    EXPECT_EQ(view_->log.filter(QRegularExpression(QStringLiteral("^(confirm|device|sync)"))),
              (QStringList{QStringLiteral("confirm:1"), QStringLiteral("device"),
                           QStringLiteral("sync")}));
    EXPECT_EQ(bloc_->state().step, RegistrationStep::registrationComplete);
    EXPECT_EQ(backups().size(), 1);
    EXPECT_EQ(orderCount(), 0u);
    ASSERT_TRUE(current_);
    EXPECT_EQ(current_->shopId, 1101);
    EXPECT_EQ(preferences_->getInt(QString::fromLatin1(PrefKeys::kLocalDataShopId)), 1101);
}

TEST_F(RegisterBlocTest, AFailedOpeningLoadLeavesTheOtherListsAndTheBusinessTypesAreAskedAgain) {
    local_cloud::CloudFault down;
    down.status = 500;
    cloud_.failNext(QStringLiteral("/get-business-type"), down);
    send(OnInitRegisterPage{});
    EXPECT_TRUE(bloc_->state().businessTypeList.isEmpty());
    EXPECT_EQ(bloc_->state().listLocation.size(), 3);
    EXPECT_EQ(bloc_->state().listProvince.size(), 3);

    syncWait(bloc_->reloadBusinessTypesIfEmpty());
    EXPECT_TRUE(settleUntil([this] { return bloc_->state().businessTypeList.size() == 2; }));
}

TEST_F(RegisterBlocTest, AnotherCountrysAreasReplaceTheListAndClearTheChosenArea) {
    send(OnInitRegisterPage{});
    send(OnChangeProvince{bloc_->state().listProvince.front()});
    send(OnChangeLocation{bloc_->state().listLocation.at(1), view_});
    EXPECT_FALSE(bloc_->state().userProvince);
    ASSERT_EQ(bloc_->state().listProvince.size(), 2);
    EXPECT_EQ(bloc_->state().listProvince.front().displayName(),
              QStringLiteral("Bangkok - Khet Pathum Wan"));
    const std::size_t asked = cloud_.requests().size();
    send(OnChangeLocation{bloc_->state().listLocation.at(1), view_});
    EXPECT_EQ(cloud_.requests().size(), asked);
}

}  // namespace

TEST(DialCodePickerTest, StartsOnVietnamAndASearchedChoiceReplacesIt) {
    std::vector<QString> reported;
    DialCodePicker picker(QStringLiteral("vi"),
                          [&](const DialCodeCountry& c) { reported.push_back(c.dialCode); });
    EXPECT_EQ(picker.selected().isoCode, QStringLiteral("VN"));
    std::unique_ptr<DialCodeList> list(picker.makeList());
    EXPECT_GT(list->shown().size(), 200u);
    list->setQuery(QStringLiteral("nhat ban"));
    ASSERT_EQ(list->shown().size(), 1u);
    EXPECT_EQ(list->shown().front().isoCode, QStringLiteral("JP"));
    list->choose(0);
    EXPECT_EQ(picker.selected().isoCode, QStringLiteral("JP"));
    EXPECT_EQ(reported, (std::vector<QString>{QStringLiteral("+84"), QStringLiteral("+81")}));
    list->setQuery(QString());
    EXPECT_GT(list->shown().size(), 200u);
}
