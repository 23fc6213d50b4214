#include "ordering/order/ordering_order_state.h"

#include <algorithm>
#include <memory>

#include "common/json.h"
#include "data/entities/order/order_item.h"
#include "data/entities/promotion/promotion_ext.h"

namespace OrderingLines {
bool isChild(const OrderItem& line) {
    return line.orderProductParentId && !line.orderProductParentId->isEmpty() &&
           *line.orderProductParentId != QLatin1String("0");
}
bool isUnsaved(const OrderItem& line) {
    const std::int64_t status = line.status.value_or(-1);
    if (status == -1) return true;
    return (status == 0 || status == 1) && line.orderProductInvalid.value_or(0) == 0;
}
bool isRemoved(const OrderItem& line) {
    const std::int64_t status = line.status.value_or(-1);
    return status == 5 || status == 8;
}
bool isClosed(const OrderItem& line) {
    const std::int64_t status = line.status.value_or(-1);
    return status == 2 || status == 5 || status == 8;
}
std::int64_t promotionTypeOf(const OrderItem& line) {
    if (!line.extra || line.extra->isEmpty()) return -1;
    try {
        const Json extra = Json::parse(line.extra->toStdString());
        if (!extra.is_object()) return -1;
        const auto it = extra.find("promotion_type");
        if (it == extra.end()) return -1;
        if (it->is_number_integer()) return it->get<std::int64_t>();
        if (it->is_string()) {
            bool ok = false;
            const qint64 value = QString::fromStdString(it->get<std::string>()).toLongLong(&ok);
            return ok ? value : -1;
        }
    } catch (const Json::exception&) {
    }
    return -1;
}
}  // namespace OrderingLines

namespace {
QStringList orderingStateKeys(const std::vector<Promotion>& promotions) {
    QStringList keys;
    for (const Promotion& p : promotions) keys.push_back(PromotionExt::applyInstanceKey(p));
    return keys;
}
}  // namespace

OrderingOrderState OrderingOrderState::initial() {
    OrderingOrderState state;
    state.orderState.data = std::make_shared<Order>();
    return state;
}

OrderingOrderState OrderingOrderState::copyWith(Changes c) const {
    OrderingOrderState next = *this;
    next.rebuildItems = c.rebuildItems;
    next.rebuildSummary = c.rebuildSummary;
    next.rebuildActions = c.rebuildActions;
    next.rebuildFreeGift = c.rebuildFreeGift;
    next.rebuildCustomersNum = c.rebuildCustomersNum;
    if (c.orderState) next.orderState = std::move(*c.orderState);
    if (c.customer) next.customer = std::move(*c.customer);
    if (c.appliedPromotions) next.appliedPromotions = std::move(*c.appliedPromotions);
    if (c.offAutoIds) next.offAutoIds = std::move(*c.offAutoIds);
    if (c.freeGiftPromotions) next.freeGiftPromotions = std::move(*c.freeGiftPromotions);
    if (c.spcbPromotions) next.spcbPromotions = std::move(*c.spcbPromotions);
    if (c.isSplitItem) next.isSplitItem = *c.isSplitItem;
    if (c.shopOptions) next.shopOptions = std::move(*c.shopOptions);
    if (c.pickupDate) next.pickupDate = *c.pickupDate;
    if (c.bookingTime) next.bookingTime = *c.bookingTime;
    next.revision = revision + 1;
    return next;
}

bool operator==(const OrderingOrderState& a, const OrderingOrderState& b) {
    return a.isInited == b.isInited && a.rebuildItems == b.rebuildItems &&
           a.rebuildSummary == b.rebuildSummary && a.rebuildActions == b.rebuildActions &&
           a.rebuildFreeGift == b.rebuildFreeGift &&
           a.rebuildCustomersNum == b.rebuildCustomersNum && a.orderState == b.orderState &&
           a.customer == b.customer &&
           orderingStateKeys(a.appliedPromotions) == orderingStateKeys(b.appliedPromotions) &&
           a.offAutoIds == b.offAutoIds &&
           orderingStateKeys(a.freeGiftPromotions) == orderingStateKeys(b.freeGiftPromotions) &&
           orderingStateKeys(a.spcbPromotions) == orderingStateKeys(b.spcbPromotions) &&
           a.isSplitItem == b.isSplitItem && a.onlyOneProduct == b.onlyOneProduct &&
           a.shopOptions == b.shopOptions && a.revision == b.revision &&
           a.allowChangePolicy == b.allowChangePolicy && a.bookingTime == b.bookingTime &&
           a.defaultStaffId == b.defaultStaffId && a.pickupDate == b.pickupDate;
}

std::vector<OrderItem> OrderingOrderState::getUnsavedOrderItems(bool includeChild) const {
    std::vector<OrderItem> out;
    for (const OrderItem& line : order().orderItems) {
        if (!OrderingLines::isUnsaved(line)) continue;
        if (!includeChild && OrderingLines::isChild(line)) continue;
        out.push_back(line);
    }
    return out;
}

std::vector<OrderItem> OrderingOrderState::getSavedOrderItems() const {
    std::vector<OrderItem> out;
    for (const OrderItem& line : order().orderItems) {
        if (!OrderingLines::isUnsaved(line) && !OrderingLines::isChild(line)) out.push_back(line);
    }
    return out;
}

std::vector<std::int64_t> OrderingOrderState::extractOrderItemProductIds() const {
    std::vector<std::int64_t> out;
    auto addId = [&out](std::int64_t id) {
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    };
    for (const OrderItem& line : order().orderItems) {
        addId(line.productId);
        for (const ProductOptionItem& option : line.options) {
            addId(option.productId);
        }
    }
    return out;
}

double OrderingOrderState::getTotalAmount() const {
    const Order& o = order();
    if (o.partnerDiscountCreateDebtFlg.value_or(0) != 0) return o.grandTotal;
    return o.grandTotal - o.partnerDiscount;
}

double OrderingOrderState::getUnsavedQuantity() const {
    double sum = 0;
    for (const OrderItem& line : getUnsavedOrderItems()) sum += line.number;
    return sum;
}

double OrderingOrderState::getTotalQuantity() const {
    double sum = 0;
    for (const OrderItem& line : order().orderItems) {
        if (!OrderingLines::isChild(line) && !OrderingLines::isRemoved(line)) sum += line.number;
    }
    return sum;
}

bool OrderingOrderState::enablePrintKitchen() const {
    if (!shopOptions || shopOptions->printOption.isEmpty()) return false;
    try {
        const Json print = Json::parse(shopOptions->printOption.toStdString());
        if (!print.is_object()) return false;
        const auto it = print.find("enable_print_kitchen");
        if (it == print.end()) return false;
        if (it->is_number()) return it->get<double>() == 1;
        if (it->is_string()) return it->get<std::string>() == "1";
    } catch (const Json::exception&) {
    }
    return false;
}
