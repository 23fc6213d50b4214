#pragma once

#include <QColor>
#include <QPointer>
#include <QToolButton>

#include <optional>
#include <vector>

#include "data/entities/order/order_customer.h"
#include "data/entities/promotion/promotion.h"
#include "ordering/utils/route_push_guard.h"

class OrderingOrderBloc;
class OrderingProductBloc;
class OrderingStockCubit;
class Route;

// The gift button beside the order: opens the promotion picker on a copy of the order with the
// applied promotions chosen. The picker's answer is applied to the order; a free-gift promotion
// newly chosen opens the gift picker first, and only the gifts chosen there apply it (closing
// the gift picker leaves the order's promotions as they were). Disabled, it is drawn faded and
// does nothing. Pages open one at a time through the screen's push guard.
class SelectPromotionButton : public QToolButton {
    Q_OBJECT
public:
    struct Settings {
        int size = 50;
        bool enabled = true;
        QColor background = QColor(0xF2, 0xF2, 0xF2);
    };
    SelectPromotionButton(OrderingOrderBloc* order, OrderingProductBloc* products,
                          OrderingStockCubit* stock, RoutePushGuard guard, Settings settings,
                          QWidget* parent = nullptr);

    void setActive(bool enabled);
    bool active() const { return settings_.enabled; }
    // What a tap does.
    void open();
    // The picker's answer.
    void submit(const std::vector<Promotion>& chosen, const std::optional<OrderCustomer>& customer);

private:
    void restyle();
    void closePicker();

    QPointer<OrderingOrderBloc> order_;
    QPointer<OrderingProductBloc> products_;
    QPointer<OrderingStockCubit> stock_;
    RoutePushGuard guard_;
    Settings settings_;
    QPointer<Route> picker_;
};
