#pragma once

// The tests' payment gateways: tools/fake_gateways (Node) on a loopback port, a client whose
// every gateway family points there, and the provider environment bound to both. Node checks
// the signatures with its own crypto, so a signing fault cannot hide behind shared code.

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>

#include <memory>

#include "common/crypto/crypto_utils.h"
#include "network/network_environment.h"
#include "network/network_settings.h"
#include "network/rest_api_client.h"
#include "payment_core/payment_gateway_environment.h"

class GatewayRigNetwork : public NetworkEnvironment {
public:
    QCoro::Task<void> sleep(std::chrono::milliseconds) override { co_return; }
    QCoro::Task<std::vector<ConnectionKind>> checkConnectivity() override {
        co_return std::vector<ConnectionKind>{ConnectionKind::ethernet};
    }
};

// Credentials the gateways know (tools/fake_gateways reads the same values from its config).
namespace gateway_rig {
inline constexpr char kMomoPartner[] = "MOMOP1";
inline constexpr char kMomoAccessKey[] = "momo-access";
inline constexpr char kMomoSecretKey[] = "momo-secret-signing";
inline constexpr char kMomoAioPartner[] = "MOMOAIO";
inline constexpr char kSharedKeyCipherKey[] = "0123456789ABCDEF";
inline constexpr std::int64_t kZaloAppId = 2553;
inline constexpr char kZaloMacKey[] = "zalo-mac-key";
inline constexpr char kVnpayMerchant[] = "VNPM1";
inline constexpr char kVnpayCreateKey[] = "vnpay-create";
inline constexpr char kVnpayQueryKey[] = "vnpay-query";
inline constexpr char kVnposMerchant[] = "VNPOS1";
inline constexpr char kVnposInitKey[] = "vnpos-init";
inline constexpr char kVnposQueryKey[] = "vnpos-query";
inline constexpr std::int64_t kMposMerchant = 77;
inline constexpr char kMposKey[] = "mpos-aes-key-16b";
inline constexpr char kAcbClient[] = "acb-client";
inline constexpr char kAcbSecret[] = "acb-client-secret";
// The text of the QR image the fake ACB answers (tools/fake_gateways/fixtures/acb_qr.png).
inline constexpr char kAcbQrText[] =
    "00020101021238570010A000000727012700069704160113ACBQR1234567890208QRIBFTTA53037045406150000.05802VN62150811ZENTIL "
    "ACB16304ABCD";
}  // namespace gateway_rig

class FakeGatewayRig {
public:
    // Empty when it started; else why not (no node, no script, no answer).
    QString start() {
        using namespace gateway_rig;
        const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
        if (node.isEmpty()) return QStringLiteral("node is not installed");
        Json config{
            {"momo", {{kMomoPartner, {{"accessKey", kMomoAccessKey}, {"secretKey", kMomoSecretKey}}},
                      {kMomoAioPartner, {{"accessKey", "aio-access"}, {"secretKey", "aio-secret"}}}}},
            {"zalopay", {{std::to_string(kZaloAppId), {{"macKey", kZaloMacKey}}}}},
            {"vnpay", {{kVnpayMerchant, {{"createKey", kVnpayCreateKey}, {"queryKey", kVnpayQueryKey}}}}},
            {"vnpayPos", {{kVnposMerchant, {{"initKey", kVnposInitKey}, {"queryKey", kVnposQueryKey}}}}},
            {"mpos", {{std::to_string(kMposMerchant), {{"keyAES", kMposKey}}}}},
            {"acb", {{kAcbClient, kAcbSecret}}}};
        if (!configFile_.open()) return QStringLiteral("cannot write the gateway configuration");
        configFile_.write(QByteArray::fromStdString(config.dump()));
        configFile_.flush();
        process_.setProgram(node);
        process_.setArguments({QStringLiteral(ZENTIL_FAKE_GATEWAYS_DIR "/server.js"), configFile_.fileName()});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        // Wide margin: node starts slowly on a loaded machine.
        if (!process_.waitForStarted(60000)) return QStringLiteral("node did not start");
        QByteArray line;
        for (int i = 0; i < 600 && !line.contains('\n'); ++i) {
            process_.waitForReadyRead(100);
            line += process_.readAllStandardOutput();
        }
        const Json hello = Json::parse(line.left(line.indexOf('\n')).toStdString(), nullptr, false);
        if (!hello.is_object() || !hello.contains("port")) return QStringLiteral("the gateways did not answer");
        base_ = QStringLiteral("http://127.0.0.1:%1").arg(hello["port"].get<int>());
        rsaPublicKey_ = QString::fromStdString(hello["rsaPublicKey"].get<std::string>());
        return {};
    }

