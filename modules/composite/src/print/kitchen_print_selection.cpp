#include "composite/print/kitchen_print_selection.h"

#include "common/clock.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_item.h"

namespace {

bool kitchenSelectionIsChildOf(const OrderItem& line, const OrderItem& parent) {
    return line.orderProductParentId && !line.orderProductParentId->isEmpty() &&
           *line.orderProductParentId == parent.orderProductLocalId;
}

bool kitchenSelectionIsParent(const OrderItem& line) {
    return !line.orderProductParentId || line.orderProductParentId->isEmpty();
}

}  // namespace

KitchenPrintSelection::KitchenPrintSelection(std::vector<OrderItem> lines)
    : lines_(std::move(lines)), flags_(lines_.size(), false) {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        flags_[i] = lines_[i].timesPrinted.value_or(0) == 0;
    }
    // A never-printed parent takes its children along, printed or not.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (flags_[i] && kitchenSelectionIsParent(lines_[i])) setWithChildren(i, true);
    }
}

KitchenPrintSelection::~KitchenPrintSelection() = default;

bool KitchenPrintSelection::isKitchenPrintable(const OrderItem& line) {
    if (!kitchenSelectionIsParent(line)) return false;
    const std::int64_t status = line.status.value_or(0);
    if (status == 5 || status == 8) return false;
    return line.printPlaces && !line.printPlaces->isEmpty();
}

bool KitchenPrintSelection::allKitchenPrintableItemsPrinted(const std::vector<OrderItem>& lines) {
    for (const OrderItem& line : lines) {
        if (isKitchenPrintable(line) && line.timesPrinted.value_or(0) <= 0) return false;
    }
    return true;
}

std::vector<int> KitchenPrintSelection::listedIndexes() const {
    std::vector<int> listed;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (isKitchenPrintable(lines_[i])) listed.push_back(int(i));
    }
    return listed;
}

bool KitchenPrintSelection::allListedSelected() const {
    const std::vector<int> listed = listedIndexes();
    if (listed.empty()) return false;
    for (int i : listed) {
        if (!flags_[std::size_t(i)]) return false;
    }
    return true;
}

bool KitchenPrintSelection::anyListedSelected() const {
    for (int i : listedIndexes()) {
        if (flags_[std::size_t(i)]) return true;
    }
    return false;
}

void KitchenPrintSelection::setWithChildren(std::size_t index, bool value) {
    flags_[index] = value;
    if (!kitchenSelectionIsParent(lines_[index])) return;
    for (std::size_t j = 0; j < lines_.size(); ++j) {
        if (kitchenSelectionIsChildOf(lines_[j], lines_[index])) flags_[j] = value;
    }
}

void KitchenPrintSelection::toggle(int index) {
    const std::size_t i = std::size_t(index);
    setWithChildren(i, !flags_.at(i));
}

void KitchenPrintSelection::selectAll() {
    for (int i : listedIndexes()) setWithChildren(std::size_t(i), true);
}

void KitchenPrintSelection::deselectAll() {
    flags_.assign(flags_.size(), false);
}

std::vector<OrderItem> KitchenPrintSelection::selectedLines() const {
    std::vector<OrderItem> selected;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (flags_[i]) selected.push_back(lines_[i]);
    }
    return selected;
}

Order KitchenPrintSelection::markPrinted(const Order& order, const QStringList& printedIds) {
    Order copy = order.clone();
    if (printedIds.isEmpty()) return copy;
    copy.synFlag = 1;
    copy.versionCode += 1;
    copy.updateTime(false);
    const QString now =
        Clock::instance().now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (OrderItem& line : copy.orderItems.edit()) {
        if (!printedIds.contains(line.orderProductLocalId)) continue;
        line.timesPrinted = line.timesPrinted.value_or(0) + 1;
        line.orderProductVersionCode += 1;
        line.lastUpdateLocal = now;
    }
    return copy;
}
