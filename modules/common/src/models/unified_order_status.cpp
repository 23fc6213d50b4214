#include "common/models/unified_order_status.h"

#include <QSet>

#include "common/utils/color_utils.h"

namespace {

Color& unifiedStatusPrimary() {
    static Color primary(0xFFFD9C1D);
    return primary;
}

UnifiedOrderStatus unifiedStatusFixed(OrderStatusEnum value, Color color) {
    UnifiedOrderStatus s;
    s.id = enumId(value);
    s.name = displayName(value).value_or(QString());
    s.color = color;
    s.statusEnum = value;
    return s;
}

// The entry of the first shop status carrying the flag; id -1 when there is none.
UnifiedOrderStatus unifiedStatusFlagged(const QList<ShopOrderStatus>& statuses,
                                        std::optional<std::int64_t> ShopOrderStatus::*flag,
                                        OrderStatusEnum value, Color fallback) {
    UnifiedOrderStatus s;
    s.statusEnum = value;
    s.id = -1;
    s.name = displayName(value).value_or(QString());
    s.color = fallback;
    for (const ShopOrderStatus& status : statuses) {
        if (status.*flag != 1) continue;
        s.id = status.statusId.value_or(-1);
        if (status.name) s.name = *status.name;
        s.color = ColorUtils::getColorFromHex(status.color).value_or(fallback);
        break;
    }
    return s;
}

}  // namespace

void UnifiedOrderStatus::setPrimaryColor(Color color) {
    unifiedStatusPrimary() = color;
}

QList<UnifiedOrderStatus> UnifiedOrderStatus::getList(const QList<ShopOrderStatus>& shopStatuses) {
    using S = OrderStatusEnum;
    QList<UnifiedOrderStatus> head;
    head.push_back(unifiedStatusFixed(S::pending, Color(0xFF7B7B7B)));
    head.push_back(unifiedStatusFixed(S::pendingPickup, Color(0xFF7B7B7B)));
    UnifiedOrderStatus entry = unifiedStatusFlagged(
        shopStatuses, &ShopOrderStatus::newOrderDefaultFlg, S::newOrder, Color(0xFF335CFF));
    entry.isNew = true;
    head.push_back(entry);
    entry = unifiedStatusFlagged(shopStatuses, &ShopOrderStatus::startingServiceFlg, S::inProgress,
                                 Color(0xFFFF7862));
    entry.isInProgress = true;
    head.push_back(entry);
    head.push_back(unifiedStatusFixed(S::available, Color(0xFFFD9C1D)));
    head.push_back(unifiedStatusFixed(S::driverAllocated, unifiedStatusPrimary()));
    head.push_back(unifiedStatusFixed(S::driverArrived, unifiedStatusPrimary()));
    head.push_back(unifiedStatusFixed(S::delivering, Color(0xFF2AB0CB)));
    entry = unifiedStatusFlagged(shopStatuses, &ShopOrderStatus::arrivedFlg, S::delivered,
                                 Color(0xFF1DA993));
    entry.isDelivered = true;
    head.push_back(entry);
    head.push_back(unifiedStatusFixed(S::served, Color(0xFF5AC895)));
    head.push_back(unifiedStatusFixed(S::pendingPayment, Color(0xFFD6618F)));

    UnifiedOrderStatus completed = unifiedStatusFlagged(
        shopStatuses, &ShopOrderStatus::defaultCompleteFlg, S::completed, Color(0xFF1FC16B));
    completed.isCompleted = true;
    UnifiedOrderStatus cancelled = unifiedStatusFixed(S::cancelled, Color(0xFFE35656));
    cancelled.isCancelled = true;

    QSet<std::int64_t> taken;
    for (const auto& e : head) taken.insert(e.id);
    taken.insert(completed.id);
    taken.insert(cancelled.id);

    // The shop's other statuses, as one block just before completed.
    QList<UnifiedOrderStatus> own;
    for (const ShopOrderStatus& status : shopStatuses) {
        if (!status.statusId || taken.contains(*status.statusId)) continue;
        UnifiedOrderStatus s;
        s.id = *status.statusId;
        s.name = status.name.value_or(QString());
        s.color = ColorUtils::getColorFromHex(status.color).value_or(Color(0xFFF0F0F0));
        s.statusEnum = enumFromId<OrderStatusEnum>(*status.statusId).value_or(S::unsaved);
        own.push_back(s);
    }

    QList<UnifiedOrderStatus> all = head + own;
    all.push_back(completed);
    all.push_back(cancelled);

    QList<UnifiedOrderStatus> out;
    QSet<std::int64_t> seen;
    for (const auto& e : all) {
        if (e.id == -1 || seen.contains(e.id)) continue;
        seen.insert(e.id);
        out.push_back(e);
    }
    return out;
}

UnifiedOrderStatus UnifiedOrderStatus::all() {
    UnifiedOrderStatus s;
    s.id = -1;
    s.name = Texts::text({"all", "Tất cả"});
    s.color = Color(0xFFF0F0F0);
    return s;
}

UnifiedOrderStatus UnifiedOrderStatus::active() {
    UnifiedOrderStatus s;
    s.id = -2;
    s.name = Texts::text({"isActive", "Đang hoạt động"});
    s.color = Color(0xFFF0F0F0);
    return s;
}
