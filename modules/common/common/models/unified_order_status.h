#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <tuple>

#include "common/enums/order_enums.h"
#include "common/models/color.h"

// A shop-defined order status as the status list needs it (the stored record converts to it).
struct ShopOrderStatus {
    std::optional<std::int64_t> statusId;
    std::optional<QString> name;
    std::optional<QString> color;                    // hex colour text
    std::optional<std::int64_t> newOrderDefaultFlg;  // 1: the shop's new-order status
    std::optional<std::int64_t> startingServiceFlg;  // 1: the in-progress status
    std::optional<std::int64_t> arrivedFlg;          // 1: the delivered status
    std::optional<std::int64_t> defaultCompleteFlg;  // 1: the completed status
};

// One entry of the order-status list that joins the built-in statuses with the shop's own.
struct UnifiedOrderStatus {
    std::int64_t id = 0;
    QString name;
    Color color;
    OrderStatusEnum statusEnum = OrderStatusEnum::unsaved;
    bool isNew = false;
    bool isInProgress = false;
    bool isDelivered = false;
    bool isCompleted = false;
    bool isCancelled = false;

    auto props() const {
        return std::tie(id, name, color, statusEnum, isNew, isInProgress, isDelivered, isCompleted,
                        isCancelled);
    }
    bool operator==(const UnifiedOrderStatus& o) const { return props() == o.props(); }

    // The theme's primary colour, which the driver entries take. The control kit installs the
    // palette's; until then the light palette's orange.
    static void setPrimaryColor(Color color);

    // The list the order screens show: the built-in statuses in their fixed places, the shop's
    // new, in-progress, delivered and completed statuses, and the shop's other statuses just
    // before completed; without entries the shop lacks and without repeated ids.
    static QList<UnifiedOrderStatus> getList(const QList<ShopOrderStatus>& shopStatuses);
    static UnifiedOrderStatus all();     // id -1, "Tất cả"
    static UnifiedOrderStatus active();  // id -2, "Đang hoạt động"
};
