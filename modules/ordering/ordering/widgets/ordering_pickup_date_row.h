#pragma once

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <optional>

#include "sales_core/cart/controls/sc_picker_date.h"

class OrderingOrderBloc;
class QVBoxLayout;

// The laundry order's pickup date ("Ngày hẹn trả") under a hairline, bound to the order
// machine: the state's pickup date, and a picked date goes to `OnUpdatePickupDate`. Drawn
// again only when the date changes.
class OrderingPickupDateRow : public QWidget {
    Q_OBJECT
public:
    explicit OrderingPickupDateRow(OrderingOrderBloc* order, QWidget* parent = nullptr);

    SCPickerDate* picker() const { return picker_; }

private:
    void redraw();

    QPointer<OrderingOrderBloc> order_;
    QVBoxLayout* layout_ = nullptr;
    QPointer<SCPickerDate> picker_;
    std::optional<QDateTime> shown_;
};
