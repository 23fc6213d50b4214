#include "table_orders/table_group_items.h"

#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

#include "common/controls/theme/app_dimen.h"
#include "table_orders/fixed_item.h"
#include "table_orders/table_floor_plan.h"
#include "table_orders/table_item.h"

namespace {
constexpr double kTableGroupCellRatio = 1.75;
}

TableGroupItems::TableGroupItems(TableOrdersViewContextPtr context, TableMapGroup group,
                                 bool popOnTap, QWidget* parent)
    : QWidget(parent), group_(std::move(group)) {
    const bool tablet = AppDimen::current().isTablet();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(tablet ? 0 : 10, 0, 0, 20);
    column->setSpacing(6);
    if (group_.isEmpty()) {
        hide();
        return;
    }
    if (group_.title) {
        auto* title = new QLabel(*group_.title);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        column->addWidget(title);
    }
    if (group_.isFloorPlan && group_.area) {
        column->addWidget(new TableFloorPlan(context, group_.cards, *group_.area, 50), 1);
        return;
    }
    gridHost_ = new QWidget;
    column->addWidget(gridHost_);
    for (const TableMapFixedCard& card : group_.fixedCards) {
        cards_.push_back(new FixedItem(context, card, gridHost_));
    }
    for (const TableMapCard& card : group_.cards) {
        cards_.push_back(new TableItem(context, card, popOnTap, gridHost_));
    }
}

void TableGroupItems::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutGrid();
}

void TableGroupItems::layoutGrid() {
    if (!gridHost_ || cards_.empty()) return;
    const bool tablet = AppDimen::current().isTablet();
    const double spacing = tablet ? 8 : 4;
    const double available = gridHost_->width() > 0 ? gridHost_->width() : width();
    columns_ = TableMapContent::gridColumns(available, tablet);
    const double cellWidth = (available - spacing * (columns_ - 1)) / columns_;
    const double cellHeight = cellWidth / kTableGroupCellRatio;
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        const int row = int(i) / columns_;
        const int col = int(i) % columns_;
        cards_[i]->setGeometry(int(col * (cellWidth + spacing)), int(row * (cellHeight + spacing)),
                               int(cellWidth), int(cellHeight));
        cards_[i]->show();
    }
    const int rows = (int(cards_.size()) + columns_ - 1) / columns_;
    const int height = int(std::ceil(rows * cellHeight + (rows - 1) * spacing));
    if (gridHost_->minimumHeight() != height) gridHost_->setFixedHeight(height);
}
