#pragma once

#include <QWidget>

class OrderServingBloc;
class QHBoxLayout;
class SCButton;
struct OrderServingState;

// The two tabs of the board: "Cung ứng món" (0) and "Trạng thái đơn" (1).
class OrderServingTabBar : public QWidget {
    Q_OBJECT
public:
    explicit OrderServingTabBar(OrderServingBloc* bloc, QWidget* parent = nullptr);
    SCButton* tab(int index) const { return index == 0 ? byItem_ : byOrder_; }

private:
    SCButton* byItem_;
    SCButton* byOrder_;
};

// The colour legend of the present slots new, in progress, processed and served. It redraws only
// on the state that ends the initialisation.
class OrderServingStatuses : public QWidget {
    Q_OBJECT
public:
    explicit OrderServingStatuses(OrderServingBloc* bloc, QWidget* parent = nullptr);
    int entryCount() const { return entries_; }

private:
    void redraw(const OrderServingState& state);
    class WrapLayout* row_;
    int entries_ = 0;
};

// The tablet's status drop-down: "Trạng thái" with the values 1, 2 and 0.
class OrderServingFilter : public QWidget {
    Q_OBJECT
public:
    explicit OrderServingFilter(OrderServingBloc* bloc, QWidget* parent = nullptr);
};
