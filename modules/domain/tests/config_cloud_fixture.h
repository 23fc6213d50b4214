#pragma once

#include "data/app_database.h"
#include "data/request_payload_extensions.h"
#include "data/store/store.h"
#include "data/store/store_model.h"
#include "local_cloud/local_cloud.h"
#include "network/network_environment.h"
#include "network/network_log_entries.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A real store and client against local_cloud, the demo shop as the current shop and "vi" as
// the language: what the configuration-data use case tests share.
class ConfigCloudFixture : public ::testing::Test {
protected:
    class Environment : public NetworkEnvironment {
    public:
        // Waiting moves the monotonic time on, as it would really pass.
        QCoro::Task<void> sleep(std::chrono::milliseconds duration) override {
            skewMs += duration.count();
            co_return;
        }
        QCoro::Task<std::vector<ConnectionKind>> checkConnectivity() override {
            co_return std::vector<ConnectionKind>{ConnectionKind::ethernet};
        }
        // The developer console: request bodies as it shows them, once a test listens.
        void logNetwork(const NetworkRequestLogConsoleEntry& request,
                        const NetworkResponseLogConsoleEntry&) override {
            loggedBodies.push_back(request.body);
            loggedUrls.push_back(request.url);
        }
        bool networkLogListening() const override { return listening; }
        // Moved forward by tests that load page after page faster than a person scrolls.
        qint64 monotonicMs() const override { return NetworkEnvironment::monotonicMs() + skewMs; }
        qint64 skewMs = 0;
        bool listening = false;
        std::vector<Json> loggedBodies;
        std::vector<QString> loggedUrls;
    };

    ConfigCloudFixture() : cloud_(local_cloud::LocalCloud::Options{}) {}

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(cloud_.start());
        shopId_ = cloud_.demoShopId();
        Json overrides = Json::object();
        const NetworkSettings defaults = NetworkSettings::defaults();
        for (auto it = defaults.values().begin(); it != defaults.values().end(); ++it) {
            if (it.key().rfind("api_host_", 0) == 0) {
                overrides[it.key()] = cloud_.baseUrl().toStdString();
            }
        }
        client_ = std::make_unique<RestApiClient>(environment_, defaults.with(overrides));
        store_ = store::Store::open(dir_.path() + "/db", store::getStoreModel());
        database_ = std::make_shared<AppDatabase>(store_);
        const int64_t shop = shopId_;
        RequestPayloadExtensions::setSources([shop] { return std::optional<int64_t>(shop); },
                                             [] { return std::optional<QString>(QStringLiteral("vi")); });
    }

    void TearDown() override { RequestPayloadExtensions::setSources({}, {}); }

    std::function<RestApiClient&()> clientSource() {
        return [this]() -> RestApiClient& { return *client_; };
    }
    std::string generalBody(const std::string& rest = {}) const {
        return R"({"shop_id":)" + std::to_string(shopId_) + R"(,"locale":"vi")" + rest + "}";
    }
    const local_cloud::CloudRequest& lastRequest() const { return cloud_.requests().back(); }
    void failNext(const QString& path, std::optional<Json> data) {
        local_cloud::CloudFault fault;
        if (data) {
            fault.data = *data;
        } else {
            fault.status = 500;
        }
        cloud_.failNext(path, fault);
    }

    QTemporaryDir dir_;
    local_cloud::LocalCloud cloud_;
    int64_t shopId_ = 0;
    std::shared_ptr<Environment> environment_ = std::make_shared<Environment>();
    std::unique_ptr<RestApiClient> client_;
    std::shared_ptr<store::Store> store_;
    std::shared_ptr<AppDatabase> database_;
};
