// The screen's application bindings: the transaction report really reaches the server through
// the application's client, with the device's push token, and a refused report is an error the
// state machine can log (never a silent success).

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <memory>

#include "data/request_payload_extensions.h"
#include "domain/sync_change_push.h"
#include "local_cloud/local_cloud.h"
#include "network/network_environment.h"
#include "network/rest_api_client.h"
#include "payment_core/payment_core_bloc.h"
#include "payment_cloud_client.h"
#include "sync_wait.h"

namespace {

class PaymentCoreEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cloud.start());
        client = paymentCloudClient(cloud);
    }
    void TearDown() override {
        RequestPayloadExtensions::setSources({}, {});
        SyncChangePush::setPushTokenSource({});
    }
    PaymentCoreEnvironment standard() {
        return PaymentCoreEnvironment::standard([this]() -> RestApiClient& { return *client; });
    }
    const Json& reports() { return cloud.state("paymentGateway")["transactionPushes"]; }

    local_cloud::LocalCloud cloud{local_cloud::LocalCloud::Options{}};
    std::unique_ptr<RestApiClient> client;
};

TEST_F(PaymentCoreEnvironmentTest, ReportsTheTransactionWithTheDevicePushToken) {
    SyncChangePush::setPushTokenSource([]() -> QCoro::Task<std::optional<QString>> {
        co_return QStringLiteral("device-7");
    });
    PaymentCoreEnvironment env = standard();
    const QString token = QCoro::waitFor(env.pushToken());
    EXPECT_EQ(token, QStringLiteral("device-7"));

    Json push = Json::object();
    push["app_trans_id"] = "T-1";
    push["order_local_id"] = "L-1";
    push["push_id"] = token.toStdString();
    syncWait(env.createTransactionPush(push));

    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0].value("app_trans_id", ""), "T-1");
    EXPECT_EQ(reports()[0].value("push_id", ""), "device-7");
    EXPECT_EQ(reports()[0].value("shop_id", std::int64_t{0}), cloud.demoShopId());
}

TEST_F(PaymentCoreEnvironmentTest, NoPushServiceGivesAnEmptyTokenAndARefusedReportThrows) {
    PaymentCoreEnvironment env = standard();
    EXPECT_TRUE(QCoro::waitFor(env.pushToken()).isEmpty());

    Json push = Json::object();
    push["order_local_id"] = "L-1";  // no "app_trans_id": the server refuses it
    // QCoro::waitFor never returns from a task that throws; syncWait hands the error back.
    EXPECT_ANY_THROW(syncWait(env.createTransactionPush(push)));
    EXPECT_TRUE(reports().empty());
}

}  // namespace
