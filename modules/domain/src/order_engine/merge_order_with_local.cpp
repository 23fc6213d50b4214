#include "domain/order_engine/merge_order_with_local.h"

#include <QDateTime>

#include <algorithm>
#include <map>
#include <vector>

#include "common/clock.h"
#include "common/json.h"
#include "common/services/log_utils.h"
#include "common/utils/text_ref.h"
#include "data/entities/order/order_bill_info.h"

namespace {

QString mergeText(const char* key, const char* vi) {
    return Texts::text(TextRef{key, vi});
}

QString mergeOutdatedCannotOperate() {
    return mergeText("orderOutdatedCannotOperate",
                     "Đơn hàng trên thiết bị đã cũ, không thể thực hiện thao tác");
}

bool mergeStatusIs(const Order& order, std::int64_t status) {
    return order.status && *order.status == status;
}

QString mergeNow(const OrderMergeEnvironment& environment) {
    if (environment.nowText) return environment.nowText();
    return Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// What a device edits on a line. Server-side bookkeeping (store ids, print dates, sync marks)
// is left out, so a copy that only went through the server does not count as a different edit.
bool mergeLineContentDiffers(const OrderItem& a, const OrderItem& b) {
    if (a.number != b.number || a.price != b.price || a.status != b.status ||
        a.discountPrice != b.discountPrice || a.discountPercent != b.discountPercent ||
        a.surchargePrice != b.surchargePrice || a.surchargePercent != b.surchargePercent ||
        a.noteProduct.value_or(QString()) != b.noteProduct.value_or(QString()) ||
        a.cancelReason.value_or(QString()) != b.cancelReason.value_or(QString()) ||
        a.productId != b.productId || a.unitId != b.unitId) {
        return true;
    }
    const auto& ao = a.options.items();
    const auto& bo = b.options.items();
    if (ao.size() != bo.size()) return true;
    for (std::size_t i = 0; i < ao.size(); ++i) {
        if (ao[i].productId != bo[i].productId || ao[i].quantity != bo[i].quantity ||
            ao[i].price != bo[i].price) {
            return true;
        }
    }
    return false;
}

bool mergeOrderContentDiffers(const Order& a, const Order& b) {
    return a.status != b.status || a.paymentStatus != b.paymentStatus ||
           a.tableId != b.tableId || a.customerId != b.customerId ||
           a.note.value_or(QString()) != b.note.value_or(QString()) ||
           a.discountPrice != b.discountPrice || a.discountPercent != b.discountPercent ||
           a.surchargePrice != b.surchargePrice || a.surchargePercent != b.surchargePercent ||
           a.extraDiscount.value_or(QString()) != b.extraDiscount.value_or(QString()) ||
           a.extraSurcharge.value_or(QString()) != b.extraSurcharge.value_or(QString());
}

MergeOrderResult mergeTwoWay(const Order& input, const Order& local, OrderSource source,
                             const OrderMergeEnvironment& environment) {
    const bool tie = input.versionCode == local.versionCode;
    // An unsent local edit meeting the server's copy of the same version: two devices edited the
    // same version. The local edit is kept and sent again rather than silently dropped.
    const bool conflictKeepsLocal =
        tie && source == OrderSource::server && local.synFlag && *local.synFlag == 1;
    MergeOrderResult result;
    result.order = (input.versionCode > local.versionCode || (tie && !conflictKeepsLocal))
                       ? input.clone()
                       : local.clone();
    if (!tie) {
        result.haveChangesFromInput = local.versionCode < input.versionCode;
        result.haveChangesFromLocal = input.versionCode < local.versionCode;
    } else if (conflictKeepsLocal && mergeOrderContentDiffers(input, local)) {
        result.haveChangesFromLocal = true;
    }

    for (auto counter : {&Order::numberOfBillsPrinted, &Order::numberOfTicketsPrinted}) {
        if (input.*counter > local.*counter) result.haveChangesFromInput = true;
        if (local.*counter > input.*counter) result.haveChangesFromLocal = true;
    }

    std::vector<QString> order;
    std::map<QString, OrderItem> lines;
    for (const OrderItem& line : local.orderItems) {
        if (lines.emplace(line.orderProductLocalId, line.clone()).second) {
            order.push_back(line.orderProductLocalId);
        }
    }
    std::size_t inputCount = 0;
    for (const OrderItem& line : input.orderItems) {
        ++inputCount;
        const auto it = lines.find(line.orderProductLocalId);
        if (it == lines.end()) {
            lines.emplace(line.orderProductLocalId, line.clone());
            order.push_back(line.orderProductLocalId);
            result.haveChangesFromInput = true;
        } else if (it->second.orderProductVersionCode < line.orderProductVersionCode) {
            it->second = line.clone();
            result.haveChangesFromInput = true;
        } else if (it->second.orderProductVersionCode == line.orderProductVersionCode) {
            if (conflictKeepsLocal && mergeLineContentDiffers(it->second, line)) {
                result.haveChangesFromLocal = true;  // the local line stays
            } else if (source != OrderSource::pda) {
                it->second = line.clone();
            }
        } else {
            result.haveChangesFromLocal = true;
        }
    }
    if (inputCount < order.size()) result.haveChangesFromLocal = true;
    std::vector<OrderItem> merged;
    merged.reserve(order.size());
    for (const QString& id : order) merged.push_back(std::move(lines.at(id)));
    result.order.orderItems.set(std::move(merged));

    result.order.numberOfBillsPrinted =
        std::max(input.numberOfBillsPrinted, local.numberOfBillsPrinted);
    result.order.numberOfTicketsPrinted =
        std::max(input.numberOfTicketsPrinted, local.numberOfTicketsPrinted);

    Json billInfo = OrderBillInfoExt::mapBillInfo(local);
    const Json incoming = OrderBillInfoExt::mapBillInfo(input);
    for (auto it = incoming.begin(); it != incoming.end(); ++it) billInfo[it.key()] = it.value();
    result.order.billInfo = QString::fromStdString(billInfo.dump());

    if (environment.recalculate) result.order = environment.recalculate(result.order);
    Log::d(QStringLiteral("mergeOrder result: ") + result.toString(), QStringLiteral("Debug"));
    return result;
}

}  // namespace

QString MergeOrderResult::toString() const {
    const auto flag = [](bool value) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    };
    return QStringLiteral("MergeOrderResult(haveChangesFromInput: ") + flag(haveChangesFromInput) +
           QStringLiteral(", haveChangesFromLocal: ") + flag(haveChangesFromLocal) +
           QStringLiteral(")");
}

