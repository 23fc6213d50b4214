#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QElapsedTimer>

#include "common/deployment_settings.h"
#include "common/di/service_locator.h"
#include "common/services/activity_tracker.h"
#include "common/services/log_utils.h"
#include "common/services/secret_scrubber.h"
#include "common/telemetry/telemetry_manager.h"
#include "sync_wait.h"
#include "telemetry_test_peer.h"

namespace {
// Stands in for the network module's failed server call.
struct LogTestServerFailure : std::exception {
    qint64 code;
    QString message;
    bool isShow;
    const char* what() const noexcept override { return "server failure"; }
    LogTestServerFailure(qint64 c, QString m, bool s) : code(c), message(std::move(m)), isShow(s) {}
};

class LogUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogUtils::setPrintSink([this](const QString& line) { printed << line; });
        LogUtils::setConsoleSink([this](const QString& m, const QString& s) { console << m + "|" + s; });
        LogUtils::setToastSink([this](const QString& m) { toasts << m; });
        LogUtils::setFailureInspector([](std::exception_ptr e) -> std::optional<ServerFailureInfo> {
            try {
                std::rethrow_exception(e);
            } catch (const LogTestServerFailure& f) {
                return ServerFailureInfo{f.code, f.message, f.isShow, QStringLiteral("DioException")};
            } catch (...) {
                return std::nullopt;
            }
        });
        ServiceLocator::instance().registerSingleton<ITelemetryManager>(std::make_shared<TelemetryManager>());
    }
    void TearDown() override {
        ServiceLocator::instance().unregister<ITelemetryManager>();
        LogUtils::setPrintSink({});
        LogUtils::setConsoleSink({});
        LogUtils::setToastSink({});
        LogUtils::setFailureInspector({});
        SecretScrubber::clearSecrets();
    }

    QString everything() const { return printed.join("\n") + console.join("\n") + toasts.join("\n"); }

    QStringList printed, console, toasts;
    TelemetryTestCollector collector;
};
}  // namespace

TEST_F(LogUtilsTest, DefaultsPrintConsoleAndToastButNoTelemetry) {
    ScopedDeploymentSettings settings(Json{{"telemetry_endpoint_production", collector.address().toStdString()}});
    LogUtils::error(std::make_exception_ptr(std::runtime_error("Không lưu được đơn")), QStringLiteral("#0 save"));
    EXPECT_EQ(printed.value(0), "\x1b[35mKhông lưu được đơn\x1b[0m");
    EXPECT_EQ(printed.value(1), "#0 save");
    EXPECT_EQ(console, QStringList{"Không lưu được đơn|#0 save"});
    EXPECT_EQ(toasts, QStringList{"Không lưu được đơn"});
    auto manager = std::static_pointer_cast<TelemetryManager>(ServiceLocator::instance().get<ITelemetryManager>());
    syncWait(manager->flush());
    EXPECT_FALSE(manager->isStarted());
    EXPECT_TRUE(collector.requests.empty());
}

TEST_F(LogUtilsTest, ServerFailuresShowOnlyWhenFitAndReportTheirStatus) {
    ScopedDeploymentSettings settings(Json{{"telemetry_endpoint_production", collector.address().toStdString()}});
    LogUtils::error(std::make_exception_ptr(LogTestServerFailure(500, QStringLiteral("Lỗi"), false)), {},
                    LogOptions{Json{{"orderId", 7}}, true, true});
    EXPECT_TRUE(toasts.isEmpty());  // not fit for the user
    EXPECT_EQ(console.size(), 1);
    auto manager = std::static_pointer_cast<TelemetryManager>(ServiceLocator::instance().get<ITelemetryManager>());
    ASSERT_TRUE(telemetryTestWaitUntil([&] { return manager->isStarted(); }));
    syncWait(manager->flush());
    ASSERT_EQ(collector.requests.size(), 1u);
    const Json span = collector.requests[0].spans().at(0);
    EXPECT_EQ(span["status"]["message"], "Status code: 500\nMessage: Lỗi\nError: DioException");
    EXPECT_EQ(telemetryTestAttribute(span, "error.extra"), "{\"orderId\":7}");

    LogUtils::error(std::make_exception_ptr(LogTestServerFailure(400, QStringLiteral("Sai mã"), true)));
    EXPECT_EQ(toasts, QStringList{"Sai mã"});
    LogUtils::error(QStringLiteral("plain"), {}, LogOptions{std::nullopt, false, false});
    EXPECT_EQ(toasts.size(), 1);  // show false: nothing shown
}

