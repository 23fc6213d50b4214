#include "order_payment/bloc/order_payment_state.h"

#include <algorithm>
#include <tuple>

#include "common/utils/number_format_utils.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/order_item_attributes.h"

QList<AssetOrGroup> AssetOrGroup::fromAssets(const QList<Asset>& assets) {
    QList<AssetOrGroup> out;
    for (const Asset& asset : assets) out << fromAsset(asset);
    return out;
}

Json EInvoiceState::toJson() const {
    Json map = Json::object();
    map["is_selected"] = isSelected;
    map["invoice_type"] = invoiceType;
    map["publish_type"] = publishType;
    map["send_mail_to_customer"] = sendMailToCustomer;
    return map;
}

EInvoiceState EInvoiceState::fromJson(const Json& map) {
    EInvoiceState out;
    if (!map.is_object()) return out;
    if (auto it = map.find("is_selected"); it != map.end() && it->is_boolean()) out.isSelected = *it;
    if (auto it = map.find("invoice_type"); it != map.end() && it->is_number_integer())
        out.invoiceType = *it;
    if (auto it = map.find("publish_type"); it != map.end() && it->is_number_integer())
        out.publishType = *it;
    if (auto it = map.find("send_mail_to_customer"); it != map.end() && it->is_boolean())
        out.sendMailToCustomer = *it;
    return out;
}

OrderPaymentState OrderPaymentState::initial(std::optional<Order> order) {
    OrderPaymentState state;
    state.orderState.data =
        std::make_shared<Order>(order ? std::move(*order) : Order(QString(), 0));
    state.printOption = PrintOptionDto::defaults();
    return state;
}

OrderPaymentState OrderPaymentState::copyWith(const Changes& c) const {
    OrderPaymentState next = *this;
    next.isInited = c.isInited.value_or(isInited);
    next.rebuildAppBar = c.rebuildAppBar;
    next.rebuildPromotions = c.rebuildPromotions;
    next.rebuildAdjustment = c.rebuildAdjustment;
    next.rebuildMethods = c.rebuildMethods;
    next.rebuildTags = c.rebuildTags;
    next.rebuildFreeGift = c.rebuildFreeGift;
    next.rebuildEInvoiceInfo = c.rebuildEInvoiceInfo;
    next.rebuildTipPaymentInfo = c.rebuildTipPaymentInfo;
    if (c.orderState) next.orderState = *c.orderState;
    next.customer = applyWrapped(c.customer, customer);
    if (c.appliedPromotions) next.appliedPromotions = *c.appliedPromotions;
    if (c.freeGiftPromotions) next.freeGiftPromotions = *c.freeGiftPromotions;
    if (c.oldMethods) next.oldMethods = *c.oldMethods;
    if (c.addedMethods) next.addedMethods = *c.addedMethods;
    next.currentAsset = applyWrapped(c.currentAsset, currentAsset);
    if (c.eInvoiceState) next.eInvoiceState = *c.eInvoiceState;
    if (c.typeTaxCalculation) next.typeTaxCalculation = *c.typeTaxCalculation;
    if (c.printOption) next.printOption = *c.printOption;
    if (c.commisionExpenseState) next.commisionExpenseState = *c.commisionExpenseState;
    if (c.quickChangePrintPayment) next.quickChangePrintPayment = *c.quickChangePrintPayment;
    if (c.quickChangePrintKitchen) next.quickChangePrintKitchen = *c.quickChangePrintKitchen;
    if (c.quickChangePrintStamp) next.quickChangePrintStamp = *c.quickChangePrintStamp;
    if (c.printKitchen) next.printKitchen = *c.printKitchen;
    if (c.printStamp) next.printStamp = *c.printStamp;
    if (c.printLaundryTicket) next.printLaundryTicket = *c.printLaundryTicket;
    next.voucherDetail = applyWrapped(c.voucherDetail, voucherDetail);
    next.customerLoyalty = applyWrapped(c.customerLoyalty, customerLoyalty);
    if (c.autoIssueCardSelling) next.autoIssueCardSelling = *c.autoIssueCardSelling;
    if (c.isHouseHoldTax) next.isHouseHoldTax = *c.isHouseHoldTax;
    if (c.offAutoIds) next.offAutoIds = *c.offAutoIds;
    if (c.shouldCompleteOrderAfterPayment)
        next.shouldCompleteOrderAfterPayment = *c.shouldCompleteOrderAfterPayment;
    next.stateVersion = stateVersion + 1;
    return next;
}

double OrderPaymentState::getTotalAmount() const {
    const Order& o = order();
    double total = o.grandTotal;
    if (o.partnerDiscountCreateDebtFlg.value_or(0) == 0) total -= o.partnerDiscount;
    return precise(total);
}

namespace {
double orderPaymentSumPay(const QList<PaymentMethodDto>& lines) {
    double sum = 0;
    for (const PaymentMethodDto& line : lines) sum += line.pay;
    return sum;
}
}  // namespace

double OrderPaymentState::oldAmount() const {
    return orderPaymentSumPay(oldMethods);
}

double OrderPaymentState::addedAmount() const {
    return orderPaymentSumPay(addedMethods);
}

std::vector<std::int64_t> OrderPaymentState::assetIds() const {
    std::vector<std::int64_t> ids;
    auto push = [&ids](std::int64_t id) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    };
    for (const PaymentMethodDto& line : oldMethods) push(line.assetId);
    for (const PaymentMethodDto& line : addedMethods) push(line.assetId);
    if (currentAsset) push(currentAsset->assetId);
    return ids;
}

std::set<std::int64_t> OrderPaymentState::selectedAssetIds() const {
    const std::vector<std::int64_t> ids = assetIds();
    return {ids.begin(), ids.end()};
}

bool OrderPaymentState::hasValidOrderItems() const {
    for (const OrderItem& line : order().orderItems.items()) {
        if (OrderItemAttributeExt::isValid(line)) return true;
    }
    return false;
}

bool OrderPaymentState::canPay() const {
    if (!isInited || !hasValidOrderItems()) return false;
    if (currentAsset) return true;
    return !oldMethods.isEmpty() && oldAmount() >= getTotalAmount();
}

bool operator==(const OrderPaymentState& a, const OrderPaymentState& b) {
    auto props = [](const OrderPaymentState& s) {
        return std::tie(s.isInited, s.rebuildAppBar, s.rebuildPromotions, s.rebuildAdjustment,
                        s.rebuildMethods, s.rebuildTags, s.rebuildFreeGift,
                        s.rebuildEInvoiceInfo, s.rebuildTipPaymentInfo, s.orderState,
                        s.customer, s.oldMethods, s.addedMethods, s.eInvoiceState,
                        s.printKitchen, s.printStamp, s.printLaundryTicket, s.offAutoIds,
                        s.shouldCompleteOrderAfterPayment, s.stateVersion);
    };
    const bool sameAsset = a.currentAsset.has_value() == b.currentAsset.has_value() &&
                           (!a.currentAsset || a.currentAsset->assetId == b.currentAsset->assetId);
    return sameAsset && props(a) == props(b);
}
