#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "data/entities/order/discharge_dto.h"
#include "sales_core/cart/adjustment/edit_order_discharge_args.h"
#include "sales_core/cart/adjustment/order_adjustment_config.h"

class QWidget;
struct InputAmountDialogFields;
struct Order;
namespace QCoro {
template <typename T>
class Task;
}

// How the option shows its pages; tests replace it.
struct SCMoreAdjustmentEnvironment {
    // Opens the editor page (a route on a phone, a dialog elsewhere) and returns when it closed.
    std::function<QCoro::Task<void>(QWidget* context, EditOrderDischargeArgs args)> openEditor;
    std::function<void(QWidget* context, InputAmountDialogFields fields)> openTaxDialog;
    std::function<void(const QString&)> showToastError;

    static SCMoreAdjustmentEnvironment standard();
};

// The entry point of the order-level discount, surcharge and tax editors that a screen puts in
// its more-actions menu. It reads the order, opens the editor, checks a discount against the
// screen's limit and hands an accepted result to the screen; it never changes the order itself.
struct SCMoreAdjustmentOption {
    using Apply = EditOrderDischargeArgs::Apply;

    std::function<Order()> getOrder;
    std::function<QList<std::int64_t>()> getAssetIds;
    Apply onApply;
    std::function<QCoro::Task<bool>(QWidget* context)> verifyDiscount;
    std::function<double()> getDiscountLimit;
    SCMoreAdjustmentEnvironment env = SCMoreAdjustmentEnvironment::standard();

    QCoro::Task<void> onTapDiscount(QWidget* context) const;
    QCoro::Task<void> onTapSurcharge(QWidget* context) const;
    void onTapTax(QWidget* context) const;

    // The order's current manual entry of a kind as the editor's typed value.
    static OrderAdjustmentConfig currentConfig(const std::optional<DischargeDto>& unified,
                                               bool taxByProduct, bool discount);
    // The base of a discount's percentage: with the after flag, the total less the discounts
    // that already count after the other promotions.
    static double discountTotal(const Order& order, bool afterFlg);
    // Whether a discount result goes beyond `limit`: a percentage above 100, an amount above the
    // limit, or ticked presets whose sum (percentages taken of the limit) is above it.
    static bool exceedsLimit(const std::optional<OrderAdjustmentConfig>& config,
                             const std::optional<QList<DischargeDto>>& presets, double limit,
                             bool taxByProduct);
};
