#include "table_orders/order_serving_table_orders_page.h"

#include <QPointer>
#include <QVBoxLayout>

#include "common/bloc/stream_utils.h"

namespace {
OrderServingTableOrdersPage::ServingBoardFactory& servingTableOrdersBoard() {
    static OrderServingTableOrdersPage::ServingBoardFactory factory;
    return factory;
}
}  // namespace

void OrderServingTableOrdersPage::setServingBoardFactory(ServingBoardFactory factory) {
    servingTableOrdersBoard() = std::move(factory);
}

const OrderServingTableOrdersPage::ServingBoardFactory&
OrderServingTableOrdersPage::servingBoardFactory() {
    return servingTableOrdersBoard();
}

OrderServingTableOrdersPage::Environment OrderServingTableOrdersPage::Environment::standard() {
    Environment env;
    env.servingBoard = servingBoardFactory();
    env.tableOrders = [] { return TableOrdersPage::Environment::standard(); };
    return env;
}

OrderServingTableOrdersPage::OrderServingTableOrdersPage(Fields fields, Environment environment,
                                                         QWidget* parent)
    : QWidget(parent), fields_(fields), env_(std::move(environment)) {
    holder_ = new QVBoxLayout(this);
    holder_->setContentsMargins(0, 0, 0, 0);
    QPointer<OrderServingTableOrdersPage> self(this);
    StreamUtils::listen<QString>(StreamType::menuComponentChanged, this, [self](const QString& key) {
        if (self && key == QLatin1String("atTable") && !self->showTables_) self->showTables(true);
    });
    showTables(true);
}

void OrderServingTableOrdersPage::showTables(bool tables) {
    if (current_ && tables == showTables_) return;
    if (!tables && !env_.servingBoard) return;
    showTables_ = tables;
    QPointer<OrderServingTableOrdersPage> self(this);
    QWidget* next = nullptr;
    if (tables) {
        TableOrdersPage::Fields fields;
        fields.navMode = fields_.navMode;
        fields.showOnlineOrders = fields_.showOnlineOrders;
        if (env_.servingBoard) {
            // Queued: the switch's own button is inside the page being replaced.
            fields.onSwitchToServing = [self] {
                if (self) QMetaObject::invokeMethod(self, [self] { if (self) self->showTables(false); }, Qt::QueuedConnection);
            };
        }
        next = new TableOrdersPage(std::move(fields), env_.tableOrders ? env_.tableOrders()
                                                                       : TableOrdersPage::Environment::standard());
    } else {
        next = env_.servingBoard(fields_.navMode, [self] {
            if (self) QMetaObject::invokeMethod(self, [self] { if (self) self->showTables(true); }, Qt::QueuedConnection);
        });
    }
    if (current_) current_->deleteLater();
    current_ = next;
    if (current_) holder_->addWidget(current_);
}
