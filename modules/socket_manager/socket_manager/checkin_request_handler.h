#pragma once

#include <QString>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "common/async_mutex.h"
#include "services/order_processing_queue.h"
#include "socket_manager/answer_cache.h"
#include "socket_manager/checkin_order_builder.h"
#include "socket_manager/handheld_payloads.h"
#include "socket_manager/link_connection.h"
#include "socket_manager/serial_request_queue.h"

// One queued check-in request.
struct CheckinDataHandler {
    QString requestId;
    DataFromCheckin data;
    std::shared_ptr<LinkConnection> connection;
};

// Turns check-in devices' requests into new orders, one at a time. A check-in device that
// resends after a time-out gets the first answer back (same request id), and the same guest's
// check-in repeated within a few minutes with a new id gets the order already made, not a second.
class CheckinRequestHandler {
public:
    static constexpr std::int64_t kDuplicateWindowMs = 3 * 60 * 1000;

    struct Environment {
        std::function<bool()> canOrder;
        std::function<QCoro::Task<ProcessResult>(Order, OrderProcessingPriority, OrderSource)> saveOrder;
        // Marks the staff busy on the shop's server; its result is not used.
        std::function<void(std::vector<std::int64_t> staffSupplierIds)> markStaffBusy;
        CheckinOrderBuilder::Environment builder;
        std::chrono::milliseconds requestLimit{60000};
    };

    explicit CheckinRequestHandler(Environment environment);
    ~CheckinRequestHandler();

    void add(QString requestId, DataFromCheckin data, std::shared_ptr<LinkConnection> connection);

private:
    QCoro::Task<void> processRequest(CheckinDataHandler request);
    void answer(const CheckinDataHandler& request, Message message);
    QString fingerprint(const CheckinDataHandler& request) const;

    Environment env_;
    CheckinOrderBuilder builder_;
    AnswerCache answers_;
    SerialRequestQueue<CheckinDataHandler> queue_;
    // Check-ins that made an order: content fingerprint -> (answer, time).
    std::map<QString, std::pair<Message, std::int64_t>> recentOrders_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
