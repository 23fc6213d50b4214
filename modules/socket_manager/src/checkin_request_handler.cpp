#include "socket_manager/checkin_request_handler.h"

#include <QCoroTask>

#include "common/clock.h"
#include "common/models/custom_error.h"
#include "common/services/log_utils.h"
#include "common/with_timeout.h"
#include "socket_manager/link_texts.h"

CheckinRequestHandler::CheckinRequestHandler(Environment environment)
    : env_(std::move(environment)),
      builder_(env_.builder),
      queue_([this](CheckinDataHandler request) { return processRequest(std::move(request)); }, env_.requestLimit,
             [](const CheckinDataHandler&) { return QStringLiteral("Timeout when handling checkin. Action: 1"); }) {}

CheckinRequestHandler::~CheckinRequestHandler() { *alive_ = false; }

QString CheckinRequestHandler::fingerprint(const CheckinDataHandler& request) const {
    // Only a check-in that names its guest can be told apart from another guest's identical one.
    const auto& d = request.data;
    if (!d.phoneNumber || d.phoneNumber->trimmed().isEmpty()) return {};
    Json key = d.toJson();
    key["device"] = request.connection ? request.connection->deviceCode().toStdString() : "";
    return QString::fromStdString(key.dump());
}

void CheckinRequestHandler::add(QString requestId, DataFromCheckin data,
                                std::shared_ptr<LinkConnection> connection) {
    std::optional<Message> cached;
    const QString device = connection ? connection->deviceCode() : QString();
    switch (answers_.admit(device, requestId, connection, Clock::instance().nowMs(), &cached)) {
    case AnswerCache::Admission::answered:
        answer(CheckinDataHandler{requestId, data, connection}, *cached);
        return;
    case AnswerCache::Admission::inFlight: return;
    case AnswerCache::Admission::fresh: break;
    }
    queue_.push(CheckinDataHandler{std::move(requestId), std::move(data), std::move(connection)});
}

QCoro::Task<void> CheckinRequestHandler::processRequest(CheckinDataHandler request) {
    auto alive = alive_;
    auto fail = [&](const QString& text) {
        answer(request, Message(MessageFrom::server, MessageType::requestFromPda, SocketStatus::fail, text,
                                std::nullopt, request.requestId));
    };
    if (env_.canOrder && !env_.canOrder()) {
        fail(linkText("pleaseOpenShiftToContinue", "Vui lòng mở ca để tiếp tục bán hàng"));
        co_return;
    }
    if (request.data.action != CheckinActionType::createOrder) {
        fail(linkText("invalidData", "Dữ liệu không hợp lệ"));
        co_return;
    }
    const auto products = request.data.productIds.value_or(std::vector<std::int64_t>{});
    if (products.empty()) {
        fail(linkText("invalidData", "Dữ liệu không hợp lệ"));
        co_return;
    }
    const std::int64_t nowMs = Clock::instance().nowMs();
    for (auto it = recentOrders_.begin(); it != recentOrders_.end();) {
        it = it->second.second + kDuplicateWindowMs <= nowMs ? recentOrders_.erase(it) : std::next(it);
    }
    const QString key = fingerprint(request);
    if (!key.isEmpty()) {
        if (auto it = recentOrders_.find(key); it != recentOrders_.end()) {
            Message again = it->second.first;
            again.requestId = request.requestId;
            answer(request, again);
            co_return;
        }
    }
    const QString errorText = linkText("errorHasOccurred", "Đã có lỗi xảy ra");
    try {
        const auto staff = request.data.staffSupplierIds.value_or(std::vector<std::int64_t>{});
        auto built = builder_.build(request.data.phoneNumber, products,
                                    request.data.productQuantities.value_or(std::map<std::int64_t, std::int64_t>{}),
                                    staff);
        if (!env_.saveOrder) throw std::runtime_error("no order queue");
        ProcessResult result = co_await env_.saveOrder(built.order, OrderProcessingPriority::ui, OrderSource::pda);
        if (!*alive) co_return;
        if (!result.isSuccess || !result.mergeResult) {
            auto message = result.mergeResult ? result.mergeResult->message : std::nullopt;
            fail(message && !message->isEmpty() ? *message : errorText);
            co_return;
        }
        const QString done = linkText("orderUpdatedSuccessfully", "Đơn hàng cập nhật thành công");
        Message success(MessageFrom::server, MessageType::requestFromPda, SocketStatus::success, done,
                        MessageData(DataCheckinResponse::success(done, result.mergeResult->order)),
                        request.requestId);
        if (!key.isEmpty()) recentOrders_.insert_or_assign(key, std::make_pair(success, nowMs));
        answer(request, success);
        if (!staff.empty() && env_.markStaffBusy) env_.markStaffBusy(staff);
    } catch (const CustomError& e) {
        LogUtils::error(std::current_exception(), {}, LogOptions{std::nullopt, true, false});
        fail(e.message() && !e.message()->isEmpty() ? *e.message() : errorText);
    } catch (const std::exception&) {
        LogUtils::error(std::current_exception(), {}, LogOptions{std::nullopt, true, false});
        fail(errorText);
    }
}

void CheckinRequestHandler::answer(const CheckinDataHandler& request, Message message) {
    const QString device = request.connection ? request.connection->deviceCode() : QString();
    auto target = answers_.answered(device, request.requestId, message, Clock::instance().nowMs());
    if (!target) target = request.connection;
    if (!target) return;
    [](Message m, std::shared_ptr<LinkConnection> c) -> QCoro::Task<void> {
        try {
            co_await c->send(std::move(m));
        } catch (const std::exception&) {
            Log::e(QStringLiteral("Network I/O error when sending message to client"), "CheckinRequestHandler");
        }
    }(std::move(message), std::move(target));
}
