#pragma once

#include <QString>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/async_mutex.h"
#include "common/json.h"
#include "services/order_processing_queue.h"
#include "socket_manager/answer_cache.h"
#include "socket_manager/handheld_payloads.h"
#include "socket_manager/link_connection.h"
#include "socket_manager/serial_request_queue.h"

class MessageHandler;

// One print the cashier makes for a handheld's request.
struct HandheldPrintJob {
    Order order;
    int kind = print_kind::kitchen;
    QString tableTo;
    std::optional<QString> staffName;
    std::optional<Json> qrData;
    std::optional<std::int64_t> templateId;
};

// What the printer reported: whether the job printed and which lines did or did not.
struct HandheldPrintOutcome {
    bool success = false;
    std::vector<QString> printedItemIds;
    std::vector<QString> failedItemIds;
};

// What the print step did to the order.
struct HandheldPrintResult {
    bool orderWasUpdated = false;
    bool printSuccessful = true;
    std::optional<Order> updatedOrder;
};

// One queued handheld request.
struct DataHandler {
    QString requestId;
    DataFromPDA data;
    std::shared_ptr<LinkConnection> connection;
};

// Carries out handhelds' requests on the cashier, one at a time in arrival order: refuses them
// while no shift is open, runs one handler per action, stores orders through the order
// processing queue, prints what the request asks for and answers on the request's connection.
// Every answer is kept for a few minutes by (device code, request id), so a resent request gets
// the same answer without a second effect.
class PdaRequestHandler {
public:
    struct Environment {
        MessageHandler* messageHandler = nullptr;
        std::function<bool()> canOrder;
        std::function<std::optional<Order>(const QString& localId)> loadOrder;
        std::function<QCoro::Task<ProcessResult>(Order, OrderProcessingPriority, OrderSource,
                                                 int syncDelay)>
            saveOrder;
        // The order's amounts worked out again by the order engine.
        std::function<Order(const Order&)> recalculate;
        // The money rounding of the shop (`precise`).
        std::function<double(double)> precise;
        // Splits `order` by line key and quantity; both halves back when stored.
        std::function<QCoro::Task<std::optional<std::pair<Order, Order>>>(
            Order order, std::map<std::int64_t, double> quantities)>
            splitOrder;
        // Merges `mergedAway` into `target` (a handheld's merge); success and a message.
        std::function<QCoro::Task<std::pair<bool, QString>>(Order mergedAway, Order target)> mergeTable;
        // Whether the order still waits for its upload.
        std::function<bool(const QString& localId)> isSyncing;
        // Merges with the stored copy and cancels; the cancelled order, or a refusal text.
        std::function<QCoro::Task<std::pair<std::optional<Order>, QString>>(Order order, QString reason)>
            cancelOrder;
        std::function<QString()> acquireCode;
        // The pool takes back only codes its rules allow (its own, current, unused).
        std::function<bool(const QString& code)> returnCode;
        std::function<QCoro::Task<HandheldPrintOutcome>(HandheldPrintJob)> print;
        // The shop's print switches for payments.
        std::function<bool()> printBillWhenPayment;
        std::function<bool(const Order& order, const std::optional<Json>& printOption)>
            printKitchenWhenPayment;
        // Publishes the saved order on the external-order event stream.
        std::function<void(const Order&)> publishExternalOrder;
        // Adds the provisional-bill entry to the order's action log.
        std::function<void(Order&)> logProvisional;
        std::chrono::milliseconds requestLimit{120000};
    };

    explicit PdaRequestHandler(Environment environment);
    ~PdaRequestHandler();

    // Queues the request (or answers it from the cache) and returns at once.
    void add(QString requestId, DataFromPDA data, std::shared_ptr<LinkConnection> connection);

    // The print step: prints each kind, records what printed in a copy of the order and sends
    // one notice per failed document. Never saves.
    QCoro::Task<HandheldPrintResult> performPrintAndUpdateOrder(
        const DataHandler& request, Order order, std::optional<std::vector<int>> typePrints,
        std::optional<std::vector<QString>> printKitchenItemIds, std::optional<Json> printOption,
        std::optional<QString> tableTo, bool isReprint = false);

    std::size_t queued() const { return queue_.size(); }
    bool isProcessing() const { return queue_.isProcessing(); }

private:
    QCoro::Task<void> processRequest(DataHandler request);
    QCoro::Task<void> handleUpdateOrder(DataHandler& request);
    QCoro::Task<void> handleUpdateTimesPrint(DataHandler& request);
    QCoro::Task<void> handleRePrintOrder(DataHandler& request);
    QCoro::Task<void> handleMergeTable(DataHandler& request);
    QCoro::Task<void> handleSplitOrder(DataHandler& request);
    QCoro::Task<void> handleCancelOrder(DataHandler& request);
    QCoro::Task<void> handleReturnOrderItems(DataHandler& request);
    void handleGetOrderCode(DataHandler& request);
    void handleReturnOrderCode(DataHandler& request);

    void sendSuccess(const DataHandler& request, const QString& text,
                     std::optional<DataFromCashier> payload = std::nullopt);
    void sendFailure(const DataHandler& request, const QString& text,
                     std::optional<DataFromCashier> payload = std::nullopt);
    void answer(const DataHandler& request, Message message);
    void sendNotice(const std::shared_ptr<LinkConnection>& connection, SocketStatus status,
                    const QString& text, DataFromCashier payload);
    void safelySend(Message message, std::shared_ptr<LinkConnection> connection);
    void applyOrderDeviceId(const DataHandler& request, Order& order) const;
    QCoro::Task<ProcessResult> save(Order order, OrderProcessingPriority priority, int delay);
    QString failureText(const ProcessResult& result) const;

    Environment env_;
    AnswerCache answers_;
    SerialRequestQueue<DataHandler> queue_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
