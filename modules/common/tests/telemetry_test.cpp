#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/deployment_settings.h"
#include "common/services/app_environment.h"
#include "common/telemetry/batch_span_processor.h"
#include "common/telemetry/otlp_trace_exporter.h"
#include "common/telemetry/telemetry_manager.h"
#include "sync_wait.h"
#include "telemetry_test_peer.h"

using namespace std::chrono_literals;

namespace {
class TelemetryTest : public ::testing::Test {
protected:
    void TearDown() override {
        CommonValue::setOnEnvironmentChanged({});
        CommonValue::setCurrentEnvironment(AppEnvironment::production);
    }

    std::shared_ptr<TelemetryManager> makeManager(std::optional<QString> shopId = std::nullopt) {
        TelemetryManager::Hooks hooks;
        hooks.clock = &clock;
        hooks.shopId = [shopId] { return shopId; };
        hooks.steps = [] { return QStringList{"[2024-05-01T08:00:00.000] CButton Thanh toán: tap"}; };
        return std::make_shared<TelemetryManager>(hooks);
    }

    ManualClock clock{QDateTime(QDate(2024, 5, 1), QTime(8, 0))};
    TelemetryTestCollector collector;
};
}  // namespace

TEST_F(TelemetryTest, ExportsOneSpanPerErrorWithHeadersEveryTwoSeconds) {
    ScopedDeploymentSettings settings(Json{{"telemetry_endpoint_production", collector.address().toStdString()},
                                           {"telemetry_key_production", "a2V5LWtleS1rZXk="}});
    auto manager = makeManager(QStringLiteral("shop-42"));
    syncWait(manager->initSignoz());
    ASSERT_TRUE(manager->isStarted());
    EXPECT_EQ(manager->endpoint().path(), "/v1/traces");

    syncWait(manager->captureException(QStringLiteral("Status code: 500\nMessage: Lỗi"),
                                       QStringLiteral("#0 main"), QStringLiteral("{\"orderId\":7}")));
    clock.advance(1999ms);
    QCoreApplication::processEvents();
    EXPECT_TRUE(collector.requests.empty());
    clock.advance(1ms);
    ASSERT_TRUE(telemetryTestWaitUntil([&] { return !collector.requests.empty(); }));

    const auto& request = collector.requests[0];
    EXPECT_EQ(request.header("Authorization"), "Basic a2V5LWtleS1rZXk=");
    EXPECT_EQ(request.header("signoz-ingestion-key"), "a2V5LWtleS1rZXk=");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.resourceAttribute("service.name"), "zentil_aio");
    EXPECT_EQ(request.resourceAttribute("deployment.environment"), "production");
    const auto spans = request.spans();
    ASSERT_EQ(spans.size(), 1u);
    const Json& span = spans[0];
    EXPECT_EQ(span["name"], "app.exception");
    EXPECT_EQ(span["kind"], 1);
    EXPECT_EQ(span["traceId"].get<std::string>().size(), 32u);
    EXPECT_EQ(span["spanId"].get<std::string>().size(), 16u);
    EXPECT_EQ(span["startTimeUnixNano"], std::to_string(clock.now().addMSecs(-2000).toMSecsSinceEpoch() * 1000000));
    EXPECT_EQ(telemetryTestAttribute(span, "source"), "Fnb");
    EXPECT_EQ(telemetryTestAttribute(span, "steps"),
              "[\"[2024-05-01T08:00:00.000] CButton Thanh toán: tap\"]");
    EXPECT_EQ(telemetryTestAttribute(span, "shop.id"), "shop-42");
    EXPECT_EQ(telemetryTestAttribute(span, "error.type"), "String");
    EXPECT_EQ(telemetryTestAttribute(span, "error.extra"), "{\"orderId\":7}");
    EXPECT_EQ(span["status"]["code"], 2);
    EXPECT_EQ(span["status"]["message"], "Status code: 500\nMessage: Lỗi");
    ASSERT_EQ(span["events"].size(), 2u);
    EXPECT_EQ(span["events"][0]["name"], "exception");
    EXPECT_EQ(telemetryTestAttribute(span["events"][0], "exception.stacktrace"), "#0 main");
    EXPECT_EQ(span["events"][1]["name"], "error.captured");
    EXPECT_EQ(telemetryTestAttribute(span["events"][1], "error.message"), "Status code: 500\nMessage: Lỗi");
    EXPECT_EQ(telemetryTestAttribute(span["events"][1], "error.stack_trace"), "#0 main");
}

