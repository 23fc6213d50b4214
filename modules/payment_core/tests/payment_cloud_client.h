#pragma once

// A client whose every family points at a local_cloud on loopback, for the tests that send real
// requests to it; the general body's shop is the cloud's demo shop, its language Vietnamese.

#include <QCoro/QCoroTask>

#include <memory>

#include "data/request_payload_extensions.h"
#include "local_cloud/local_cloud.h"
#include "network/network_environment.h"
#include "network/rest_api_client.h"

class PaymentCloudNetwork : public NetworkEnvironment {
public:
    QCoro::Task<void> sleep(std::chrono::milliseconds) override { co_return; }
    QCoro::Task<std::vector<ConnectionKind>> checkConnectivity() override {
        co_return std::vector<ConnectionKind>{ConnectionKind::ethernet};
    }
};

inline std::unique_ptr<RestApiClient> paymentCloudClient(local_cloud::LocalCloud& cloud) {
    Json overrides = Json::object();
    const NetworkSettings defaults = NetworkSettings::defaults();
    for (auto it = defaults.values().begin(); it != defaults.values().end(); ++it) {
        if (it.key().rfind("api_host_", 0) == 0) overrides[it.key()] = cloud.baseUrl().toStdString();
    }
    const std::int64_t shop = cloud.demoShopId();
    RequestPayloadExtensions::setSources([shop] { return std::optional<std::int64_t>(shop); },
                                         [] { return std::optional<QString>(QStringLiteral("vi")); });
    return std::make_unique<RestApiClient>(std::make_shared<PaymentCloudNetwork>(), defaults.with(overrides));
}
