#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "common/secret_store.h"
#include "data/app_database.h"
#include "data/app_preferences.h"
#include "data/data_paths.h"
#include "data/entities/order/order.h"
#include "data/entities/user/user.h"
#include "data/login/login_local.h"
#include "data/login/login_remote.h"
#include "data/login/login_repository.h"
#include "data/order/order_local.h"
#include "data/pref_keys.h"
#include "data/service_module.h"
#include "data/store/box.h"
#include "data/store/store.h"
#include "data/store/store_model.h"
#include "domain/login_use_case.h"
#include "local_cloud/local_cloud.h"
#include "local_cloud/server_certificate.h"
#include "login/login_view.h"
#include "login/shop_switch.h"
#include "network/network_environment.h"
#include "network/rest_api_client.h"
#include "resources/s.h"
#include "staff_test_fixture.h"
#include "sync_wait.h"

// The sign-in's real surroundings against local_cloud over HTTPS (the staff tests' store,
// preferences file, client and LoginUseCase with its offline fallback), with the order store and
// a ShopSwitch over the same store. Shared by the sign-in and the registration tests.
class LoginCloudFixture : public StaffTillTest {
protected:
    void SetUp() override {
        S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
        StaffTillTest::SetUp();
        systemAddress_ = client_->systemDomain();
        database_ = std::make_shared<AppDatabase>(store_);
        orders_ = std::make_shared<OrderLocalImpl>(database_);
        loginUseCase_ = std::shared_ptr<LoginUseCase>(login_.get(), [](LoginUseCase*) {});

        ShopSwitch::Hooks switchHooks;
        switchHooks.preferences = preferences_;
        switchHooks.storedUserShopId = [this]() -> std::optional<std::int64_t> {
            const std::optional<User> user = loginUseCase_->getUser();
            return user ? user->shopId : std::nullopt;
        };
        switchHooks.loadOrderBySynFlag = [this](const std::vector<std::int64_t>& flags) {
            std::vector<Order> found;
            for (const Order& order : database_->box<Order>().getAll()) {
                if (order.synFlag &&
                    std::find(flags.begin(), flags.end(), *order.synFlag) != flags.end()) {
                    found.push_back(order);
                }
            }
            return found;
        };
        switchHooks.deleteAllOrders = [this] {
            orders_->deleteAllOrderItem();
            orders_->deleteAllOrder();
        };
        switchHooks.store = store_;
        switchHooks.backupDir = dir_.path() + "/backups";
        switchHooks.now = [] { return QDateTime(QDate(2026, 12, 17), QTime(8, 30, 5)); };
        shopSwitch_ = std::make_shared<ShopSwitch>(std::move(switchHooks));
    }

    // Orders of `shopId` with these upload flags, and the local data marked as that shop's.
    void seedOrders(std::int64_t shopId, std::initializer_list<std::int64_t> flags) {
        int n = 0;
        for (std::int64_t flag : flags) {
            Order order(QStringLiteral("local-%1").arg(++n), shopId);
            order.synFlag = flag;
            orders_->saveOrder(order);
        }
        syncWait(shopSwitch_->markLocalDataShop(shopId));
    }
    std::size_t orderCount() const { return database_->box<Order>().getAll().size(); }
    QStringList backups() const { return QDir(dir_.path() + "/backups").entryList(QDir::Files); }
    std::optional<QString> pref(const char* key) const {
        return preferences_->getString(QString::fromLatin1(key));
    }

    QString systemAddress_;
    std::shared_ptr<AppDatabase> database_;
    std::shared_ptr<OrderLocalImpl> orders_;
    std::shared_ptr<LoginUseCase> loginUseCase_;
    std::shared_ptr<ShopSwitch> shopSwitch_;
};

// Adds the event and returns once the state machine has nothing left in progress (a wide
// margin, never a timing claim).
template <class B, class E>
void settleBloc(B& bloc, E event) {
    QEventLoop loop;
    QObject::connect(&bloc, &BlocBase::processingChanged, &loop, [&loop](bool busy) {
        if (!busy) loop.quit();
    });
    QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
    bloc.add(std::move(event));
    loop.exec();
}

// Runs the event loop until `done` holds; false when it never did (a wide margin).
template <class F>
bool settleUntil(F done) {
    for (int i = 0; i < 6000 && !done(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// The screen as the state machine sees it: what it was asked to do, in order.
class RecordingLoginView : public LoginView {
public:
    bool isMounted() const override { return mounted ? mounted() : true; }
    void showLoading() override { log << QStringLiteral("loading"); }
    void closeLoading() override { log << QStringLiteral("close"); }
    void showToastError(const QString& message) override {
        log << QStringLiteral("toast:") + message;
    }
    void reportError(std::exception_ptr) override { log << QStringLiteral("error"); }
    QCoro::Task<bool> confirmShopSwitch(std::int64_t unsentOrders) override {
        log << QStringLiteral("confirm:%1").arg(unsentOrders);
        co_return confirmAnswer;
    }
    void openSyncDialog(PairSyncs syncs, std::function<void()> onSuccess) override {
        log << QStringLiteral("sync");
        if (syncs) {
            for (const SyncOperation& operation : *syncs) syncWait(operation());
        }
        if (finishSync) onSuccess();
    }
    void openSelectCashierThenHome() override { log << QStringLiteral("cashier"); }
    void openHome() override { log << QStringLiteral("home"); }

    // The last page-level outcome ("home", "cashier", "sync", a toast, "error"), or empty.
    QString outcome() const {
        for (auto it = log.rbegin(); it != log.rend(); ++it) {
            if (*it != QLatin1String("loading") && *it != QLatin1String("close")) return *it;
        }
        return {};
    }

    QStringList log;
    std::function<bool()> mounted;
    bool confirmAnswer = true;
    bool finishSync = true;
};