    ~FakeGatewayRig() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }

    const QString& base() const { return base_; }
    const QString& rsaPublicKey() const { return rsaPublicKey_; }

    // The test deployment: every provider host on the gateways' port, each family under its
    // own path there; hosts of other services on the same loopback port too.
    NetworkSettings settings(std::chrono::milliseconds receiveTimeout = std::chrono::seconds(30)) const {
        const NetworkSettings defaults = NetworkSettings::defaults();
        Json overrides = Json::object();
        for (auto it = defaults.values().begin(); it != defaults.values().end(); ++it) {
            const std::string& key = it.key();
            if (key.rfind("api_host_", 0) != 0 && key.rfind("api_backup_", 0) != 0) continue;
            QString path = QStringLiteral("/other");
            if (key.rfind("api_host_zalopay", 0) == 0) path = QStringLiteral("/zalopay");
            if (key.rfind("api_host_momo", 0) == 0) path = QStringLiteral("/momo");
            if (key == "api_host_vnpay_qr") path = QStringLiteral("/vnpay-qr");
            if (key == "api_host_vnpay_merchant_qr") path = QStringLiteral("/vnpay-merchant");
            if (key.rfind("api_host_vnpay_smart_pos", 0) == 0) path = QStringLiteral("/vnpay-pos");
            if (key == "api_host_nextpay_push") path = QStringLiteral("/mpos");
            if (key == "api_host_acb_open_banking") path = QStringLiteral("/acb-bank");
            if (key == "api_host_acb_identity") path = QStringLiteral("/acb-id");
            overrides[key] = (base_ + path).toStdString();
        }
        overrides["api_shop_production_host"] = "127.0.0.1";
        overrides["http_receive_timeout_ms"] = receiveTimeout.count();
        return defaults.with(overrides);
    }

    std::unique_ptr<RestApiClient> client(std::chrono::milliseconds receiveTimeout = std::chrono::seconds(30)) const {
        return std::make_unique<RestApiClient>(std::make_shared<GatewayRigNetwork>(), settings(receiveTimeout));
    }

    // A control call to the gateways (pay, mode, override, log). A reply lost on a reused
    // connection is asked again (control calls are idempotent).
    Json control(const QString& path, const Json& body = Json()) {
        Json answer;
        for (int attempt = 0; attempt < 3 && !answer.is_object(); ++attempt) answer = controlOnce(path, body);
        return answer;
    }
    Json log() { return control(QStringLiteral("/control/log")); }
    // The gateway requests of one provider, oldest first.
    Json requests(const std::string& provider) {
        Json out = Json::array();
        const Json all = log();
        if (!all.is_object() || !all.contains("requests")) return out;
        for (const Json& r : all["requests"]) {
            if (r["provider"] == provider) out.push_back(r);
        }
        return out;
    }

    // The provider's latest request; an empty object when it has none.
    Json last(const std::string& provider) {
        const Json all = requests(provider);
        return all.empty() ? Json::object() : all.back();
    }

private:
    Json controlOnce(const QString& path, const Json& body) {
        QNetworkRequest request{QUrl(base_ + path)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        QNetworkReply* reply = body.is_null() ? net_.get(request) : net_.post(request, QByteArray::fromStdString(body.dump()));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        if (!reply->isFinished()) loop.exec();
        const QByteArray bytes = reply->readAll();
        const Json answer = Json::parse(bytes.toStdString(), nullptr, false);
        if (!answer.is_object()) {
            qWarning("fake gateways: %s answered %d: %s", qPrintable(path), int(reply->error()), bytes.left(300).constData());
        }
        reply->deleteLater();
        return answer.is_object() ? answer : Json();
    }

    QProcess process_;
    QTemporaryFile configFile_;
    QNetworkAccessManager net_;
    QString base_;
    QString rsaPublicKey_;
};
