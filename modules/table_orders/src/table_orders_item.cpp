#include "table_orders/table_orders_item.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "table_orders/table_floor_plan.h"
#include "table_orders/table_group_items.h"
#include "table_orders/table_orders_bloc.h"

TableOrdersItem::TableOrdersItem(TableOrdersViewContextPtr context, QWidget* parent)
    : QWidget(parent), context_(std::move(context)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    column->addWidget(scroll_);
    if (!context_ || !context_->bloc) return;
    context_->bloc->listen(this, [this](const TableOrdersState& state) {
        if (state.isInitialized) rebuild(state);
    });
    rebuild(context_->bloc->state());
}

void TableOrdersItem::refresh() {
    if (context_ && context_->bloc) context_->bloc->add(OnReFetchOrders{});
}

std::vector<TableGroupItems*> TableOrdersItem::groups() const {
    std::vector<TableGroupItems*> result;
    if (!content_) return result;
    for (auto* group : content_->findChildren<TableGroupItems*>(Qt::FindDirectChildrenOnly)) {
        result.push_back(group);
    }
    return result;
}

void TableOrdersItem::rebuild(const TableOrdersState& state) {
    std::vector<TableMapGroup> groups = TableMapContent::build(state);
    // A new list of tables on the same plan keeps the user's zoom and pan.
    if (state.isFloorPlanMode && plan_ && groups.size() == 1 && groups.front().area &&
        shownTab_ == state.tabIndex) {
        plan_->setContent(groups.front().cards, *groups.front().area);
        return;
    }
    const bool tabChanged = shownTab_ != state.tabIndex;
    shownTab_ = state.tabIndex;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(0);
    plan_ = nullptr;
    for (TableMapGroup& group : groups) {
        const bool floor = group.isFloorPlan;
        auto* view = new TableGroupItems(context_, std::move(group), false, content);
        column->addWidget(view, floor ? 1 : 0);
        if (floor) plan_ = view->findChild<TableFloorPlan*>();
    }
    if (!state.isFloorPlanMode) column->addStretch(1);
    const int scrolled = scroll_->verticalScrollBar()->value();
    // The old content may hold the card whose tap led here: it goes once the event is done.
    if (QWidget* old = scroll_->takeWidget()) old->deleteLater();
    content_ = content;
    scroll_->setWidget(content);
    if (!tabChanged) scroll_->verticalScrollBar()->setValue(scrolled);
}

TableFloorPlan* TableOrdersItem::floorPlan() const { return plan_.data(); }
