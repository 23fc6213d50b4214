#include "sales_core/cart/line/sc_order_item_list.h"

#include <QFrame>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include "data/entities/order/order_info_ext.h"

namespace {

// A row may be replaced from inside one of its own button's callbacks (the host answers a
// change by handing the lines again), so it goes only once the event loop is back.
void retire(SCOrderItem* row) {
    row->hide();
    row->deleteLater();
}

}  // namespace

SCOrderItemList::SCOrderItemList(SettingsFor settingsFor, QWidget* parent)
    : QWidget(parent), settingsFor_(std::move(settingsFor)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    rows_ = new QVBoxLayout(body);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(1);
    rows_->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll);
}

SCOrderItemList::RowKey SCOrderItemList::keyFor(const OrderItem& line, const Order& order,
                                                bool shaded) const {
    RowKey key;
    key.line = line;
    key.children = SCOrderItem::comboChildren(line, order);
    key.sourceType = order.sourceType;
    key.taxIncluded = OrderInfoExt::sellingPriceIncludedTax(order);
    key.shaded = shaded;
    return key;
}

SCOrderItem* SCOrderItemList::build(const OrderItem& line) {
    SCOrderItemSettings settings = settingsFor_ ? settingsFor_(line) : SCOrderItemSettings{};
    return new SCOrderItem(line, currentOrder_, std::move(settings));
}

void SCOrderItemList::setLines(std::shared_ptr<const Order> order,
                               const std::vector<OrderItem>& lines) {
    currentOrder_ = order ? std::move(order) : std::make_shared<const Order>();
    const bool taxIncluded = OrderInfoExt::sellingPriceIncludedTax(*currentOrder_);
    std::vector<QString> nextOrder;
    QSet<QString> seen;
    for (const OrderItem& line : lines) {
        const QString& id = line.orderProductLocalId;
        // A repeated id would make two rows share one slot; the first one wins.
        if (seen.contains(id)) continue;
        seen.insert(id);
        nextOrder.push_back(id);
        const bool shaded = settingsFor_ ? settingsFor_(line).shaded : false;
        auto it = byId_.find(id);
        // Compared in place: most rows are unchanged, and a key copies the whole line.
        if (it != byId_.end() && it->widget && it->key.shaded == shaded &&
            it->key.sourceType == currentOrder_->sourceType &&
            it->key.taxIncluded == taxIncluded && it->key.line == line &&
            it->key.children == SCOrderItem::comboChildren(line, *currentOrder_))
            continue;
        RowKey key = keyFor(line, *currentOrder_, shaded);
        if (it != byId_.end() && it->widget) {
            rows_->removeWidget(it->widget);
            retire(it->widget);
        }
        byId_[id] = Row{std::move(key), build(line)};
    }
    for (auto it = byId_.begin(); it != byId_.end();) {
        if (seen.contains(it.key())) {
            ++it;
            continue;
        }
        if (it->widget) {
            rows_->removeWidget(it->widget);
            retire(it->widget);
        }
        it = byId_.erase(it);
    }
    // Places the rows in the new order; a row already in place is not touched.
    for (int index = 0; index < static_cast<int>(nextOrder.size()); ++index) {
        SCOrderItem* widget = byId_.constFind(nextOrder[index])->widget;
        if (rows_->indexOf(widget) == index) continue;
        if (rows_->indexOf(widget) >= 0) rows_->removeWidget(widget);
        rows_->insertWidget(index, widget);
    }
    order_ = std::move(nextOrder);
}

void SCOrderItemList::refresh(const QString& localId) {
    auto it = byId_.find(localId);
    if (it == byId_.end() || !it->widget) return;
    const int index = rows_->indexOf(it->widget);
    const OrderItem line = it->key.line;
    rows_->removeWidget(it->widget);
    retire(it->widget);
    it->widget = build(line);
    rows_->insertWidget(index, it->widget);
}

SCOrderItem* SCOrderItemList::rowFor(const QString& localId) const {
    const auto it = byId_.constFind(localId);
    return it == byId_.constEnd() ? nullptr : it->widget.data();
}
