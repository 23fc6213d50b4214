#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "local_cloud/local_cloud.h"
#include "local_cloud/server_certificate.h"
#include "socket_manager/pusher_client_manager.h"
#include "sync_wait.h"

// local_cloud over TLS with its channel endpoint, tokens bound to the demo shop's cashier
// ("quay01") and order station ("order01"), and managers set up as either device.
class ChannelLinkFixture : public ::testing::Test {
protected:
    static const local_cloud::ServerCertificate& certificate() {
        static const local_cloud::ServerCertificate made = local_cloud::ServerCertificate::generate();
        return made;
    }

    void SetUp() override {
        local_cloud::LocalCloud::Options options;
        options.certificate = &certificate();
        cloud = std::make_unique<local_cloud::LocalCloud>(options);
        ASSERT_TRUE(cloud->start());
        cashierToken = local_cloud::issueChannelToken(*cloud, QStringLiteral("quay01"));
        handheldToken = local_cloud::issueChannelToken(*cloud, QStringLiteral("order01"));
    }

    QString authDomain() const { return QStringLiteral("127.0.0.1:%1").arg(cloud->port()); }

    PusherConstants constants() const {
        PusherConstants c;
        c.pusherKey = local_cloud::channelServiceKeys(*cloud).key;
        c.pusherHost = QStringLiteral("127.0.0.1");
        c.pusherPort = local_cloud::channelServicePort(*cloud);
        c.allowedAuthHosts = {QStringLiteral("127.0.0.1")};
        c.extraCaCertificates = {certificate().caCertificatePem};
        return c;
    }

    // A manager signed in as the device with the token; `deviceType` 0 is the cashier.
    PusherClientManager::Environment managerEnvironment(const QString& deviceCode, std::int64_t deviceType,
                                                        const QString& token) {
        PusherClientManager::Environment env;
        env.constants = [this] { return constants(); };
        env.loginDevice = [deviceCode, deviceType]() -> std::optional<LoginDeviceInfo> {
            if (deviceCode.isEmpty()) return std::nullopt;
            return LoginDeviceInfo{deviceType, deviceCode, std::nullopt};
        };
        env.hasMasterDevice = [] { return true; };
        env.accessToken = [token]() -> std::optional<QString> { return token; };
        env.shopId = [this]() -> std::optional<std::int64_t> { return cloud->demoShopId(); };
        env.wsAuthDomain = [this] { return authDomain(); };
        return env;
    }

    // Spins the event loop until `done` holds, with a wide bound for a loaded machine.
    static bool spinUntil(const std::function<bool()>& done, int ms = 30000) {
        QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
    static void spinFor(int ms) {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    int subscriptionsTo(const QString& channel) {
        int count = 0;
        const local_cloud::Json log = local_cloud::channelServiceLog(*cloud);
        for (const auto& s : log["subscriptions"]) {
            if (QString::fromStdString(s["channel"].get<std::string>()) == channel) ++count;
        }
        return count;
    }

    static QString peersDir() { return QStringLiteral(ZENTIL_CHANNEL_PEERS); }
    static bool peersInstalled() {
        return !QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty() &&
               QDir(peersDir() + QStringLiteral("/node_modules/pusher-js")).exists() &&
               QDir(peersDir() + QStringLiteral("/node_modules/pusher")).exists();
    }

    // Starts one of tools/channel_peers' scripts with the configuration; its lines come through
    // `lines` while the test spins.
    QProcess* startPeer(const QString& script, local_cloud::Json config) {
        config["host"] = "127.0.0.1";
        config["port"] = cloud->port();
        config["wsPort"] = local_cloud::channelServicePort(*cloud);
        QFile ca(dir.filePath(QStringLiteral("ca.pem")));
        if (!ca.exists() && ca.open(QIODevice::WriteOnly)) {
            ca.write(certificate().caCertificatePem);
            ca.close();
        }
        const QString path = dir.filePath(QStringLiteral("peer%1.json").arg(++peerCount));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(config.dump()));
        file.close();
        auto* process = new QProcess();
        peers.emplace_back(process);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("NODE_EXTRA_CA_CERTS"), ca.fileName());
        process->setProcessEnvironment(environment);
        QObject::connect(process, &QProcess::readyReadStandardOutput, process, [this, process] {
            while (process->canReadLine()) {
                const local_cloud::Json line =
                    local_cloud::Json::parse(process->readLine().toStdString(), nullptr, false);
                if (!line.is_discarded()) lines.push_back(line);
            }
        });
        process->start(QStandardPaths::findExecutable(QStringLiteral("node")),
                       {peersDir() + QLatin1Char('/') + script, path});
        return process;
    }

    std::optional<local_cloud::Json> line(const std::string& kind) const {
        for (const auto& l : lines) {
            if (l.value("kind", std::string()) == kind) return l;
        }
        return std::nullopt;
    }

    void TearDown() override {
        for (auto& p : peers) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        peers.clear();
    }

    std::unique_ptr<local_cloud::LocalCloud> cloud;
    QString cashierToken;
    QString handheldToken;
    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> peers;
    std::vector<local_cloud::Json> lines;
    int peerCount = 0;
};

#define SKIP_WITHOUT_CHANNEL_PEERS()                                                               \
    if (!ChannelLinkFixture::peersInstalled())                                                     \
    GTEST_SKIP() << "tools/channel_peers/node_modules is missing (run npm ci there, or scripts/setup)"
