#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The device link's enums. Their integers travel on the wire and are shared with handhelds of
// every version: never renumber them.

enum class MessageFrom { unknown = 0, server = 1, kds = 2, pda = 3 };

// kdsNotification is 4 and heartbeat 3, the reverse of their order here; peers rely on the numbers.
enum class MessageType {
    unknown = -999,
    greeting = -9,
    registerDevice = 0,
    requestFromPda = 1,
    pdaNotification = 2,
    kdsNotification = 4,
    heartbeat = 3,
};

enum class SocketStatus {
    notConnected = -2,
    timeout = -1,
    fail = 0,
    success = 1,
    oldVersion = 2,
    failPrintKitchen = 3,
    failReturnFood = 4,
    failPrintReturnItems = 5,
    failPrintPayment = 6,
    failPrintKitchenSum = 7,
    failSendKDS = 8,
    failPrintProvisional = 9,
    failPrintMergeTable = 10,
    failPrintCancelItem = 11,
    failPrintCancelOrder = 12,
    failPrintCheckingBill = 13,
    failPrintMoveTable = 14,
    failPrintDebtBill = 15,
};

// No action has the value 3.
enum class OrderActionType {
    unknown = -999,
    updateOrder = 0,
    splitOrder = 1,
    mergeTable = 2,
    rePrint = 4,
    returnItems = 5,
    cancelOrder = 6,
    getOrderCode = 7,
    returnOrderCode = 8,
    moveTable = 9,
    updateTimesPrint = 10,
};

enum class CheckinActionType { unknown = -999, createOrder = 1 };

// Wire integer to member; an integer that names no member (or none at all) gives the default.
MessageFrom messageFromFromValue(std::optional<std::int64_t> value);
MessageType messageTypeFromValue(std::optional<std::int64_t> value);
SocketStatus socketStatusFromValue(std::optional<std::int64_t> value);
OrderActionType orderActionTypeFromValue(std::optional<std::int64_t> value);
CheckinActionType checkinActionTypeFromValue(std::optional<std::int64_t> value);

// "MessageType." + the member name, as send failures name their operation.
QString messageTypeName(MessageType type);
// Whether a status reports that the cashier carried out a request but one of its prints failed.
bool isPrintFailureStatus(SocketStatus status);

template <typename E>
constexpr std::int64_t wireValue(E value) {
    return static_cast<std::int64_t>(value);
}
