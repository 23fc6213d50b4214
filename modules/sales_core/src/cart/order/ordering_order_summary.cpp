#include "sales_core/cart/order/ordering_order_summary.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/utils/number_format_utils.h"
#include "data/entities/order/order_bill_info.h"
#include "data/entities/order/payment_method_dto.h"
#include "resources/s.h"
#include "sales_core/cart/controls/cart_colors.h"
#include "sales_core/cart/controls/sc_delete_button.h"
#include "sales_core/cart/controls/sc_order_note.h"

namespace {

OrderSummaryRow summaryEntryRow(const DischargeDto& entry, bool discount, bool taxMode2) {
    OrderSummaryRow row;
    row.kind = discount ? OrderSummaryRow::Kind::discount : OrderSummaryRow::Kind::surcharge;
    QString label = entry.baseReason(discount ? S::current().discount() : S::current().surcharge());
    if (entry.promotionCode && !entry.promotionCode->isEmpty())
        label += QStringLiteral(" - ") + *entry.promotionCode;
    row.label = label;
    const double amount = taxMode2 ? entry.price : entry.priceBeforeTax;
    row.amount = discount ? -amount : amount;
    if (entry.isPercent.value_or(false)) row.percent = entry.percent;
    row.entry = entry;
    return row;
}

double summaryPaidTotal(const Order& order) {
    double paid = 0;
    for (const PaymentMethodDto& payment : OrderPaymentMethodExt::getPaymentMethods(order))
        paid += payment.pay;
    return paid;
}

}  // namespace

OrderingOrderSummary::OrderingOrderSummary(Settings settings, QWidget* parent)
    : QWidget(parent), s_(std::move(settings)) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
}

std::vector<OrderSummaryRow> OrderingOrderSummary::rows(const Order& order, Facts facts,
                                                        bool showProvisional) {
    using Kind = OrderSummaryRow::Kind;
    const QList<DischargeDto> discounts = OrderExtraDiscountSurchargeExt::getExtraDiscounts(order);
    const QList<DischargeDto> surcharges = OrderExtraDiscountSurchargeExt::getExtraSurcharges(order);
    const double paid = summaryPaidTotal(order);
    if (!showProvisional && discounts.isEmpty() && surcharges.isEmpty() && facts.vatReduction == 0 &&
        order.partnerDiscount == 0 && order.taxPrice == 0)
        return {};
    std::vector<OrderSummaryRow> rows;
    if (showProvisional) rows.push_back({Kind::provisional, S::current().provisional(), order.total});
    for (const DischargeDto& entry : discounts) rows.push_back(summaryEntryRow(entry, true, facts.taxMode2));
    for (const DischargeDto& entry : surcharges)
        rows.push_back(summaryEntryRow(entry, false, facts.taxMode2));
    if (order.taxPercent != 0)
        rows.push_back({Kind::tax, S::current().tax(), order.taxPrice, order.taxPercent});
    if (facts.vatReduction > 0)
        rows.push_back({Kind::vatReduction, QStringLiteral("Giảm thuế GTGT"), -facts.vatReduction});
    if (order.partnerDiscount > 0)
        rows.push_back({Kind::partnerDiscount, S::current().partnerDiscountPrice(),
                        -order.partnerDiscount, OrderBillInfoExt::displayPartnerDiscountPercent(order)});
    if (paid > 0) rows.push_back({Kind::paid, S::current().customerPaid(), paid});
    return rows;
}

void OrderingOrderSummary::deleteRow(const OrderSummaryRow& row) {
    if (!row.entry) return;
    if (row.entry->promotionId) {
        if (s_.onDeletePromotion) s_.onDeletePromotion(*row.entry);
    } else if (row.kind == OrderSummaryRow::Kind::discount) {
        if (s_.onDeleteOrderDiscount) s_.onDeleteOrderDiscount(*row.entry);
    } else if (s_.onDeleteOrderSurcharge) {
        s_.onDeleteOrderSurcharge(*row.entry);
    }
}

void OrderingOrderSummary::setOrder(const Order& order, Facts facts) {
    while (QLayoutItem* item = layout_->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    layout_->addWidget(new SCOrderNote({order.note, s_.onDeleteNote, std::nullopt, std::nullopt}, this));
    const std::vector<OrderSummaryRow> panelRows = rows(order, facts, s_.showProvisional);
    compact_ = panelRows.empty();
    if (compact_) return;
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("summaryPanel"));
    panel->setStyleSheet(QStringLiteral("#summaryPanel{background:#F5F5F5;}"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 8, 20, 8);
    column->setSpacing(3);
    for (const OrderSummaryRow& row : panelRows) {
        auto* line = new QWidget(panel);
        line->setObjectName(QStringLiteral("summaryRow"));
        auto* h = new QHBoxLayout(line);
        h->setContentsMargins(0, 0, 0, 0);
        const bool plain =
            row.kind == OrderSummaryRow::Kind::provisional || row.kind == OrderSummaryRow::Kind::paid;
        QString text = row.label;
        if (row.percent && *row.percent != 0)
            text += QStringLiteral(" (") + trimZero(*row.percent) + QStringLiteral("%)");
        auto* label = new QLabel(text, line);
        label->setObjectName(QStringLiteral("label"));
        if (!plain) label->setStyleSheet(QStringLiteral("color:%1;").arg(CartColors::kRed.name()));
        h->addWidget(label);
        if (row.entry)
            h->addWidget(new SCDeleteButton(CartColors::kRed, [this, row] { deleteRow(row); }, line));
        h->addStretch(1);
        NumberFormatOptions money;
        money.showPositiveSign = !plain;
        auto* amount = new QLabel(NumberFormatUtils::format(row.amount, money), line);
        amount->setObjectName(QStringLiteral("amount"));
        h->addWidget(amount);
        column->addWidget(line);
    }
    layout_->addWidget(panel);
}