QString orderMergeFailureReason(bool cancelled, bool merged, bool rejected,
                                bool localHasCompleted, bool localHasPaid) {
    if (merged) {
        return mergeText("orderAlreadyMerged",
                         "Đơn hàng đã bị gộp trước đó, không thể thực hiện thao tác");
    }
    if (cancelled) {
        return mergeText("orderAlreadyCancelled",
                         "Đơn hàng đã bị hủy, không thể thực hiện thao tác");
    }
    if (rejected) {
        return mergeText("orderAlreadyRejected",
                         "Đơn hàng đã bị từ chối, không thể thực hiện thao tác");
    }
    if (localHasCompleted) {
        return mergeText("orderAlreadyCompleted",
                         "Đơn hàng đã hoàn thành, không thể thực hiện thao tác");
    }
    if (localHasPaid) {
        return mergeText("orderAlreadyPaid", "Đơn hàng đã thanh toán, không thể thực hiện thao tác");
    }
    return mergeOutdatedCannotOperate();
}

MergeResult mergeOrderWithLocal(Order incoming, OrderSource source,
                                const OrderMergeEnvironment& environment) {
    std::optional<Order> stored = environment.loadOrder(incoming.localId);
    if (!stored) return MergeResult::success(std::move(incoming));
    Order& local = *stored;

    const std::optional<std::int64_t> completedId =
        environment.completedStatusId ? environment.completedStatusId() : std::nullopt;
    const bool cashier = environment.isCashier && environment.isCashier();
    const bool merged = mergeStatusIs(local, 8);
    const bool cancelled = mergeStatusIs(local, 5);
    const bool rejected = mergeStatusIs(local, 2);
    const bool closed = merged || cancelled || rejected;
    const bool completed = completedId && local.status == completedId;
    const bool paid = local.isPaid();
    const bool fromServer = source == OrderSource::server;
    const auto fullReason = [&] {
        return orderMergeFailureReason(cancelled, merged, rejected, completed, paid);
    };
    const auto shortReason = [&] { return orderMergeFailureReason(cancelled, merged, rejected); };
    const auto refuse = [&](QString message) {
        return MergeResult::failure(local, std::move(message));
    };
    const auto twoWay = [&] { return mergeTwoWay(incoming, local, source, environment); };

    // 2
    if (closed && !fromServer) return refuse(fullReason());

    // 3: the incoming order is being merged into another one
    if (mergeStatusIs(incoming, 8)) {
        if (fromServer) {
            incoming.setSyncFlag(SyncFlag::synced);
            return MergeResult::success(std::move(incoming));
        }
        if (closed || completed || paid) return refuse(fullReason());
        if (twoWay().haveChangesFromLocal) {
            return refuse(mergeText("orderOutdatedCannotMerge", "Đơn hàng đã cũ, không thể gộp"));
        }
    }

    // 4: the incoming order is paid
    if (incoming.isPaid()) {
        if (fromServer) {
            const bool incomingCompleted = completedId && incoming.status == completedId;
            const std::int64_t bills =
                std::max(incoming.numberOfBillsPrinted, local.numberOfBillsPrinted);
            const std::int64_t tickets =
                std::max(incoming.numberOfTicketsPrinted, local.numberOfTicketsPrinted);
            if (!completed || incomingCompleted || mergeStatusIs(incoming, 5)) {
                incoming.setSyncFlag(SyncFlag::synced);
                incoming.numberOfBillsPrinted = bills;
                incoming.numberOfTicketsPrinted = tickets;
                return MergeResult::success(std::move(incoming));
            }
            local.versionCode = std::max(local.versionCode, incoming.versionCode) + 1;
            local.setSyncFlag(SyncFlag::prepareSync);
            local.numberOfBillsPrinted = bills;
            local.numberOfTicketsPrinted = tickets;
            return MergeResult::success(std::move(local));
        }
        if (paid) {
            if (local.versionCode < incoming.versionCode) {
                return MergeResult::success(twoWay().order);
            }
            return refuse(mergeOutdatedCannotOperate());
        }
        if (closed || local.versionCode >= incoming.versionCode) return refuse(shortReason());
        if (twoWay().haveChangesFromLocal) {
            return refuse(
                mergeText("orderOutdatedCannotPay", "Đơn hàng đã cũ, không thể thanh toán"));
        }
    }

    // 5: the incoming order cancels
    if (mergeStatusIs(incoming, 5)) {
        if (fromServer) {
            incoming.setSyncFlag(SyncFlag::synced);
            return MergeResult::success(std::move(incoming));
        }
        if (closed) return refuse(shortReason());
        if (twoWay().haveChangesFromLocal) {
            return refuse(mergeText("orderOutdatedCannotCancel", "Đơn hàng đã cũ, không thể hủy"));
        }
    }

    // 6: a provisional bill is being printed from a screen or a handheld
    if (mergeStatusIs(incoming, 9) && !fromServer) {
        const QString outdated =
            mergeText("orderOutdatedCannotPrintTemp", "Đơn hàng đã cũ, không thể in tạm tính");
        if (local.versionCode >= incoming.versionCode) return refuse(outdated);
        if (closed || completed || paid) return refuse(fullReason());
        if (twoWay().haveChangesFromLocal) return refuse(outdated);
    }

    // 7 and 8: the stored copy is paid, the incoming one is not
    if (paid && !incoming.isPaid()) {
        if (fromServer) {
            local.versionCode = std::max(local.versionCode, incoming.versionCode) + 1;
            local.lastUpdateLocal = mergeNow(environment);
            local.setSyncFlag(SyncFlag::prepareSync);
            return MergeResult::success(std::move(local));
        }
        return refuse(mergeText("orderAlreadyPaid",
                                "Đơn hàng đã thanh toán, không thể thực hiện thao tác"));
    }

    // 9
    MergeOrderResult result = twoWay();
    if (result.haveChangesFromInput || fromServer) {
        if (result.haveChangesFromLocal && local.versionCode >= incoming.versionCode && cashier) {
            result.order.versionCode += 1;
            result.order.lastUpdateLocal = mergeNow(environment);
            result.order.setSyncFlag(SyncFlag::prepareSync);
        } else if (!result.haveChangesFromLocal && local.versionCode == incoming.versionCode &&
                   cashier && result.order.synFlag && *result.order.synFlag == 1) {
            result.order.setSyncFlag(SyncFlag::synced);
        }
        return MergeResult::success(std::move(result.order));
    }
    if (incoming.tableId == local.tableId) {
        return MergeResult::failure(std::move(result.order),
                                    mergeText("orderNoChanges", "Đơn hàng không có thay đổi"));
    }
    return MergeResult::failure(std::move(result.order), mergeOutdatedCannotOperate());
}
