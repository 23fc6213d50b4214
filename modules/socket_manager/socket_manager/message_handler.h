#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "common/completer.h"
#include "socket_manager/link_connection.h"
#include "socket_manager/message.h"
#include "socket_manager/message_response.h"

// The hub of the device link on both ends. On a handheld it sends requests to the cashier and
// waits for the answer with the same request id, and acts on the cashier's notices. On the
// cashier it answers greetings and heartbeats, hands requests to the request queues and sends
// answers back on the connection a request came on.
class MessageHandler {
public:
    struct Environment {
        // --- handheld side ---
        // Whether this installation is signed in as a shop device at all.
        std::function<bool()> hasLoginDevice;
        // Sends a message to the cashier over the configured transport; throws the link's
        // exceptions (ConnectionException when not connected).
        std::function<QCoro::Task<bool>(Message)> sendToServer;
        // A print-failure notice from the cashier (the screen offers the retry).
        std::function<void(const Message&)> onPrintFailure;
        // An order pushed to a kitchen display.
        std::function<void(const Order&)> onKdsOrder;

        // --- cashier side ---
        std::function<std::int64_t()> shopId;
        std::function<QString()> cashierName;
        std::function<QString()> cashierCode;
        std::function<void(QString requestId, DataFromPDA, std::shared_ptr<LinkConnection>)>
            queuePdaRequest;
        std::function<void(QString requestId, DataFromCheckin, std::shared_ptr<LinkConnection>)>
            queueCheckinRequest;
        // Registered kitchen displays, every transport.
        std::function<std::vector<ClientDevice>()> kdsClients;

        std::chrono::milliseconds responseTimeout{10000};
    };

    explicit MessageHandler(Environment environment);
    ~MessageHandler();
    MessageHandler(const MessageHandler&) = delete;
    MessageHandler& operator=(const MessageHandler&) = delete;

    Environment& environment() { return env_; }

    // --- handheld side ---
    // Never throws: every failure is a response with a status and a text.
    QCoro::Task<MessageResponse> sendMessageToCashier(DataFromPDA request);
    // Registers a waiter for `requestId` now; await the returned future (with `waitForResponse`)
    // after sending, so an answer that comes before the await is not lost.
    Completer<Message> expectResponse(const QString& requestId);
    // Throws NetworkTimeoutException "Máy thu ngân không phản hồi" when no answer came in time.
    QCoro::Task<Message> waitForResponse(QString requestId, Completer<Message> waiter,
                                         std::optional<std::chrono::milliseconds> timeout = {});
    void handleMessageFromCashier(const Message& message);
    std::size_t pendingWaiters() const { return waiters_.size(); }

    // --- cashier side ---
    QCoro::Task<void> handleMessageFromPda(Message message, std::shared_ptr<LinkConnection> connection);
    QCoro::Task<bool> sendMessageToClient(Message message, std::shared_ptr<LinkConnection> connection);
    QCoro::Task<std::vector<MessageResponse>> sendOrderToKDS(Order order);

private:
    void answerWithoutWaiting(Message answer, std::shared_ptr<LinkConnection> connection);

    Environment env_;
    std::map<QString, Completer<Message>> waiters_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
