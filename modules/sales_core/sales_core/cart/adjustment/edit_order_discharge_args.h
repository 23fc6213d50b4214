#pragma once

#include <QList>
#include <QMetaType>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "data/entities/order/discharge_dto.h"
#include "sales_core/cart/adjustment/order_adjustment_config.h"

// What the adjustment editor page works on. Made by its two factories (the default one exists
// only for the route arguments' QVariant).
struct EditOrderDischargeArgs {
    using Apply = std::function<void(std::optional<OrderAdjustmentConfig>,
                                     std::optional<QList<DischargeDto>>)>;

    bool isSurcharge = false;
    OrderAdjustmentConfig config;
    // The base of the percentage/amount conversion for the given after flag.
    std::function<double(bool afterFlg)> getTotal;
    QList<DischargeDto> currentItems;
    Apply onApply;
    QList<std::int64_t> assetIds;
    // The page fills it when it opens; whoever accepts a result closes the page through it (the
    // page never closes itself, so a refused result leaves it open as typed).
    std::shared_ptr<std::function<void()>> closePage = std::make_shared<std::function<void()>>();

    static EditOrderDischargeArgs discount(QList<std::int64_t> assetIds,
                                           OrderAdjustmentConfig config,
                                           std::function<double(bool afterFlg)> getTotal,
                                           Apply onApply, QList<DischargeDto> currentItems);
    static EditOrderDischargeArgs surcharge(QList<std::int64_t> assetIds,
                                            OrderAdjustmentConfig config,
                                            std::function<double()> getTotal, Apply onApply,
                                            QList<DischargeDto> currentItems);
};
Q_DECLARE_METATYPE(EditOrderDischargeArgs)
