#include "shifts/shift_orders_page.h"

#include "shift_page_kit.h"
#include "shifts/shift_order_list.h"
#include "shifts/shift_orders_bloc.h"

#include <QPointer>

ShiftOrdersPage::ShiftOrdersPage(ShiftOrdersPageArgs args, QWidget* parent)
    : ShiftOrdersPage(std::move(args),
                      new ShiftOrdersBloc(ShiftOrdersLink::Sources::standard(), ShiftUi::standard()),
                      parent) {}

ShiftOrdersPage::ShiftOrdersPage(ShiftOrdersPageArgs args, ShiftOrdersBloc* bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    CAppBarFields bar;
    bar.title = args.title;
    column->addWidget(new CAppBar(bar, this));
    body_ = new QVBoxLayout;
    column->addLayout(body_, 1);
    bloc_->listen(this, [this](const ShiftOrdersState&) { render(); });
    bloc_->add(ShiftOrdersPageInitiated{std::move(args)});
    render();
}

ShiftOrdersPage::~ShiftOrdersPage() { bloc_->closeAndDeleteLater(); }

void ShiftOrdersPage::render() {
    if (list_) list_->deleteLater();
    ShiftOrderList::Fields fields;
    fields.orders = bloc_->state().orders;
    QPointer<ShiftOrdersPage> self(this);
    fields.onTap = [self](const Order& order) {
        if (!self) return;
        const QString id = order.localId;
        QPointer<ShiftOrdersBloc> bloc(self->bloc_);
        self->bloc_->add(OnTapDetailOrder{self.data(), id, [bloc, id] {
                                              if (bloc) bloc->add(OnCancelOrderSuccess{id});
                                          }});
    };
    list_ = new ShiftOrderList(fields);
    body_->addWidget(list_);
}
