#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>

#include "order_fixture.h"
#include "socket_manager/message_handler.h"
#include "socket_manager/pda_socket.h"
#include "socket_manager/socket_manager_exception.h"
#include "sync_wait.h"

namespace {

// A cashier on 127.0.0.1 that answers registration and requests as told, reading frames with
// its own plain marker search.
class FakeCashier : public QObject {
public:
    FakeCashier() {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (auto* s = server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
            }
        });
    }
    std::uint16_t port() const { return server.serverPort(); }

    bool acceptRegistration = true;
    bool answerRequests = true;
    std::vector<Json> received;

private:
    void read(QTcpSocket* s) {
        buffer += s->readAll();
        for (;;) {
            const auto start = buffer.indexOf("<START>");
            const auto end = buffer.indexOf("<END>", start);
            if (start < 0 || end < 0) return;
            Json m = Json::parse(buffer.mid(start + 7, end - start - 7).toStdString());
            buffer = buffer.mid(end + 5);
            received.push_back(m);
            Json answer = {{"requestId", m["requestId"]}, {"from", 1}, {"type", m["type"]}, {"status", 1},
                           {"message", "ok"}, {"data", nullptr}, {"socketVersion", 2}};
            const int type = m["type"].get<int>();
            if (type == 0 && !acceptRegistration) {
                answer["status"] = 0;
                answer["message"] = "Thất bại";
            }
            if (type == 1) {
                if (!answerRequests) continue;
                answer["data"] = {{"type", "DataFromCashier"}, {"orderId", ""}, {"orderCode", "CH00007"}};
            }
            s->write("<START>" + QByteArray::fromStdString(answer.dump()) + "<END>");
        }
    }
    QTcpServer server;
    QByteArray buffer;
};

class PdaSocketFixture : public ::testing::Test {
protected:
    void SetUp() override {
        MessageHandler::Environment env;
        env.responseTimeout = std::chrono::milliseconds(400);
        env.sendToServer = [this](Message m) -> QCoro::Task<bool> { co_return co_await client->sendMessageToServer(m); };
        handler = std::make_unique<MessageHandler>(env);
        PdaSocket::Environment socketEnv;
        socketEnv.messageHandler = handler.get();
        socketEnv.identity = []() {
            return std::optional<PdaSocket::Identity>(
                PdaSocket::Identity{"PDA-1", "Máy order 1", POSDeviceType::pda, order_fixture::kShopId, "1.0"});
        };
        client = std::make_unique<PdaSocket>(socketEnv);
    }
    void TearDown() override {
        client->disconnect();
        client.reset();
        handler.reset();
    }
    QString connectError(const QString& ip, std::uint16_t port) {
        try {
            syncWait(client->connectToServer(ip, port));
        } catch (const SocketManagerException& e) {
            return e.message();
        }
        return {};
    }

    FakeCashier cashier;
    std::unique_ptr<MessageHandler> handler;
    std::unique_ptr<PdaSocket> client;
};

}  // namespace

TEST_F(PdaSocketFixture, RegistersAndGetsTheAnswerToItsOwnRequest) {
    EXPECT_EQ(connectError("127.0.0.1", cashier.port()), QString());
    ASSERT_TRUE(client->isConnected());
    ASSERT_FALSE(cashier.received.empty());
    EXPECT_EQ(cashier.received[0]["data"]["deviceCode"], "PDA-1");
    EXPECT_EQ(cashier.received[0]["data"]["deviceType"], 2);

    auto response = syncWait(handler->sendMessageToCashier(DataFromPDA::getOrderCode()));
    EXPECT_EQ(response.status, SocketStatus::success);
    EXPECT_EQ(response.orderCode, "CH00007");
    EXPECT_EQ(handler->pendingWaiters(), 0u);
}

TEST_F(PdaSocketFixture, AnUnansweredRequestTimesOutAndALateAnswerIsIgnored) {
    ASSERT_EQ(connectError("127.0.0.1", cashier.port()), QString());
    cashier.answerRequests = false;
    auto response = syncWait(handler->sendMessageToCashier(DataFromPDA::getOrderCode()));
    EXPECT_EQ(response.status, SocketStatus::timeout);
    EXPECT_EQ(response.message, "Máy thu ngân không phản hồi");
    EXPECT_EQ(handler->pendingWaiters(), 0u);
    // The late answer finds no waiter and changes nothing.
    handler->handleMessageFromCashier(Message(MessageFrom::server, MessageType::requestFromPda, SocketStatus::success,
                                              std::nullopt, std::nullopt, cashier.received.back()["requestId"].get<std::string>().c_str()));
    EXPECT_EQ(handler->pendingWaiters(), 0u);
}

TEST_F(PdaSocketFixture, FailuresReachTheCallerAsLinkErrors) {
    cashier.acceptRegistration = false;
    EXPECT_EQ(connectError("127.0.0.1", cashier.port()),
              "Không thể kết nối đến máy thu ngân. Vui lòng thử lại sau.");
    EXPECT_FALSE(client->isConnected());
    client->disconnect();

    // Nothing listens on this port any more.
    std::uint16_t closedPort = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    EXPECT_EQ(connectError("127.0.0.1", closedPort),
              "Không thể kết nối đến máy thu ngân. Máy chủ có thể đang tắt hoặc địa chỉ IP/cổng không chính xác.");
    client->disconnect();

    // Not connected: the request comes back as such, nothing is sent.
    auto response = syncWait(handler->sendMessageToCashier(DataFromPDA::getOrderCode()));
    EXPECT_EQ(response.status, SocketStatus::notConnected);
    EXPECT_EQ(response.message, "Lỗi kết nối: Chưa kết nối đến thiết bị thu ngân");
}
