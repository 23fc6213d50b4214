#pragma once

#include <QPointer>
#include <QWidget>

class OrderingOrderBloc;
class OrderingOrderSummary;

// The cart summary of the order screens bound to the order machine: the note and the panel of
// the provisional amount, order discounts and surcharges, tax and payments so far. Deletes go
// back as events (the note as an empty note, a manual entry through the order discount or
// surcharge path, a promotion's entry through the promotion path). Redrawn for the states that
// ask for a summary redraw.
class OrderingSummaryView : public QWidget {
    Q_OBJECT
public:
    OrderingSummaryView(OrderingOrderBloc* order, bool showProvisional, QWidget* parent = nullptr);

    OrderingOrderSummary* summary() const { return summary_; }

private:
    void redraw();

    QPointer<OrderingOrderBloc> order_;
    OrderingOrderSummary* summary_ = nullptr;
};
