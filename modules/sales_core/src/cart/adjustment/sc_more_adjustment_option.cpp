#include "sales_core/cart/adjustment/sc_more_adjustment_option.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariant>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/numbers/input_amount_dialog.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_info_ext.h"
#include "resources/s.h"
#include "sales_core/cart/adjustment/edit_order_discharge_page.h"
#include "sales_core/cart/sales_core_routes.h"

namespace {

double adjustmentEntryAmount(const DischargeDto& entry, bool taxByProduct) {
    return taxByProduct ? entry.price : entry.priceBeforeTax;
}

}  // namespace

SCMoreAdjustmentEnvironment SCMoreAdjustmentEnvironment::standard() {
    SCMoreAdjustmentEnvironment env;
    env.openEditor = [](QWidget* context, EditOrderDischargeArgs args) -> QCoro::Task<void> {
        ViewUtils::OpenPageArgs open;
        open.canDismiss = true;
        open.dialogWidth = ViewUtils::getScreenWidth(context) * 0.5;
        co_await ViewUtils::openPage(
            context, QVariant::fromValue(args),
            [args] { return new EditOrderDischargePage(args); },
            QString::fromLatin1(SalesCoreRoutes::kEditOrderDischarge), open);
    };
    env.openTaxDialog = [](QWidget* context, InputAmountDialogFields fields) {
        InputAmountDialog::open(context, std::move(fields));
    };
    env.showToastError = [](const QString& text) { ViewUtils::showToastError(text); };
    return env;
}

OrderAdjustmentConfig SCMoreAdjustmentOption::currentConfig(
    const std::optional<DischargeDto>& unified, bool taxByProduct, bool discount) {
    OrderAdjustmentConfig config;
    config.value = unified ? unified->displayValue(taxByProduct) : 0;
    config.isPercent = unified ? unified->isPercent.value_or(false) : true;
    config.afterFlg = discount && unified && unified->applyOnOriginalPriceFlg == 0;
    if (unified) config.reason = unified->reason;
    return config;
}

double SCMoreAdjustmentOption::discountTotal(const Order& order, bool afterFlg) {
    if (!afterFlg) return order.total;
    const bool taxByProduct = OrderInfoExt::isTaxByProduct(order);
    double counted = 0;
    for (const DischargeDto& entry : OrderExtraDiscountSurchargeExt::getExtraDiscounts(order)) {
        if (entry.applyOnOriginalPriceFlg == 0)
            counted += adjustmentEntryAmount(entry, taxByProduct);
    }
    return order.total - counted;
}

bool SCMoreAdjustmentOption::exceedsLimit(const std::optional<OrderAdjustmentConfig>& config,
                                          const std::optional<QList<DischargeDto>>& presets,
                                          double limit, bool taxByProduct) {
    if (config) {
        if (config->isPercent ? config->value > 100 : config->value > limit) return true;
    }
    if (presets) {
        double sum = 0;
        for (const DischargeDto& entry : *presets) {
            sum += entry.isPercent.value_or(false) ? limit * entry.percent / 100
                                                   : adjustmentEntryAmount(entry, taxByProduct);
        }
        if (sum > limit) return true;
    }
    return false;
}

QCoro::Task<void> SCMoreAdjustmentOption::onTapDiscount(QWidget* context) const {
    // Copies: the menu that owns this option may be gone by the time the editor answers.
    const SCMoreAdjustmentOption self = *this;
    QPointer<QWidget> guard(context);
    if (self.verifyDiscount) {
        const bool allowed = co_await self.verifyDiscount(context);
        if (!allowed) co_return;
    }
    if (context && !guard) co_return;
    const Order order = self.getOrder();
    const QList<std::int64_t> assetIds = self.getAssetIds ? self.getAssetIds() : QList<std::int64_t>{};
    const bool taxByProduct = OrderInfoExt::isTaxByProduct(order);
    const OrderAdjustmentConfig config = currentConfig(
        OrderExtraDiscountSurchargeExt::getUnifiedManualDiscount(order), taxByProduct, true);
    const double limit = self.getDiscountLimit ? self.getDiscountLimit() : order.total;

    auto closer = std::make_shared<std::function<void()>>();
    Apply apply = [self, limit, taxByProduct, closer](std::optional<OrderAdjustmentConfig> value,
                                                      std::optional<QList<DischargeDto>> list) {
        if (exceedsLimit(value, list, limit, taxByProduct)) {
            if (self.env.showToastError)
                self.env.showToastError(S::current().discountNotGreaterProvisional());
            return;
        }
        if (self.onApply) self.onApply(value, list);
        if (*closer) (*closer)();
    };
    EditOrderDischargeArgs args = EditOrderDischargeArgs::discount(
        assetIds, config, [order](bool after) { return discountTotal(order, after); },
        std::move(apply), OrderExtraDiscountSurchargeExt::getExtraDiscounts(order));
    args.closePage = closer;
    if (self.env.openEditor) co_await self.env.openEditor(context, std::move(args));
}

QCoro::Task<void> SCMoreAdjustmentOption::onTapSurcharge(QWidget* context) const {
    const SCMoreAdjustmentOption self = *this;
    const Order order = self.getOrder();
    const QList<std::int64_t> assetIds = self.getAssetIds ? self.getAssetIds() : QList<std::int64_t>{};
    const OrderAdjustmentConfig config =
        currentConfig(OrderExtraDiscountSurchargeExt::getUnifiedManualSurcharge(order),
                      OrderInfoExt::isTaxByProduct(order), false);
    auto closer = std::make_shared<std::function<void()>>();
    Apply apply = [self, closer](std::optional<OrderAdjustmentConfig> value,
                                 std::optional<QList<DischargeDto>> list) {
        if (self.onApply) self.onApply(value, list);
        if (*closer) (*closer)();
    };
    const double base = order.total - order.discountPrice;
    EditOrderDischargeArgs args = EditOrderDischargeArgs::surcharge(
        assetIds, config, [base] { return base; }, std::move(apply),
        OrderExtraDiscountSurchargeExt::getExtraSurcharges(order));
    args.closePage = closer;
    if (self.env.openEditor) co_await self.env.openEditor(context, std::move(args));
}

void SCMoreAdjustmentOption::onTapTax(QWidget* context) const {
    const Order order = getOrder();
    InputAmountDialogFields fields;
    fields.title = S::current().inputTax();
    fields.label = S::current().tax();
    fields.value = order.taxPercent;
    fields.allowPercent = true;
    fields.allowAmount = false;
    fields.isPercent = true;
    fields.baseAmount = order.total;
    fields.hasNote = false;
    fields.onConfirm = [apply = onApply](double n, bool isPercent, std::optional<QString>) {
        if (apply) apply(OrderAdjustmentConfig{n, isPercent, std::nullopt, false}, std::nullopt);
    };
    if (env.openTaxDialog) env.openTaxDialog(context, std::move(fields));
}
