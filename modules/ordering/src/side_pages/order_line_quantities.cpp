#include "ordering/side_pages/order_line_quantities.h"

#include <algorithm>
#include <cmath>

#include "data/entities/order/order_item_attributes.h"

namespace {

constexpr std::int64_t kLineQuantitiesServicePack = 3;
constexpr std::int64_t kLineQuantitiesCombo = 5;

double lineQuantitiesClamp(double value, double number) {
    if (!std::isfinite(value) || number <= 0) return 0;
    return std::clamp(value, 0.0, number);
}

bool lineQuantitiesCarriesChildren(const OrderItem& line) {
    const auto type = line.productType.value_or(0);
    return type == kLineQuantitiesCombo || type == kLineQuantitiesServicePack;
}

}  // namespace

OrderLineQuantities::OrderLineQuantities(const Order& order) {
    lines_ = order.orderItems.items();
    values_.assign(lines_.size(), 0.0);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (!isListed(lines_[i])) continue;
        listed_.push_back(i);
        maxTotal_ += lines_[i].number;
    }
}

bool OrderLineQuantities::isListed(const OrderItem& line) {
    if (OrderItemAttributeExt::isChild(line)) return false;
    const auto status = line.status.value_or(0);
    return status != 5 && status != 8;
}

double OrderLineQuantities::valueAt(std::size_t position) const {
    return position < values_.size() ? values_[position] : 0.0;
}

void OrderLineQuantities::set(std::size_t position, double value) {
    if (position >= lines_.size()) return;
    const OrderItem& line = lines_[position];
    values_[position] = lineQuantitiesClamp(value, line.number);
    if (!lineQuantitiesCarriesChildren(line)) return;
    const double ratio = line.number > 0 ? values_[position] / line.number : 0.0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const OrderItem& child = lines_[i];
        if (i == position || !child.orderProductParentId ||
            *child.orderProductParentId != line.orderProductLocalId)
            continue;
        values_[i] = lineQuantitiesClamp(child.number * ratio, child.number);
    }
}

void OrderLineQuantities::toggle(std::size_t position) {
    if (position >= lines_.size()) return;
    set(position, isChosen(position) ? 0.0 : lines_[position].number);
}

bool OrderLineQuantities::isWhole(std::size_t position) const {
    if (position >= lines_.size()) return false;
    return lines_[position].number > 0 && valueAt(position) >= lines_[position].number;
}

bool OrderLineQuantities::anyChosen() const {
    return std::any_of(values_.begin(), values_.end(), [](double v) { return v > 0; });
}

double OrderLineQuantities::chosenTotal() const {
    double total = 0;
    for (std::size_t i : listed_) total += values_[i];
    return total;
}

double OrderLineQuantities::chosenAmount() const {
    double total = 0;
    for (std::size_t i : listed_) {
        const OrderItem& line = lines_[i];
        if (line.number <= 0) continue;
        total += values_[i] / line.number * line.grandTotal;
    }
    return total;
}