TEST_F(LogUtilsTest, PlantedSecretsReachNoLogTelemetryOrWebhookText) {
    ScopedDeploymentSettings settings(Json{{"telemetry_endpoint_production", collector.address().toStdString()}});
    SecretScrubber::registerSecret(QStringLiteral("tok-REGISTERED-123"));
    // The trail of the user's actions: what was typed into the PIN field stays out of it.
    ActivityTracker::instance().clear();
    ActivityTracker::instance().track(ActivityType::submitted, QStringLiteral("CTextFormField PIN"),
                                      QStringLiteral("4321"));
    const QString planted = QStringLiteral(
        "POST /api/login failed: {\"password\":\"hunter22\",\"pin_code\":\"4321\",\"otpCode\":\"908172\"} "
        "Authorization: Bearer eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2lnbmF0dXJl "
        "url=/pay?signature=ZmFrZXNpZw%3D%3D&amount=5 token tok-REGISTERED-123 "
        "accessToken=abc.def.ghi secretKey: s3cr3tvalue");
    const QStringList secrets = {"hunter22", "4321", "908172", "eyJhbGciOiJIUzI1NiJ9", "ZmFrZXNpZw",
                                 "tok-REGISTERED-123", "abc.def.ghi", "s3cr3tvalue"};
    LogUtils::error(std::make_exception_ptr(std::runtime_error(planted.toStdString())), planted,
                    LogOptions{Json{{"pin", "4321"}, {"note", planted.toStdString()}}, true, true});
    auto manager = std::static_pointer_cast<TelemetryManager>(ServiceLocator::instance().get<ITelemetryManager>());
    ASSERT_TRUE(telemetryTestWaitUntil([&] { return manager->isStarted(); }));
    syncWait(manager->flush());
    ASSERT_EQ(collector.requests.size(), 1u);
    const QString sent = QString::fromUtf8(collector.requests[0].raw);

    const Json webhookCard = SecretScrubber::scrubJson(
        Json{{"title", "Sync Error"}, {"text", planted.toStdString()}, {"otp", 908172},
             {"details", {{"access_token", "tok-REGISTERED-123"}}}});
    const QString card = QString::fromStdString(webhookCard.dump());

    for (const QString& secret : secrets) {
        EXPECT_FALSE(everything().contains(secret)) << secret.toStdString();
        EXPECT_FALSE(sent.contains(secret)) << secret.toStdString();
        EXPECT_FALSE(card.contains(secret)) << secret.toStdString();
    }
    // What is not secret stays readable.
    EXPECT_TRUE(everything().contains("POST /api/login failed"));
    EXPECT_TRUE(sent.contains("amount=5"));
    EXPECT_TRUE(card.contains("Sync Error"));
    EXPECT_TRUE(sent.contains("CTextFormField PIN: *** (***)"));
    ActivityTracker::instance().clear();
}

TEST(SecretScrubber, NamesAndShapes) {
    for (const char* name : {"password", "passWord", "pin_code", "pinCode", "otp", "accessToken",
                             "refresh_token", "signature", "secretKey", "api-key", "mac",
                             "Authorization", "signoz-ingestion-key", "checksum", "device_code",
                             "deviceCode", "e_wallet_info", "eWalletInfo", "pass"}) {
        EXPECT_TRUE(SecretScrubber::isSensitiveName(name)) << name;
    }
    for (const char* name : {"shipping", "spinner", "mac_address", "code", "keyboard", "orderId",
                             "description", "mapping", "device_type", "order_code", "wallet"}) {
        EXPECT_FALSE(SecretScrubber::isSensitiveName(name)) << name;
    }
    EXPECT_EQ(SecretScrubber::scrub("{\"pin\":\"1234\",\"code\":\"A1\"}"), "{\"pin\":\"***\",\"code\":\"A1\"}");
    EXPECT_EQ(SecretScrubber::scrub("a=1&password=x y"), "a=1&password=*** y");
    EXPECT_EQ(SecretScrubber::scrub("{\"user\":\"an\",\"pass\":\"Secret#1\"}"),
              "{\"user\":\"an\",\"pass\":\"***\"}");
    EXPECT_EQ(SecretScrubber::scrub("-----BEGIN RSA PRIVATE KEY-----\nMIIE\n-----END RSA PRIVATE KEY-----"),
              "-----BEGIN RSA PRIVATE KEY-----***-----END RSA PRIVATE KEY-----");
    EXPECT_EQ(SecretScrubber::scrub("no secrets here: 5 items"), "no secrets here: 5 items");
}

