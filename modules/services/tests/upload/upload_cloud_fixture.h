#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "common/clock.h"
#include "data/app_database.h"
#include "data/entities/order/order.h"
#include "data/order/order_local.h"
#include "data/order/order_repository.h"
#include "data/request_payload_extensions.h"
#include "data/store/store_model.h"
#include "domain/order_use_case.h"
#include "local_cloud/local_cloud.h"
#include "network/network_environment.h"
#include "network/network_settings.h"
#include "network/rest_api_client.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "services/upload/order_sync_service.h"

// The upload driver against local_cloud over loopback, on a ManualClock: the driver's pauses,
// cool-downs and the client's time-outs are virtual, the network is real.
class UploadCloudFixture : public ::testing::Test {
protected:
    class Environment : public NetworkEnvironment {
    public:
        QCoro::Task<void> sleep(std::chrono::milliseconds) override { co_return; }
        QCoro::Task<std::vector<ConnectionKind>> checkConnectivity() override {
            co_return std::vector<ConnectionKind>{ConnectionKind::ethernet};
        }
    };

    explicit UploadCloudFixture(std::chrono::milliseconds uploadTimeout = std::chrono::hours(1))
        : cloud_(local_cloud::LocalCloud::Options{}), uploadTimeout_(uploadTimeout) {}

    void SetUp() override {
        S::load(AppLocale{"vi", std::nullopt});
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(cloud_.start());
        pointClientAt(cloud_.baseUrl());
        RequestPayloadExtensions::setSources([] { return std::optional<int64_t>(1001); },
                                             [] { return std::optional<QString>(QStringLiteral("vi")); });
        database_ = std::make_shared<AppDatabase>(
            store::Store::open(dir_.path() + "/db", store::getStoreModel()), [] { return true; });
        auto remote = std::make_shared<OrderRemoteImpl>(
            [this]() -> RestApiClient& { return *client_; }, uploadTimeout_);
        auto local = std::make_shared<OrderLocalImpl>(database_, [] { return nullptr; });
        orders_ = std::make_shared<OrderUseCase>(std::make_shared<OrderRepositoryImpl>(remote, local));
        OrderUseCase::UploadHooks& hooks = orders_->uploadHooks();
        hooks.deviceCode = [] { return QStringLiteral("quay01"); };
        hooks.shopId = [] { return std::optional<std::int64_t>(1001); };
        hooks.deviceId = []() -> QCoro::Task<QString> { co_return QStringLiteral("pc-7"); };
        hooks.effects.signOut = [] {};
    }

    // Every API family of the client goes to `baseUrl` (a closed port stands for no network).
    // The client it replaces lives on until the test ends: a request still in flight on it must
    // finish (or fail) into the driver that awaits it, not vanish with its network manager.
    void pointClientAt(const QString& baseUrl) {
        if (client_) retiredClients_.push_back(std::move(client_));
        Json overrides = Json::object();
        const NetworkSettings defaults = NetworkSettings::defaults();
        for (auto it = defaults.values().begin(); it != defaults.values().end(); ++it) {
            if (it.key().rfind("api_host_", 0) == 0) overrides[it.key()] = baseUrl.toStdString();
        }
        // Connecting over loopback takes real time, which a loaded machine can stretch past
        // dozens of the virtual seconds the driver's loop steps through: the connect time-out
        // is an hour, so only the upload's own time-outs and the driver's waits decide what a
        // test sees.
        overrides["http_connect_timeout_ms"] = std::int64_t(3'600'000);
        client_ = std::make_unique<RestApiClient>(std::make_shared<Environment>(), defaults.with(overrides));
    }

    void TearDown() override {
        service_.reset();
        // Replies still in flight end before the use case they resume into.
        client_.reset();
        retiredClients_.clear();
        RequestPayloadExtensions::setSources({}, {});
    }

    OrderSyncService& service() { return service(OrderSyncService::Options()); }
    OrderSyncService& service(OrderSyncService::Options options) {
        if (!options.isCashier) options.isCashier = [] { return true; };
        if (!options.report) {
            options.report = [this](const QString& title, const QString&, const Json&) {
                reports_.push_back(title);
            };
        }
        service_.reset();  // one driver at a time, as in the program
        service_ = std::make_unique<OrderSyncService>(orders_, database_, std::move(options));
        return *service_;
    }

    // A saved order of `lines` lines waiting for upload.
    Order saveOrder(const QString& localId, int lines = 2, std::int64_t version = 1) {
        Order order(localId, 1001);
        order.code = QStringLiteral("HD-") + localId;
        order.status = 1;
        order.versionCode = version;
        order.synFlag = 1;
        order.orderDate = QStringLiteral("2024-05-20 08:00:00");
        std::vector<OrderItem> items;
        for (int i = 0; i < lines; ++i) {
            OrderItem line(localId + QStringLiteral("-") + QString::number(i), localId, 1001, 7 + i,
                           70, QStringLiteral("Món %1").arg(i));
            line.number = 1;
            line.price = 20000;
            line.productPrice = 20000;
            items.push_back(line);
        }
        order.orderItems.set(std::move(items));
        return orders_->saveOrder(order);
    }

    std::int64_t flagOf(const QString& localId) {
        const std::optional<Order> order = orders_->loadOrder(localId);
        return order ? order->synFlag.value_or(-1) : -1;
    }

    // Runs the event loop and moves the virtual clock one second at a time until `done` holds;
    // false after 60 s of real time (a wide margin: the work itself takes well under a second).
    bool drive(const std::function<bool()>& done, std::chrono::milliseconds step = std::chrono::seconds(1)) {
        QElapsedTimer wall;
        wall.start();
        while (!done()) {
            if (wall.elapsed() > 60'000) {
                // What the driver was doing when the wait gave up, for the failure's reader.
                ADD_FAILURE() << "gave up after " << cloud_.requests().size() << " requests, "
                              << (service_ ? service_->scheduleCount() : -1) << " schedules, "
                              << reports_.size() << " error cards";
                return false;
            }
            QEventLoop loop;
            QTimer::singleShot(2, &loop, &QEventLoop::quit);
            loop.exec();
            if (done()) return true;
            clock_.advance(step);
        }
        return true;
    }

    ManualClock clock_{QDateTime(QDate(2024, 5, 20), QTime(9, 0))};
    ScopedClockOverride clockOverride_{clock_};
    QTemporaryDir dir_;
    local_cloud::LocalCloud cloud_;
    std::chrono::milliseconds uploadTimeout_;
    std::unique_ptr<RestApiClient> client_;
    std::vector<std::unique_ptr<RestApiClient>> retiredClients_;
    std::shared_ptr<AppDatabase> database_;
    std::shared_ptr<OrderUseCase> orders_;
    std::unique_ptr<OrderSyncService> service_;
    std::vector<QString> reports_;
};
