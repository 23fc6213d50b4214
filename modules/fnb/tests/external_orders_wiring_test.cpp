#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>

#include "common/di/service_locator.h"
#include "common/services/device_utils.h"
#include "common/session/common_func.h"
#include "data/app_database.h"
#include "data/store/store.h"
#include "data/store/store_model.h"
#include "data/system/system_repository.h"
#include "domain/system_use_case.h"
#include "external_order/external_order_alert_layer.h"
#include "external_order/external_order_noti_manager.h"
#include "external_order/external_order_notification_bloc.h"
#include "fnb/fnb_external_orders.h"
#include "fnb/fnb_home_start.h"
#include "local_cloud/local_cloud.h"
#include "network/network_environment.h"
#include "network/network_settings.h"
#include "network/rest_api_client.h"

namespace {

bool externalWiringSpin(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The application's shared HTTP client pointed at local_cloud, and the alert store in a
// temporary folder behind the container's system use case.
class ExternalOrdersWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(cloud_.start());
        Json overrides = Json::object();
        const NetworkSettings defaults = NetworkSettings::defaults();
        for (auto it = defaults.values().begin(); it != defaults.values().end(); ++it) {
            if (it.key().rfind("api_host_", 0) == 0) overrides[it.key()] = cloud_.baseUrl().toStdString();
        }
        RestApiClient::installInstance(std::make_unique<RestApiClient>(
            std::make_shared<NetworkEnvironment>(), defaults.with(overrides)));
        store_ = store::Store::open(dir_.path() + "/db", store::getStoreModel());
        auto database = std::make_shared<AppDatabase>(store_);
        system_ = std::make_shared<SystemUseCase>(std::make_shared<SystemRepositoryImpl>(
            std::make_shared<SystemRemoteImpl>(), std::make_shared<SystemLocalImpl>(database)));
        ServiceLocator::instance().registerSingleton<SystemUseCase>(system_);
        CommonFunc::resetForTests();
        // Without a signed-in device record the claim speaks for this machine.
        DeviceUtils::instance().setRecordReader([] { return std::optional<DeviceRecord>(DeviceRecord{QStringLiteral("TILL-7"), {}, {}}); });
    }
    void TearDown() override {
        FnbExternalOrders::dispose();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ServiceLocator::instance().unregister<SystemUseCase>();
        RestApiClient::installInstance(nullptr);
        DeviceUtils::instance().setRecordReader({});
        CommonFunc::resetForTests();
    }

    bool claim(const QString& orderId) {
        std::optional<bool> answer;
        auto run = [&]() -> QCoro::Task<void> {
            try {
                answer = co_await FnbExternalOrders::claimConfirmation(orderId);
            } catch (...) {
                answer = false;
                failed_ = true;
            }
        };
        auto task = run();
        EXPECT_TRUE(externalWiringSpin([&] { return answer.has_value(); }));
        return answer.value_or(false);
    }

    QTemporaryDir dir_;
    local_cloud::LocalCloud cloud_{local_cloud::LocalCloud::Options{}};
    std::shared_ptr<store::Store> store_;
    std::shared_ptr<SystemUseCase> system_;
    bool failed_ = false;
};

}  // namespace

// The home start opens the alerts on the home page's window; a stored alert reaches the popup on
// that window's alert layer, and the sign-out action takes the place the standard start keeps.
TEST_F(ExternalOrdersWiringTest, TheHomeStartShowsAStoredAlertOnTheWindowAndSignOutStopsIt) {
    FnbHomeStart::Hooks hooks = FnbHomeStart::standardHooks();
    FnbExternalOrders::bindHomeStart(hooks);
    hooks.addLogoutActions();
    const QStringList names = CommonFunc::logoutActionNames();
    EXPECT_EQ(names.count(QStringLiteral("disposeExternalOrderNotiManager")), 1);
    EXPECT_EQ(names.indexOf(QStringLiteral("disposeExternalOrderNotiManager")), names.size() - 1);

    QWidget window;
    window.resize(1024, 700);
    QWidget page(&window);
    ASSERT_TRUE(hooks.initExternalOrders);
    hooks.initExternalOrders(&page);
    ExternalOrderNotiManager* manager = FnbExternalOrders::manager();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->isInitialized());

    ExternalOrderNotification alert;
    alert.orderId = QStringLiteral("W-17");
    alert.orderCode = QStringLiteral("A17");
    alert.timestamp = QDateTime::currentMSecsSinceEpoch();
    system_->insertExternalOrderNotification(alert);
    ASSERT_TRUE(externalWiringSpin([&] {
        return manager->popup() && manager->popup()->state().currentNotification;
    }));
    EXPECT_EQ(manager->popup()->state().currentNotification->orderId, alert.orderId);
    ExternalOrderAlertLayer* layer = ExternalOrderAlertLayer::of(&window);
    EXPECT_EQ(layer->parentWidget(), &window);
    ASSERT_NE(layer->panel(), nullptr);

    // A second home start (a new sign-in) replaces the manager rather than adding one.
    hooks.initExternalOrders(&page);
    EXPECT_NE(FnbExternalOrders::manager(), nullptr);
    FnbExternalOrders::dispose();
    EXPECT_EQ(FnbExternalOrders::manager(), nullptr);
}

// One till holds the right to confirm an order: this device's claim goes to the shop's server
// and a claim held by another device is refused.
TEST_F(ExternalOrdersWiringTest, TheConfirmationClaimAsksTheServerForThisDevice) {
    EXPECT_TRUE(claim(QStringLiteral("W1")));
    EXPECT_FALSE(failed_);
    ASSERT_EQ(cloud_.requestsTo(QStringLiteral("/api/external-orders/claim-confirmation")).size(), 1u);
    const local_cloud::Json held = cloud_.state("external_order_claims")["W1"];
    ASSERT_TRUE(held.is_object());
    EXPECT_EQ(held.value("device_code", std::string()), "TILL-7");
    EXPECT_TRUE(claim(QStringLiteral("W1"))) << "the holder asking again after a cut is refused";

    cloud_.state("external_order_claims")["W2"] =
        local_cloud::Json{{"device_code", "ANOTHER-TILL"}, {"at", QDateTime::currentMSecsSinceEpoch()}};
    EXPECT_FALSE(claim(QStringLiteral("W2")));
    EXPECT_FALSE(failed_);
}