TEST(Log, LinesAndReleaseSilence) {
    EXPECT_EQ(Log::debugLine("x"), "💡 x");
    EXPECT_EQ(Log::errorLine("x"), "💢 x");
    QStringList lines;
    LogUtils::setPrintSink([&](const QString& l) { lines << l; });
    Log::d("ready", "PdaPusher");
    LogUtils::setPrintSink({});
    EXPECT_EQ(lines.size(), Log::enabled() ? 1 : 0);
}

TEST(RunGuarded, EscapedErrorsAreLoggedAsUncaught) {
    QStringList lines;
    LogUtils::setPrintSink([&](const QString& l) { lines << l; });
    runGuarded([]() -> QCoro::Task<void> {
        throw std::runtime_error("boom password=abc123");
        co_return;
    }(), "test root");
    LogUtils::setPrintSink({});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains("Uncaught exception in test root: boom"));
    EXPECT_FALSE(lines[0].contains("abc123"));
}

// Every text of every body goes through the scrubber on the UI thread. These shapes made the
// pattern-based scrubber backtrack over the whole text at every position (a 64 KiB run of
// letters took seconds, 256 KiB minutes); the bound is far above what one pass needs.
TEST(SecretScrubber, HostileShapesScrubInOnePass) {
    const int n = 256 * 1024;
    struct Case {
        const char* name;
        QString text;
    };
    const std::vector<Case> cases = {
        {"a run of letters", QString(n, QLatin1Char('a'))},
        {"names without values", QStringLiteral("ab ").repeated(n / 3)},
        {"nested pairs", QStringLiteral("a=").repeated(n / 2)},
        {"unclosed quotes", QStringLiteral("a=\"").repeated(n / 3)},
        {"unclosed single quotes", QStringLiteral("a='").repeated(n / 3)},
        {"token heads", QStringLiteral("eyJaaaa-").repeated(n / 8)},
        {"key heads without an end", QStringLiteral("-----BEGIN PRIVATE KEY-----x").repeated(n / 28)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer timer;
        timer.start();
        const QString scrubbed = SecretScrubber::scrub(c.text);
        EXPECT_LT(timer.elapsed(), 10000);
        EXPECT_EQ(scrubbed.size(), c.text.size());
    }
    // The one-pass scanner finds what the patterns found.
    struct Shape {
        const char* in;
        const char* out;
    };
    const Shape shapes[] = {
        {R"('pin': '1234', "otpCode" : "99\"8" x)", R"('pin': '***', "otpCode" : "***" x)"},
        {"url=/pay?signature=abc&amount=5", "url=/pay?signature=***&amount=5"},
        {"\"token=abc", "\"token=***"},
        {"id eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln end", "id *** end"},
        {"xeyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln", "xeyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln"},
        {"password = \"unclosed", "password = \"unclosed"},
        {"k: -----BEGIN EC PRIVATE KEY-----\nA\n-----END EC PRIVATE KEY----- done",
         "k: -----BEGIN EC PRIVATE KEY-----***-----END EC PRIVATE KEY----- done"},
        {"password=***", "password=***"},
    };
    for (const Shape& shape : shapes) {
        EXPECT_EQ(SecretScrubber::scrub(QString::fromUtf8(shape.in)), QString::fromUtf8(shape.out))
            << shape.in;
    }
}
