#include "login/login_bloc.h"

#include <QEventLoop>
#include <QTimer>

#include "data/pref_keys.h"
#include "login/login_view.h"
#include "login/shop_switch.h"
#include "login_cloud_fixture.h"
#include "resources/s.h"

namespace {

class OfflineLoginView : public LoginView {
public:
    bool isMounted() const override { return true; }
    void showLoading() override {}
    void closeLoading() override {}
    void showToastError(const QString& message) override {
        log << QStringLiteral("toast:") + message;
    }
    void reportError(std::exception_ptr) override { log << QStringLiteral("error"); }
    QCoro::Task<bool> confirmShopSwitch(std::int64_t) override { co_return false; }
    void openSyncDialog(PairSyncs, std::function<void()>) override {
        log << QStringLiteral("sync");
    }
    void openSelectCashierThenHome() override { log << QStringLiteral("cashier"); }
    void openHome() override { log << QStringLiteral("home"); }
    QStringList log;
};

// The sign-in page while the cloud service answers with server errors: the device's own data
// stands in, and the offline record is kept only in protected form.
class LoginOfflineTest : public LoginCloudFixture {
protected:
    void SetUp() override {
        LoginCloudFixture::SetUp();
        signInOwner();
        syncWait(staff_->syncStaff());
        keepBranch(cloud_.demoShopId(), 2002);
    }
};

TEST_F(LoginOfflineTest, APinSignInFallsBackOfflineAndKeepsItsRecordProtected) {
    LoginBloc::Environment env;
    env.loginUseCase = loginUseCase_;
    env.preferences = preferences_;
    env.shopSwitch = shopSwitch_;
    env.restoreBaseUrlSystem = [this] { client_->restoreBaseUrlSystem(); };
    LoginBloc bloc(env, false);
    auto view = std::make_shared<OfflineLoginView>();

    local_cloud::CloudFault down;
    down.status = 500;
    cloud_.failNext(QStringLiteral("/api/system/login"), down);
    cloud_.failNext(QStringLiteral("/api/login"), down, 2);
    settleBloc(bloc, LoginTypeChanged{});
    settleBloc(bloc, LoginButtonPressed{QStringLiteral("246810"), QString(), view});

    EXPECT_EQ(view->log, QStringList{QStringLiteral("home")});
    EXPECT_EQ(preferences_->getBool(QString::fromLatin1(PrefKeys::kIsLoginLocal)), true);
    const std::optional<QString> record =
        preferences_->getString(QString::fromLatin1(PrefKeys::kLoginLocalData));
    ASSERT_TRUE(record);
    const Json both = Json::parse(record->toStdString());
    EXPECT_EQ(both["user"]["pin_code"], "246810");
    EXPECT_EQ(both["shop"]["shop_id"], cloud_.demoShopId());
    EXPECT_FALSE(allFileBytes().contains("246810"));
}

}  // namespace
