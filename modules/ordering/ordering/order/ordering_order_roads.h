#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "common/json.h"
#include "data/entities/order/order.h"
#include "printing/enum/type_print.h"

// What the order machine exchanges with the roads a save, a cancel or a print takes: the print
// queue, the counter computer over the device link, and the shop's print switches. The screen
// wiring binds them to the real services; tests bind fakes.

// What a print job reported: whether the printer took it, and the local ids of the lines printed.
struct OrderingPrintOutcome {
    bool success = false;
    std::vector<QString> itemPrinted;
};

// The shop's print switches that decide who prints kitchen tickets.
struct OrderingPrintSwitches {
    bool enablePrintKitchen = true;
    bool printKitchenPda = false;
    bool printKitchenSum = false;
};

// A kitchen or provisional template choice: dismissed by the user, or the chosen template (none
// when the shop has no template of the kind).
struct OrderingTemplateChoice {
    bool dismissed = false;
    std::optional<std::int64_t> templateId;
};

// The requests a handheld sends to the counter computer.
enum class OrderingCashierAction { updateOrder, rePrint, updateTimesPrint, cancelOrder };

struct OrderingCashierRequest {
    OrderingCashierAction action = OrderingCashierAction::updateOrder;
    QString orderId;
    std::optional<Order> order;
    std::vector<TypePrint> typePrints;
    std::optional<Json> printOption;
    std::optional<std::vector<QString>> printKitchenItemIds;
    // Print kind id to the chosen template's id.
    std::optional<std::map<int, std::int64_t>> selectedTemplateIds;
    std::vector<QString> printedKitchenItemIds;
    bool shouldUpdatePrintBill = false;
    bool printCancelBill = false;
};

enum class OrderingCashierStatus { success, error, notConnected, timeout };

// The counter computer's answer; a failed send or a missing answer come back as a status.
struct OrderingCashierAnswer {
    OrderingCashierStatus status = OrderingCashierStatus::error;
    std::optional<Order> order;
    QString message;
};

namespace QCoro {
template <typename T>
class Task;
}

// The device link as the order screens reach the counter computer; the application registers one
// in the ServiceLocator (none: a handheld's change is not sent).
struct OrderingCashierPort {
    std::function<QCoro::Task<OrderingCashierAnswer>(OrderingCashierRequest request)> send;
};

// What the counter computer's store check said about a changed order.
struct OrderingMergeCheck {
    bool accepted = true;
    QString message;
};
