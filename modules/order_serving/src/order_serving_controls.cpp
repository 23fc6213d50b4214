#include "order_serving/order_serving_controls.h"

#include <QHBoxLayout>
#include <QLabel>

#include <memory>

#include "common/composite/wrap_layout.h"
#include "common/controls/menus/c_dropdown.h"
#include "order_serving/order_serving_bloc.h"
#include "order_serving/order_serving_page.h"
#include "resources/s.h"
#include "sales_core/cart/controls/sc_button.h"

OrderServingTabBar::OrderServingTabBar(OrderServingBloc* bloc, QWidget* parent) : QWidget(parent) {
    const S s = S::current();
    const int tab = bloc->state().tabIndex;
    byItem_ = new SCButton({.label = s.serveItem(),
                            .selected = tab == serving_tab::kByItem,
                            .onTap = [bloc] { bloc->add(order_serving::OnChangeTab{serving_tab::kByItem}); }});
    byOrder_ = new SCButton({.label = s.shortOrderStatus(),
                             .selected = tab == serving_tab::kByOrder,
                             .onTap = [bloc] { bloc->add(order_serving::OnChangeTab{serving_tab::kByOrder}); }});
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(byItem_);
    row->addWidget(byOrder_);
    row->addStretch(1);
    bloc->listen(this, [this](const OrderServingState& state) {
        byItem_->setSelected(state.tabIndex == serving_tab::kByItem);
        byOrder_->setSelected(state.tabIndex == serving_tab::kByOrder);
    });
}

OrderServingStatuses::OrderServingStatuses(OrderServingBloc* bloc, QWidget* parent)
    : QWidget(parent), row_(new WrapLayout(12, 6, this)) {
    redraw(bloc->state());
    bloc->listen(this, [this](const OrderServingState& state) {
        if (state.rebuildStatuses) redraw(state);
    });
}

void OrderServingStatuses::redraw(const OrderServingState& state) {
    while (QLayoutItem* item = row_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    entries_ = 0;
    for (const auto* slot : {&state.newStatus, &state.inProgressStatus, &state.processedStatus,
                             &state.servedStatus}) {
        if (!*slot) continue;
        auto* entry = new QWidget;
        auto* line = new QHBoxLayout(entry);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(6);
        auto* square = new QLabel;
        square->setFixedSize(16, 16);
        square->setStyleSheet(QStringLiteral("background:%1;border-radius:3px;")
                                  .arg(QColor::fromRgba((*slot)->color.argb).name(QColor::HexArgb)));
        line->addWidget(square);
        auto* name = new QLabel((*slot)->name);
        name->setTextFormat(Qt::PlainText);
        line->addWidget(name);
        row_->addWidget(entry);
        ++entries_;
    }
}

OrderServingFilter::OrderServingFilter(OrderServingBloc* bloc, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(QStringLiteral("⚙"));
    row->addWidget(icon);
    auto* label = new QLabel(S::current().status());
    row->addWidget(label);
    auto* dropdown = new CDropdownButton<int>(
        {.value = bloc->state().filterStatus,
         .items = {serving_filter::kWaiting, serving_filter::kServed, serving_filter::kAll},
         .itemLabel = [](const int& v) { return OrderServingFilterChoices::label(v); },
         .onChanged = [bloc](const int& v) { bloc->add(order_serving::OnChangeStatusFilter{v}); }});
    dropdown->setObjectName(QStringLiteral("statusDropdown"));
    row->addWidget(dropdown);
    auto shown = std::make_shared<int>(bloc->state().filterStatus);
    bloc->listen(this, [dropdown, shown](const OrderServingState& state) {
        if (state.filterStatus == *shown) return;
        *shown = state.filterStatus;
        dropdown->setValue(state.filterStatus);
    });
}
