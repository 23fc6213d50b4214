#include "socket_manager/message_handler.h"

#include <QCoroTask>

#include "common/clock.h"
#include "common/services/log_utils.h"
#include "common/with_timeout.h"
#include "socket_manager/link_texts.h"
#include "socket_manager/socket_manager_exception.h"

namespace {

QString handlerNotResponding() {
    return linkText("cashierIsNotResponding", "Máy thu ngân không phản hồi");
}

MessageResponse handlerResponseFromAnswer(const Message& answer) {
    MessageResponse r;
    r.status = answer.status.value_or(SocketStatus::timeout);
    r.message = answer.message;
    if (const auto* cashier = answer.payload<DataFromCashier>()) {
        r.order = cashier->order;
        r.order2 = cashier->order2;
        r.orderCode = cashier->orderCode;
    } else if (const auto* checkin = answer.payload<DataCheckinResponse>()) {
        r.order = checkin->order;
        r.orderCode = checkin->orderCode;
    }
    return r;
}

}  // namespace

MessageHandler::MessageHandler(Environment environment) : env_(std::move(environment)) {}

MessageHandler::~MessageHandler() { *alive_ = false; }

Completer<Message> MessageHandler::expectResponse(const QString& requestId) {
    Completer<Message> waiter;
    waiters_[requestId] = waiter;
    return waiter;
}

QCoro::Task<Message> MessageHandler::waitForResponse(QString requestId, Completer<Message> waiter,
                                                     std::optional<std::chrono::milliseconds> timeout) {
    auto alive = alive_;
    const auto limit = timeout.value_or(env_.responseTimeout);
    try {
        Message answer = co_await withTimeout(waiter.future(), limit);
        if (*alive) waiters_.erase(requestId);
        co_return answer;
    } catch (const TimeoutException&) {
    }
    if (*alive) waiters_.erase(requestId);
    Log::d(QStringLiteral("Timeout waiting for response with requestId: ") + requestId, "MessageHandler");
    throw NetworkTimeoutException(handlerNotResponding());
}

QCoro::Task<MessageResponse> MessageHandler::sendMessageToCashier(DataFromPDA request) {
    if (env_.hasLoginDevice && !env_.hasLoginDevice()) {
        Log::e(QStringLiteral("Login device not found when sending order to cashier"), "MessageHandler");
        co_return MessageResponse{SocketStatus::fail, {}, {}, linkText("loginDeviceNotFound",
            "Không tìm thấy thiết bị đăng nhập. Không thể thiết lập kết nối."), {}};
    }
    Message message(MessageFrom::pda, MessageType::requestFromPda, std::nullopt, std::nullopt,
                    MessageData(std::move(request)));
    const QString requestId = message.requestId;
    // The waiter exists before the send, so an answer delivered during the send is kept.
    auto waiter = expectResponse(requestId);
    const QString connectionError = linkText("connectionError", "Lỗi kết nối");
    std::optional<MessageResponse> failure;
    try {
        if (!env_.sendToServer) throw ConnectionException(linkText("cashierDeviceNotConnected",
                                                                   "Chưa kết nối đến thiết bị thu ngân"));
        co_await env_.sendToServer(message);
    } catch (const ConnectionException& e) {
        failure = MessageResponse{SocketStatus::notConnected, {}, {}, connectionError + ": " + e.message(), {}};
    } catch (const NetworkIOException& e) {
        failure = MessageResponse{SocketStatus::fail, {}, {}, connectionError + ": " + e.message(), {}};
    } catch (const SocketManagerException& e) {
        failure = MessageResponse{SocketStatus::fail, {}, {}, e.message(), {}};
    } catch (const std::exception& e) {
        failure = MessageResponse{SocketStatus::fail, {}, {},
                                  linkText("unexpectedError", "Lỗi không xác định") + ": " + e.what(), {}};
    }
    if (failure) {
        waiters_.erase(requestId);
        co_return *failure;
    }
    try {
        Message answer = co_await waitForResponse(requestId, waiter);
        co_return handlerResponseFromAnswer(answer);
    } catch (const NetworkTimeoutException&) {
        Log::e(QStringLiteral("Timeout waiting for order response"), "MessageHandler");
    }
    co_return MessageResponse{SocketStatus::timeout, {}, {}, handlerNotResponding(), {}};
}

void MessageHandler::handleMessageFromCashier(const Message& message) {
    switch (message.type) {
    case MessageType::greeting:
    case MessageType::registerDevice:
    case MessageType::requestFromPda:
    case MessageType::heartbeat: {
        auto it = waiters_.find(message.requestId);
        if (it == waiters_.end()) return;  // late or unknown answers are dropped
        auto waiter = it->second;
        waiters_.erase(it);
        waiter.tryComplete(message);
        return;
    }
    case MessageType::pdaNotification:
        if (message.status && isPrintFailureStatus(*message.status) &&
            message.payload<DataFromCashier>() && env_.onPrintFailure) {
            const auto* data = message.payload<DataFromCashier>();
            if (!data->order && *message.status == SocketStatus::failPrintReturnItems) {
                Log::e(QStringLiteral("Order data missing in print fail notification"), "MessageHandler");
                return;
            }
            env_.onPrintFailure(message);
        }
        return;
    case MessageType::kdsNotification:
        if (const auto* data = message.payload<DataFromCashier>()) {
            if (data->order && env_.onKdsOrder) env_.onKdsOrder(*data->order);
        }
        return;
    case MessageType::unknown: return;
    }
}