TEST_F(TelemetryTest, NoAuthHeadersWithoutKeyAndOptionalAttributesOnlyWhenPresent) {
    ScopedDeploymentSettings settings(Json{{"telemetry_endpoint_production", collector.address().toStdString()}});
    auto manager = makeManager();  // no shop
    // A report before the exporter was started starts it.
    EXPECT_FALSE(manager->isStarted());
    syncWait(manager->reportUnhandledError(std::make_exception_ptr(std::logic_error("bad state")), {}));
    EXPECT_TRUE(manager->isStarted());
    ASSERT_EQ(collector.requests.size(), 1u);  // flushed at once, no timer needed
    const auto& request = collector.requests[0];
    EXPECT_FALSE(request.hasHeader("Authorization"));
    EXPECT_FALSE(request.hasHeader("signoz-ingestion-key"));
    const Json span = request.spans().at(0);
    EXPECT_EQ(telemetryTestAttribute(span, "shop.id"), std::nullopt);
    EXPECT_EQ(telemetryTestAttribute(span, "error.extra"), std::nullopt);
    EXPECT_EQ(telemetryTestAttribute(span, "error.type"), "std::logic_error");
    EXPECT_EQ(span["status"]["message"], "bad state");
}

TEST_F(TelemetryTest, UnreachableOrMissingCollectorIsSilent) {
    {
        ScopedDeploymentSettings settings(Json{
            {"telemetry_endpoint_production",
             QStringLiteral("http://127.0.0.1:%1").arg(telemetryTestClosedPort()).toStdString()}});
        auto manager = makeManager();
        EXPECT_NO_THROW(syncWait(manager->captureException(QStringLiteral("x"), {})));
        EXPECT_NO_THROW(syncWait(manager->reportUnhandledError(std::make_exception_ptr(42), {})));
        EXPECT_NO_THROW(syncWait(manager->flush()));
    }
    ScopedDeploymentSettings none(Json::object());
    auto manager = makeManager();
    syncWait(manager->initSignoz());
    EXPECT_FALSE(manager->isStarted());
    EXPECT_NO_THROW(syncWait(manager->captureException(QStringLiteral("x"), {})));
    EXPECT_TRUE(collector.requests.empty());
}

TEST_F(TelemetryTest, EnvironmentChangeRetargetsTheExporter) {
    TelemetryTestCollector devCollector;
    ScopedDeploymentSettings settings(
        Json{{"telemetry_endpoint_production", collector.address().toStdString()},
             {"telemetry_key_production", "prod-key"},
             {"telemetry_endpoint_development", devCollector.address().toStdString()},
             {"telemetry_key_development", "dev-key"}});
    auto manager = makeManager();
    syncWait(manager->initSignoz());
    EXPECT_TRUE(manager->hasEnvironmentListener());
    syncWait(manager->captureException(QStringLiteral("first"), {}));

    CommonValue::setCurrentEnvironment(AppEnvironment::dev);  // flushes and stops the exporter
    EXPECT_FALSE(manager->isStarted());
    ASSERT_TRUE(telemetryTestWaitUntil([&] { return collector.requests.size() == 1; }));
    EXPECT_EQ(collector.requests[0].spans().at(0)["status"]["message"], "first");

    syncWait(manager->reportUnhandledError(std::make_exception_ptr(std::runtime_error("second")), {}));
    ASSERT_EQ(devCollector.requests.size(), 1u);
    EXPECT_EQ(devCollector.requests[0].header("signoz-ingestion-key"), "dev-key");
    EXPECT_EQ(devCollector.requests[0].resourceAttribute("deployment.environment"), "dev");
    EXPECT_EQ(collector.requests.size(), 1u);
}

TEST_F(TelemetryTest, BatchProcessorSplitsBatchesAndDropsBeyondItsQueue) {
    OtlpTraceExporter::Config config;
    config.endpoint = OtlpTraceExporter::tracesEndpoint(collector.address());
    auto exporter = std::make_shared<OtlpTraceExporter>(config);
    auto processor = BatchSpanProcessor::create(exporter, clock, {2000ms, 2, 5});
    for (int i = 0; i < 7; ++i) processor->onEnd(TelemetrySpan::create(QString::number(i), 0));
    EXPECT_EQ(processor->queued(), 5);
    EXPECT_EQ(processor->dropped(), 2);
    syncWait(processor->forceFlush());
    ASSERT_EQ(collector.requests.size(), 3u);
    EXPECT_EQ(collector.requests[0].spans().size(), 2u);
    EXPECT_EQ(collector.requests[2].spans().size(), 1u);
    EXPECT_EQ(collector.requests[2].spans()[0]["name"], "4");

    syncWait(processor->shutdown());
    processor->onEnd(TelemetrySpan::create(QStringLiteral("late"), 0));
    EXPECT_EQ(processor->queued(), 0);
}

TEST(OtlpTraceExporter, TracesEndpointFromACollectorAddress) {
    EXPECT_EQ(OtlpTraceExporter::tracesEndpoint("https://collector.example").toString(),
              "https://collector.example:4318/v1/traces");
    EXPECT_EQ(OtlpTraceExporter::tracesEndpoint("http://10.0.0.1:9999/custom/path").toString(),
              "http://10.0.0.1:9999/custom/path");
    EXPECT_TRUE(OtlpTraceExporter::tracesEndpoint("").isEmpty());
    EXPECT_TRUE(OtlpTraceExporter::tracesEndpoint("file:///etc/passwd").isEmpty());
}
