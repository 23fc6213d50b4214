#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "socket_manager/cashier_socket.h"
#include "socket_manager/message_handler.h"
#include "socket_manager/socket_manager_config.h"
#include "socket_manager_fakes.h"

// A cashier listening on 127.0.0.1 with a free port, its request queues over a CashierWorld,
// and the stand-in handheld to drive it.
class CashierLinkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SocketManagerConfig::instance().init(
            {POSDeviceType::pdaPos, POSDeviceType::pda, POSDeviceType::posOrder, POSDeviceType::kds});
        devices = {socketTestShopDevice("PDA-1", POSDeviceType::pda), socketTestShopDevice("PDA-2", POSDeviceType::pda),
                   socketTestShopDevice("CHECKIN-1", POSDeviceType::posOrder)};
        pda = std::make_unique<PdaRequestHandler>(world.pdaEnvironment());
        checkin = std::make_unique<CheckinRequestHandler>(world.checkinEnvironment());
        MessageHandler::Environment env;
        env.shopId = []() { return order_fixture::kShopId; };
        env.cashierName = []() { return QStringLiteral("Quầy chính"); };
        env.cashierCode = []() { return QStringLiteral("CASHIER-1"); };
        env.queuePdaRequest = [this](QString id, DataFromPDA d, std::shared_ptr<LinkConnection> c) {
            pda->add(std::move(id), std::move(d), std::move(c));
        };
        env.queueCheckinRequest = [this](QString id, DataFromCheckin d, std::shared_ptr<LinkConnection> c) {
            checkin->add(std::move(id), std::move(d), std::move(c));
        };
        handler = std::make_unique<MessageHandler>(env);
        server = std::make_unique<CashierSocket>(serverEnvironment());
        server->startServer(0);
    }
    void TearDown() override {
        server.reset();
        handler.reset();
        pda.reset();
        checkin.reset();
        SocketManagerConfig::instance().reset();
    }

    CashierSocket::Environment serverEnvironment() {
        CashierSocket::Environment env;
        env.messageHandler = handler.get();
        env.shopId = []() { return order_fixture::kShopId; };
        env.findShopDevice = [this](const QString& code) -> std::optional<ShopDevice> {
            for (const auto& d : devices)
                if (d.deviceCode == code) return d;
            return std::nullopt;
        };
        env.lanAddress = []() { return std::optional<QHostAddress>(QHostAddress(QHostAddress::LocalHost)); };
        env.maxPendingBytes = 4096;
        return env;
    }

    static QString nodeProgram() { return QStandardPaths::findExecutable(QStringLiteral("node")); }

    // Runs the stand-in handheld over `steps` and returns its printed lines.
    std::vector<Json> runFake(const Json& steps) {
        std::vector<Json> lines;
        QTemporaryDir dir;
        QFile file(dir.filePath("steps.json"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(steps.dump()));
        file.close();
        QProcess fake;
        fake.start(nodeProgram(), {QStringLiteral(ZENTIL_FAKE_HANDHELD), QStringLiteral("127.0.0.1"),
                                   QString::number(server->port()), file.fileName()});
        // A wide bound: the run is a few hundred milliseconds on an idle machine.
        QDeadlineTimer deadline(120000);
        while (fake.state() != QProcess::NotRunning && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(fake.exitCode(), 0) << fake.readAllStandardError().toStdString();
        for (const auto& line : fake.readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty()) lines.push_back(Json::parse(line.toStdString()));
        return lines;
    }

    static std::vector<Json> of(const std::vector<Json>& lines, const char* kind, int step = -1) {
        std::vector<Json> out;
        for (const auto& l : lines)
            if (l["kind"] == kind && (step < 0 || l["step"] == step)) out.push_back(l["envelope"]);
        return out;
    }

    static Json registerStep(const char* code = "PDA-1", int type = 2, std::int64_t shop = order_fixture::kShopId) {
        return Json{{"op", "register"}, {"deviceCode", code}, {"deviceType", type}, {"shopId", shop}};
    }
    static Json requestStep(const std::string& id, const DataFromPDA& data) {
        return Json{{"op", "request"}, {"requestId", id}, {"data", data.toJson()}};
    }

    CashierWorld world;
    std::vector<ShopDevice> devices;
    std::unique_ptr<PdaRequestHandler> pda;
    std::unique_ptr<CheckinRequestHandler> checkin;
    std::unique_ptr<MessageHandler> handler;
    std::unique_ptr<CashierSocket> server;
};

#define SKIP_WITHOUT_NODE()                                                          \
    if (CashierLinkFixture::nodeProgram().isEmpty()) GTEST_SKIP() << "node is not installed"
