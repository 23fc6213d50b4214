#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "common/enums/enum_table.h"
#include "common/json.h"
#include "data/customer/prepaid_cards.h"

// The kinds of push message the cloud service sends, by their frozen ids.
enum class PushNotiType {
    newOrder,
    updateOrder,
    orderStatus,
    call,
    orderChangeTable,
    orderStatusItem,
    orderStatusItems,
    divideOrder,
    orderItemNote,
    updateOrderInfo,
    tmpOrder,
    updateAllOrdersShop,
    printOther,
    printOtherKitchenBar,
    emergency,
    callbackPayment,
    shiftTransferUpdate,
    message,
    deliverySetting,
    requestNewIp,
    callPayment,
    cancelOrder,
    transaction,
    reviewsCustomer,
    updateWarehouse,
    notiCashierWhenInventoryZaloOsc,
    syncCashier,
    updateBalance,
    syncReminder,
    operation,
    reportFile,
    semInvoiceWarningLowBalance,
    prepaidCardsIssued,
    printOrder,
    pda,
    pdaPrintKitchen,
    pdaPrintTempbill,
};

template <>
struct EnumTable<PushNotiType> {
    static constexpr std::string_view typeName = "PushNotiType";
    using N = PushNotiType;
    using R = EnumIdRow<N>;
    static constexpr std::array rows = {
        R{N::newOrder, "newOrder", 0},
        R{N::updateOrder, "updateOrder", 1},
        R{N::orderStatus, "orderStatus", 2},
        R{N::call, "call", 3},
        R{N::orderChangeTable, "orderChangeTable", 4},
        R{N::orderStatusItem, "orderStatusItem", 5},
        R{N::orderStatusItems, "orderStatusItems", 6},
        R{N::divideOrder, "divideOrder", 7},
        R{N::orderItemNote, "orderItemNote", 8},
        R{N::updateOrderInfo, "updateOrderInfo", 9},
        R{N::tmpOrder, "tmpOrder", 10},
        R{N::updateAllOrdersShop, "updateAllOrdersShop", 21},
        R{N::printOther, "printOther", 22},
        R{N::printOtherKitchenBar, "printOtherKitchenBar", 23},
        R{N::emergency, "emergency", 24},
        R{N::callbackPayment, "callbackPayment", 25},
        R{N::shiftTransferUpdate, "shiftTransferUpdate", 26},
        R{N::message, "message", 27},
        R{N::deliverySetting, "deliverySetting", 28},
        R{N::requestNewIp, "requestNewIp", 29},
        R{N::callPayment, "callPayment", 31},
        R{N::cancelOrder, "cancelOrder", 32},
        R{N::transaction, "transaction", 33},
        R{N::reviewsCustomer, "reviewsCustomer", 34},
        R{N::updateWarehouse, "updateWarehouse", 36},
        R{N::notiCashierWhenInventoryZaloOsc, "notiCashierWhenInventoryZaloOsc", 37},
        R{N::syncCashier, "syncCashier", 38},
        R{N::updateBalance, "updateBalance", 39},
        R{N::syncReminder, "syncReminder", 41},
        R{N::operation, "operation", 43},
        R{N::reportFile, "reportFile", 44},
        R{N::semInvoiceWarningLowBalance, "semInvoiceWarningLowBalance", 45},
        R{N::prepaidCardsIssued, "prepaidCardsIssued", 47},
        R{N::printOrder, "printOrder", 99},
        R{N::pda, "pda", 200},
        R{N::pdaPrintKitchen, "pdaPrintKitchen", 201},
        R{N::pdaPrintTempbill, "pdaPrintTempbill", 202},
    };
};

namespace PushNotiTypes {
inline std::optional<PushNotiType> fromId(std::optional<std::int64_t> id) {
    return enumFromId<PushNotiType>(id);
}
// Acted on at once instead of through the stored queue.
bool isInstant(PushNotiType type);
// A queued message of this kind that carries a text is also shown as a local notification.
bool showsNotification(PushNotiType type);
}  // namespace PushNotiTypes

// One push message's flat data map read into a record. Every field may be absent.
struct PushNotiModel {
    std::optional<std::int64_t> pushType;
    std::optional<QString> title;
    std::optional<QString> msg;
    std::optional<QString> ticketId;
    std::optional<std::int64_t> getDbLocalFlg;
    std::optional<std::int64_t> forceLogoutFlg;
    std::optional<bool> isPushOptions;
    std::optional<QString> responseJson;
    std::optional<QString> data;
    std::optional<QString> orderId;
    std::optional<std::int64_t> versionCode;
    std::optional<std::int64_t> orderStatus;
    std::optional<std::int64_t> orderType;
    std::optional<std::int64_t> paymentStatus;
    std::optional<std::int64_t> externalAppIdentifyId;
    std::optional<std::int64_t> status;
    std::optional<QString> orderDate;
    std::optional<QString> orderCode;
    std::optional<QString> bookingTime;
    std::optional<std::int64_t> shopId;
    // When the record was read, ms since the epoch; taken anew by every read.
    std::int64_t timestamp = 0;
    // Only for kind 47.
    std::optional<PrepaidCardIssuanceDto> prepaidCardIssuance;

    static PushNotiModel fromJson(const Json& map);
    // The stored form. The force-logout flag goes out as "force_logout_flag", so a stored
    // message read back never signs anyone out again.
    Json toJson() const;
    // The same map with what a log must never carry (provider callbacks, payloads, card
    // details) replaced by its size.
    static Json redacted(const Json& map);

    std::optional<PushNotiType> type() const { return PushNotiTypes::fromId(pushType); }
    bool hasExternalApp() const { return externalAppIdentifyId.value_or(0) != 0; }
    bool isPickUp() const;
    // `pushOptions` is the signed-in account's push options ("pushOptions").
    bool needSaveExternalOrder(bool completed, const QList<std::int64_t>& pushOptions) const;
};
