#include "login/login_bloc.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include "login_cloud_fixture.h"
#include "resources/s.h"

namespace {

const char* const kOwner = "owner@demo.zentil.local";
const char* const kOwnerPass = "DemoOwner#2026";

// The keys of a JSON object in their order.
QStringList loginTestKeys(const Json& object) {
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

class LoginBlocTest : public LoginCloudFixture {
protected:
    void SetUp() override {
        LoginCloudFixture::SetUp();
        view_ = std::make_shared<RecordingLoginView>();
    }

    LoginBloc::Environment environment() {
        LoginBloc::Environment env;
        env.loginUseCase = loginUseCase_;
        env.preferences = preferences_;
        env.shopSwitch = shopSwitch_;
        env.deviceInfo = [] { return Json{{"os", "linux"}}; };
        env.loginDeviceCode = [this] { return deviceCode_; };
        env.isCashier = [this] { return cashier_; };
        env.forgetUser = [this] { current_.reset(); };
        env.restoreBaseUrlSystem = [this] { client_->restoreBaseUrlSystem(); };
        for (int i = 0; i < 4; ++i) {
            env.optionSyncs.push_back([this, i]() -> QCoro::Task<void> {
                ++optionSyncs_;
                // One failing option sync does not stop the sign-in.
                if (i == 1) throw std::runtime_error("device options unavailable");
                co_return;
            });
        }
        env.pairSyncs = [this] {
            return std::make_shared<const std::vector<SyncOperation>>(
                std::vector<SyncOperation>{[this]() -> QCoro::Task<void> {
                    ++masterSyncs_;
                    co_return;
                }});
        };
        return env;
    }

    std::unique_ptr<LoginBloc> makeBloc(bool isLoginAdmin = true) {
        auto bloc = std::make_unique<LoginBloc>(environment(), false);
        send(*bloc, LoginPageInitiated{isLoginAdmin});
        return bloc;
    }

    template <class E>
    static void send(LoginBloc& bloc, E event) {
        settleBloc(bloc, std::move(event));
    }

    void press(LoginBloc& bloc, const QString& first, const QString& second = {}) {
        send(bloc, LoginButtonPressed{first, second, view_});
    }

    // The session that a rollback must leave behind: no token, no shop, no user, and the client
    // back on the system service's own address.
    void expectRolledBack() {
        EXPECT_FALSE(pref(PrefKeys::kAccessToken));
        EXPECT_FALSE(preferences_->getInt(QString::fromLatin1(PrefKeys::kShopId)));
        EXPECT_FALSE(current_);
        EXPECT_EQ(client_->systemDomain(), systemAddress_);
    }

    std::shared_ptr<RecordingLoginView> view_;
    std::optional<QString> deviceCode_;
    bool cashier_ = false;
    int optionSyncs_ = 0;
    int masterSyncs_ = 0;
};

TEST_F(LoginBlocTest, EachKindSendsItsOwnRequestsAndAFirstSignInSyncsTheShop) {
    struct Case {
        const char* name;
        bool pinForm;
        bool shopCode;
        QString first;
        QString second;
        QStringList userKeys;
        QStringList shopKeys;
    };
    const Case cases[] = {
        {"account",
         false,
         false,
         kOwner,
         kOwnerPass,
         {"user", "pass", "device_code", "device_info", "app_type"},
         {"user", "pass", "shop_id", "account_id"}},
        {"shop code",
         false,
         true,
         "DEMO1001",
         "246810",
         {"shop_code", "pin_code", "login_type", "device_code", "device_info", "app_type"},
         {"shop_id", "account_id"}},
        {"PIN",
         true,
         false,
         "246810",
         "typed but unused",
         {"pin_code", "login_type", "device_code", "device_info", "app_type"},
         {"shop_id", "account_id"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cloud_.clearRequests();
        view_->log.clear();
        // A fresh installation each time: no shop owns the local data.
        syncWait(preferences_->remove(QString::fromLatin1(PrefKeys::kLocalDataShopId)));
        loginUseCase_->clearUser();
        auto bloc = makeBloc(!c.pinForm);
        if (c.pinForm) send(*bloc, LoginTypeChanged{});
        if (c.shopCode) send(*bloc, LoginShopCodeChanged{true});
        press(*bloc, c.first, c.second);

        const auto userRequests = cloud_.requestsTo(QStringLiteral("/api/system/login"));
        ASSERT_EQ(userRequests.size(), 1u);
        const Json user = userRequests.front().json();
        EXPECT_EQ(loginTestKeys(user), c.userKeys);
        EXPECT_TRUE(user["device_code"].is_null());
        if (user.contains("login_type")) EXPECT_EQ(user["login_type"], "1");
        const auto shopRequests = cloud_.requestsTo(QStringLiteral("/api/login"));
        ASSERT_EQ(shopRequests.size(), 1u);
        EXPECT_EQ(loginTestKeys(shopRequests.front().json()).mid(0, c.shopKeys.size()), c.shopKeys);

        // A fresh installation holds no shop's data: the master data is synced, then home.
        EXPECT_TRUE(view_->log.contains(QStringLiteral("sync")));
        EXPECT_EQ(view_->outcome(), QStringLiteral("home"));
        ASSERT_TRUE(current_);
        EXPECT_EQ(preferences_->getInt(QString::fromLatin1(PrefKeys::kLocalDataShopId)),
                  cloud_.demoShopId());
        EXPECT_FALSE(preferences_->getBool(QString::fromLatin1(PrefKeys::kStartupSyncPending)));
    }
    EXPECT_EQ(masterSyncs_, 3);
    EXPECT_EQ(optionSyncs_, 0);
}

TEST_F(LoginBlocTest, TheSameShopKeepsItsOrdersRunsTheOptionSyncsAndPicksTheNextPage) {
    struct Case {
        const char* name;
        std::optional<QString> device;
        bool cashier;
        const char* next;
    };
    const Case cases[] = {
        {"no device sign-in", std::nullopt, false, "home"},
        {"order-taking device", QStringLiteral("order01"), false, "cashier"},
        {"cashier device", QStringLiteral("quay01"), true, "home"},
    };
    seedOrders(cloud_.demoShopId(), {1, 3, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deviceCode_ = c.device;
        cashier_ = c.cashier;
        view_->log.clear();
        optionSyncs_ = 0;
        auto bloc = makeBloc(false);
        press(*bloc, kOwner, kOwnerPass);
        EXPECT_EQ(view_->outcome(), QString::fromLatin1(c.next));
        EXPECT_FALSE(view_->log.contains(QStringLiteral("sync")));
        EXPECT_EQ(optionSyncs_, 4);
        EXPECT_EQ(orderCount(), 3u);
        EXPECT_TRUE(backups().isEmpty());
    }
}

TEST_F(LoginBlocTest, AMistypedPasswordRollsBackAndDoesNotMakeTheSameShopANewOne) {
    seedOrders(cloud_.demoShopId(), {1});
    auto bloc = makeBloc();
    press(*bloc, kOwner, QStringLiteral("wrong"));
    EXPECT_EQ(view_->outcome(), QStringLiteral("error"));
    expectRolledBack();

    press(*bloc, kOwner, kOwnerPass);
    EXPECT_FALSE(view_->log.filter(QStringLiteral("confirm")).size());
    EXPECT_FALSE(view_->log.contains(QStringLiteral("sync")));
    EXPECT_EQ(view_->outcome(), QStringLiteral("home"));
    EXPECT_EQ(orderCount(), 1u);
}

TEST_F(LoginBlocTest, AnotherShopsUnsentOrdersAreCountedConfirmedAndBackedUpAndNothingIsSent) {
    const std::int64_t otherShop = 999;
    seedOrders(otherShop, {1, 3, 0, 2});

    view_->confirmAnswer = false;
    auto bloc = makeBloc();
    press(*bloc, kOwner, kOwnerPass);
    EXPECT_EQ(view_->outcome(), QStringLiteral("confirm:2"));
    expectRolledBack();
    EXPECT_EQ(orderCount(), 4u);
    EXPECT_TRUE(backups().isEmpty());
    EXPECT_TRUE(cloud_.requestsTo(QStringLiteral("/api/login")).empty());

    view_->confirmAnswer = true;
    view_->log.clear();
    press(*bloc, kOwner, kOwnerPass);
    EXPECT_EQ(view_->log.filter(QStringLiteral("confirm")),
              QStringList{QStringLiteral("confirm:2")});
    EXPECT_EQ(backups(), QStringList{QStringLiteral("store-999-20261217-083005.db")});
    EXPECT_EQ(orderCount(), 0u);
    EXPECT_EQ(view_->outcome(), QStringLiteral("home"));
    EXPECT_EQ(preferences_->getInt(QString::fromLatin1(PrefKeys::kLocalDataShopId)),
              cloud_.demoShopId());
    for (const local_cloud::CloudRequest& request : cloud_.requests()) {
        EXPECT_FALSE(request.path.contains(QLatin1String("upload")) ||
                     request.path.contains(QLatin1String("ticket")))
            << request.path.toStdString();
    }
    // The copy is a whole store that opens and still holds the deleted orders.
    const QString restored = dir_.path() + "/restored";
    QDir().mkpath(restored);
    ASSERT_TRUE(QFile::copy(dir_.path() + "/backups/" + backups().front(),
                            restored + "/" + store::Store::databaseFileName()));
    EXPECT_EQ(store::Store::open(restored, store::getStoreModel())->box<Order>().getAll().size(),
              4u);
}

TEST_F(LoginBlocTest, ANoAnswerSecondStepOrAPageClosedAfterTheFirstStepRollsBack) {
    struct Case {
        const char* name;
        bool emptySecondStep;
        QString outcome;
    };
    const Case cases[] = {
        {"second step answers no account", true,
         QStringLiteral("toast:") + S::current().accountDoesNotExist()},
        {"page closed during the first step", false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cloud_.clearRequests();
        view_->log.clear();
        view_->mounted = nullptr;
        auto bloc = makeBloc();
        if (c.emptySecondStep) {
            local_cloud::CloudFault fault;
            fault.data = Json();
            cloud_.failNext(QStringLiteral("/api/login"), fault);
        } else {
            view_->mounted = [this] {
                return cloud_.requestsTo(QStringLiteral("/api/system/login")).empty();
            };
        }
        press(*bloc, kOwner, kOwnerPass);
        EXPECT_EQ(view_->outcome(), c.outcome);
        expectRolledBack();
        EXPECT_EQ(cloud_.requestsTo(QStringLiteral("/api/login")).size(),
                  c.emptySecondStep ? 1u : 0u);
    }
}

TEST_F(LoginBlocTest, ASecondPressWhileSigningInIsDropped) {
    auto bloc = makeBloc();
    QEventLoop loop;
    QObject::connect(bloc.get(), &BlocBase::processingChanged, &loop, [&loop](bool busy) {
        if (!busy) loop.quit();
    });
    QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
    bloc->add(LoginButtonPressed{kOwner, kOwnerPass, view_});
    bloc->add(LoginButtonPressed{kOwner, kOwnerPass, view_});
    loop.exec();
    EXPECT_EQ(cloud_.requestsTo(QStringLiteral("/api/system/login")).size(), 1u);
    EXPECT_EQ(view_->log.count(QStringLiteral("home")), 1);
}

TEST_F(LoginBlocTest, TheFormOpensOnTheStoredKindUnlessItIsAnAccountSignIn) {
    syncWait(preferences_->setInt(QString::fromLatin1(PrefKeys::kLoginType), 2));
    EXPECT_EQ(makeBloc(false)->state().loginType, 2);
    EXPECT_EQ(makeBloc(true)->state().loginType, 1);

    auto bloc = makeBloc(false);
    send(*bloc, LoginTypeChanged{});
    send(*bloc, LoginTypeChanged{});
    EXPECT_EQ(bloc->state().loginType, 2);
    EXPECT_EQ(preferences_->getInt(QString::fromLatin1(PrefKeys::kLoginType)), 2);
}

}  // namespace
