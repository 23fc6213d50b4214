#include "socket_manager/link_enums.h"

#include <array>

namespace {

// Each lookup walks the members in declaration order, so the first match wins as on the peers.
template <typename E, std::size_t N>
E linkEnumLookup(const std::array<E, N>& members, std::optional<std::int64_t> value, E fallback) {
    if (!value) return fallback;
    for (E member : members) {
        if (wireValue(member) == *value) return member;
    }
    return fallback;
}

}  // namespace

MessageFrom messageFromFromValue(std::optional<std::int64_t> value) {
    using M = MessageFrom;
    return linkEnumLookup(std::array{M::unknown, M::server, M::kds, M::pda}, value, M::unknown);
}

MessageType messageTypeFromValue(std::optional<std::int64_t> value) {
    using M = MessageType;
    return linkEnumLookup(std::array{M::unknown, M::greeting, M::registerDevice, M::requestFromPda,
                                     M::pdaNotification, M::kdsNotification, M::heartbeat},
                          value, M::unknown);
}

SocketStatus socketStatusFromValue(std::optional<std::int64_t> value) {
    if (!value || *value < -2 || *value > 15) return SocketStatus::fail;
    return static_cast<SocketStatus>(*value);
}

OrderActionType orderActionTypeFromValue(std::optional<std::int64_t> value) {
    using A = OrderActionType;
    return linkEnumLookup(std::array{A::unknown, A::updateOrder, A::splitOrder, A::mergeTable,
                                     A::rePrint, A::returnItems, A::cancelOrder, A::getOrderCode,
                                     A::returnOrderCode, A::moveTable, A::updateTimesPrint},
                          value, A::unknown);
}

CheckinActionType checkinActionTypeFromValue(std::optional<std::int64_t> value) {
    return value && *value == 1 ? CheckinActionType::createOrder : CheckinActionType::unknown;
}

QString messageTypeName(MessageType type) {
    switch (type) {
    case MessageType::greeting: return QStringLiteral("MessageType.greeting");
    case MessageType::registerDevice: return QStringLiteral("MessageType.registerDevice");
    case MessageType::requestFromPda: return QStringLiteral("MessageType.requestFromPda");
    case MessageType::pdaNotification: return QStringLiteral("MessageType.pdaNotification");
    case MessageType::kdsNotification: return QStringLiteral("MessageType.kdsNotification");
    case MessageType::heartbeat: return QStringLiteral("MessageType.heartbeat");
    case MessageType::unknown: break;
    }
    return QStringLiteral("MessageType.unknown");
}

bool isPrintFailureStatus(SocketStatus status) {
    switch (status) {
    case SocketStatus::failPrintKitchen:
    case SocketStatus::failPrintPayment:
    case SocketStatus::failPrintProvisional:
    case SocketStatus::failPrintMergeTable:
    case SocketStatus::failPrintCancelItem:
    case SocketStatus::failPrintCancelOrder:
    case SocketStatus::failPrintReturnItems:
    case SocketStatus::failPrintCheckingBill:
    case SocketStatus::failPrintMoveTable:
    case SocketStatus::failPrintKitchenSum:
    case SocketStatus::failPrintDebtBill: return true;
    default: return false;
    }
}
