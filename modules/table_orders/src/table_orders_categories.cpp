#include "table_orders/table_orders_categories.h"

#include <QHBoxLayout>
#include <QPointer>

#include "common/composite/universal_horizontal_scroll_view.h"
#include "common/controls/theme/app_dimen.h"
#include "sales_core/cart/controls/sc_button.h"
#include "table_orders/table_orders_bloc.h"

TableOrdersCategories::TableOrdersCategories(TableOrdersViewContextPtr context, QWidget* parent)
    : QWidget(parent), context_(std::move(context)) {
    holder_ = new QHBoxLayout(this);
    holder_->setContentsMargins(0, 0, 0, 0);
    if (!context_ || !context_->bloc) return;
    context_->bloc->listen(this, [this](const TableOrdersState& state) {
        if (!shown_ || TableMapTabs::needsRebuild(*shown_, state)) rebuild(state);
        shown_ = state;
    });
    rebuild(context_->bloc->state());
    shown_ = context_->bloc->state();
}

void TableOrdersCategories::choose(int position) {
    if (position < 0 || position >= int(tabs_.tabs.size()) || !context_ || !context_->bloc) return;
    context_->bloc->add(OnChangeAreaTab{tabs_.tabs[position].tabIndex});
}

void TableOrdersCategories::rebuild(const TableOrdersState& state) {
    ++rebuilds_;
    tabs_ = TableMapTabs::from(state);
    const bool tablet = AppDimen::current().isTablet();
    QPointer<TableOrdersCategories> self(this);
    std::vector<QWidget*> buttons;
    for (int i = 0; i < int(tabs_.tabs.size()); ++i) {
        const TableMapTab& tab = tabs_.tabs[i];
        const bool selected = i == tabs_.selected;
        SCButton::Settings settings;
        settings.label = tab.label;
        settings.badge = tab.badge;
        settings.selected = selected;
        settings.minWidth = tablet ? 100.0 : 0.0;
        settings.badgeColor = selected ? QColor(0xEA, 0x58, 0x0C) : QColor(0xE5, 0xE7, 0xEB);
        settings.badgeTextColor = selected ? QColor(Qt::white) : QColor(0x4B, 0x55, 0x63);
        settings.onTap = [self, i] {
            if (self) self->choose(i);
        };
        buttons.push_back(new SCButton(std::move(settings)));
    }
    auto* row = new UniversalHorizontalScrollView(
        {.children = std::move(buttons), .padding = {8, 4, 8, 4}, .spacing = 10, .height = 54});
    if (row_) row_->deleteLater();
    row_ = row;
    holder_->addWidget(row_);
}
