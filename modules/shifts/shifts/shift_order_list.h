#pragma once

#include <QList>
#include <QWidget>

#include <functional>

#include "data/entities/order/order.h"
#include "data/entities/order/order_status.h"

class QVBoxLayout;

// The orders of a shift as cards under day headers ("dd/MM/yyyy" of the local registration
// time, empty when it does not parse). `grouped` gathers each day's orders under one header,
// days sorted; otherwise a header starts wherever the day changes, in the given order.
class ShiftOrderList : public QWidget {
public:
    struct Fields {
        QList<Order> orders;
        QList<OrderStatus> statuses;
        bool grouped = false;
        std::function<void(const Order&)> onTap;
    };
    explicit ShiftOrderList(Fields fields, QWidget* parent = nullptr);

    // The headers and cards as shown, in order: a header is "# <day>", a card the order's code.
    QStringList shownRows() const { return shown_; }
    static QString dayOf(const Order& order);

private:
    QStringList shown_;
};