void MessageHandler::answerWithoutWaiting(Message answer, std::shared_ptr<LinkConnection> connection) {
    [](MessageHandler* self, Message m, std::shared_ptr<LinkConnection> c,
       std::shared_ptr<bool> alive) -> QCoro::Task<void> {
        try {
            if (*alive) co_await self->sendMessageToClient(std::move(m), std::move(c));
        } catch (const std::exception& e) {
            Log::e(QStringLiteral("Network I/O error when sending message to client: ") + e.what(),
                   "MessageHandler");
        }
    }(this, std::move(answer), std::move(connection), alive_);
}

QCoro::Task<void> MessageHandler::handleMessageFromPda(Message message,
                                                       std::shared_ptr<LinkConnection> connection) {
    auto answer = [&](MessageType type, SocketStatus status, const QString& text,
                      std::optional<MessageData> data = {}) {
        return Message(MessageFrom::server, type, status, text, std::move(data), message.requestId);
    };
    switch (message.type) {
    case MessageType::greeting: {
        // Greetings come from handhelds scanning the network before they register.
        const auto* greeting = message.payload<DataGreeting>();
        if (!greeting) {
            answerWithoutWaiting(answer(MessageType::greeting, SocketStatus::fail, QString::fromUtf8("Không quen")),
                                 connection);
            co_return;
        }
        if (!env_.shopId || greeting->shopId != env_.shopId()) co_return;  // another shop: silence
        DataGreetingResponse reply{env_.cashierName ? env_.cashierName() : QString(),
                                   env_.cashierCode ? env_.cashierCode() : QString()};
        co_await sendMessageToClient(answer(MessageType::greeting, SocketStatus::success,
                                            QStringLiteral("Greeting response"), MessageData(reply)),
                                     connection);
        co_return;
    }
    case MessageType::heartbeat:
    case MessageType::requestFromPda:
        break;
    default: co_return;
    }
    // Only a client admitted at registration is served: the link carries no secret, so the
    // registration check is all that stands between the shop's network and its orders.
    if (!connection->isRegistered()) {
        answerWithoutWaiting(answer(message.type, SocketStatus::fail, linkText("failed", "Thất bại")),
                             connection);
        co_return;
    }
    if (message.type == MessageType::heartbeat) {
        co_await sendMessageToClient(answer(MessageType::heartbeat, SocketStatus::success,
                                            QStringLiteral("Heartbeat response")),
                                     connection);
        co_return;
    }
    if (message.socketVersion > Message::kSocketVersion) {
        answerWithoutWaiting(answer(MessageType::requestFromPda, SocketStatus::fail,
                                    linkText("incompatibleVersionPleaseUpdate",
                                             "Phiên bản không tương thích, vui lòng cập nhật ứng dụng "
                                             "thiết bị Thu Ngân và thử lại")),
                             connection);
        co_return;
    }
    if (const auto* request = message.payload<DataFromPDA>(); request && env_.queuePdaRequest) {
        env_.queuePdaRequest(message.requestId, *request, connection);
    } else if (const auto* checkin = message.payload<DataFromCheckin>(); checkin && env_.queueCheckinRequest) {
        env_.queueCheckinRequest(message.requestId, *checkin, connection);
    } else {
        answerWithoutWaiting(answer(MessageType::requestFromPda, SocketStatus::fail,
                                    linkText("invalidData", "Dữ liệu không hợp lệ")),
                             connection);
    }
}

QCoro::Task<bool> MessageHandler::sendMessageToClient(Message message,
                                                      std::shared_ptr<LinkConnection> connection) {
    if (!connection) throw ConnectionException(QStringLiteral("No connection"));
    co_return co_await connection->send(std::move(message));
}

QCoro::Task<std::vector<MessageResponse>> MessageHandler::sendOrderToKDS(Order order) {
    std::vector<MessageResponse> responses;
    auto displays = env_.kdsClients ? env_.kdsClients() : std::vector<ClientDevice>{};
    if (displays.empty()) {
        Log::d(QStringLiteral("No KDS devices connected"), "MessageHandler");
        responses.push_back({SocketStatus::fail, {}, {},
                             linkText("noKdsDevicesConnected", "Không có thiết bị KDS nào được kết nối"), {}});
        co_return responses;
    }
    Message notice(MessageFrom::server, MessageType::kdsNotification, std::nullopt, std::nullopt,
                   MessageData(DataFromCashier::withOrder(order.localId, order)));
    for (const auto& display : displays) {
        try {
            bool sent = co_await sendMessageToClient(notice, display.connection);
            if (sent) {
                responses.push_back({SocketStatus::success, {}, {}, {}, {}});
            } else {
                responses.push_back({SocketStatus::fail, {}, {},
                                     linkText("failedToSendToKdsDevice", "Gửi đến thiết bị KDS thất bại"), {}});
            }
        } catch (const std::exception& e) {
            responses.push_back({SocketStatus::fail, {}, {},
                                 linkText("error", "Lỗi") + ": " + QString::fromUtf8(e.what()), {}});
        }
    }
    co_return responses;
}
