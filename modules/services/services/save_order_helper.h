#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "data/entities/order/order.h"
#include "network/models/prepaid_card_issuance_status.h"
#include "services/order_processing_queue.h"

namespace QCoro {
template <typename T>
class Task;
}

// The answer of saving an order: stored (queue road) or accepted by the server and stored
// (direct road), or why not.
struct SaveOrderResult {
    bool isSuccess = false;
    std::optional<Order> order;
    std::optional<QString> errorDetails;
    bool isOldVersion = false;
    PrepaidCardIssuanceStatus prepaidCardIssuanceStatus = PrepaidCardIssuanceStatus::unknown;

    static SaveOrderResult success(
        Order order,
        PrepaidCardIssuanceStatus status = PrepaidCardIssuanceStatus::unknown) {
        return {true, std::move(order), std::nullopt, false, status};
    }
    static SaveOrderResult failure(QString message, std::optional<Order> order = std::nullopt) {
        return {false, std::move(order), std::move(message), false,
                PrepaidCardIssuanceStatus::unknown};
    }
    static SaveOrderResult oldVersion(QString message, std::optional<Order> order) {
        return {false, std::move(order), std::move(message), true,
                PrepaidCardIssuanceStatus::unknown};
    }
};

// The answer of uploading one order at once, as the direct road reads it.
struct DirectUploadOutcome {
    bool isSuccess = false;
    std::optional<Order> order;  // the server's copy, when it sent one
    bool isOldVersion = false;
    std::optional<QString> message;
    PrepaidCardIssuanceStatus prepaidCardIssuanceStatus = PrepaidCardIssuanceStatus::unknown;
    // The server answered and refused the order. False when the outcome is unknown (a time-out,
    // a cut connection, a server fault): the server may hold the order with its code.
    bool definiteRefusal = false;
};

// The one call with which screens and order features save a changed order. The queue road
// hands it to the order-processing queue; the direct road (`onlineFlg`) uploads it at once,
// after a code has been obtained, and stores the server's answer through the queue. Business
// failures come back as results; other errors reach the caller after the loading layer closed.
//
// A code taken for a direct save goes back to the pool only after the server definitely refused
// the order: after a time-out the server may hold the order under that code, and handing it out
// again would give two orders one code.
class SaveOrderHelper {
public:
    struct Environment {
        OrderProcessingService* queue = nullptr;
        std::function<bool()> isCashier;
        // The cashier's pool: a code ("" when the device numbers no orders) and its return.
        std::function<QString()> acquireCode;
        std::function<void(const QString& code)> returnCode;
        // A handheld asks the cashier over the device link; none when it cannot get one.
        std::function<QCoro::Task<std::optional<QString>>()> requestCodeFromCashier;
        // Sent to the cashier without waiting for its answer.
        std::function<void(const QString& code)> sendCodeBackToCashier;
        std::function<QCoro::Task<DirectUploadOutcome>(Order order)> syncOrderDirectly;
        std::function<std::optional<std::int64_t>()> completedStatusId;
        // Issues the order's e-invoice into the order; false on failure.
        std::function<QCoro::Task<bool>(Order& order)> publishEInvoice;
        std::function<void(const QString& localId)> processExternalOrderNotification;
        std::function<void()> showLoading;
        std::function<void()> closeLoading;
    };
    // Fills what every saver of the application takes from the container and leaves set hooks
    // alone: the cashier's code pool, the shop's completed status and the direct upload.
    static void bindContainerServices(Environment& env);

    struct Options {
        bool onlineFlg = false;
        bool handleLoading = true;
        bool needPublishEInvoice = false;
        int syncDelay = 0;
    };

    explicit SaveOrderHelper(Environment environment);

    QCoro::Task<SaveOrderResult> saveOrder(Order order, OrderProcessingPriority priority,
                                           OrderSource source, Options options);
    QCoro::Task<SaveOrderResult> saveOrder(Order order, OrderProcessingPriority priority,
                                           OrderSource source);

private:
    QCoro::Task<SaveOrderResult> addToQueue(Order order, OrderProcessingPriority priority,
                                            OrderSource source, Options options);
    QCoro::Task<SaveOrderResult> syncDirectly(Order order, Options options);
    QCoro::Task<std::optional<QString>> acquireCodeForOrder();
    void returnCode(const QString& code);

    Environment env_;
};
