#pragma once

#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "order_serving/order_serving_state.h"

class OrderServingBloc;
class WavyGridView;
struct WavyGridItem;
class QVBoxLayout;

// What a view calls back: serve an order (its button) or serve or restore a line (a tap).
using ServeOrderCallback = std::function<void(QWidget* context, const Order& order)>;
using ServeItemCallback =
    std::function<void(QWidget* context, const Order& order, const OrderItem& item)>;

// Heights of the cards' pieces, as segments of the tablet grid and rows of the phone list.
namespace serving_heights {
inline constexpr double kHeader = 40;
inline constexpr double kFooter = 46;
inline constexpr double kItemLine = 45;
inline constexpr double kItemNote = 40;
inline constexpr double kOptionRow = 30;
inline constexpr double kOptionBlockPadding = 10;
inline constexpr double kOrderInfo = 70;
inline constexpr double kOrderLine = 45;
inline constexpr double kOrderLineNote = 20;
inline constexpr double kColumnWidth = 320;

bool hasNote(const OrderItem& line);
// A row of the by-order card: 45, plus 30 per option item, plus 20 with a note.
double orderLineHeight(const OrderItem& line);
// A line of the by-item card: 45, plus 40 with a note.
double itemLineHeight(const OrderItem& line);
}  // namespace serving_heights

// The pieces of the board's cards, made anew on each redraw.
namespace OrderServingPieces {
QWidget* itemHeader(const ItemOrderKey& key, double total, bool tablet);
QWidget* itemToppings(const OrderItem& firstLine, bool tablet);
QWidget* itemOrderLine(const OrderServingState& state, const ItemOrderElement& element, bool last,
                       bool tablet, ServeItemCallback onServeItem);
QWidget* orderHeader(const OrderServingState& state, const Order& order, bool tablet);
QWidget* orderContinuedHeader(const Order& order);
QWidget* orderInfo(const Order& order, bool tablet, ServeOrderCallback onServeOrder);
QWidget* orderLine(const OrderServingState& state, const Order& order, const OrderItem& line,
                   bool last, bool tablet, ServeItemCallback onServeItem);
QWidget* remainingFooter(int remaining);
// The grid card of one dish group and of one order (only its valid lines).
WavyGridItem itemCard(const OrderServingState& state, const ItemOrderKey& key,
                      const std::vector<ItemOrderElement>& elements, ServeItemCallback onServeItem);
WavyGridItem orderCard(const OrderServingState& state, const std::shared_ptr<const Order>& order,
                       ServeItemCallback onServeItem, ServeOrderCallback onServeOrder);
}  // namespace OrderServingPieces

// A view of the board that redraws from the state machine only on states asking for it.
class OrderServingBoardView : public QWidget {
    Q_OBJECT
public:
    void redraw();

protected:
    OrderServingBoardView(OrderServingBloc* bloc, QWidget* parent);
    virtual void rebuild(const OrderServingState& state) = 0;
    OrderServingBloc* bloc_;
};

// The by-item tab on a phone: one card per dish group in a vertical list.
class OrderServingItemStatusMobile : public OrderServingBoardView {
    Q_OBJECT
public:
    OrderServingItemStatusMobile(OrderServingBloc* bloc, ServeItemCallback onServeItem,
                                 QWidget* parent = nullptr);
    int cardCount() const { return cardCount_; }

protected:
    void rebuild(const OrderServingState& state) override;

private:
    ServeItemCallback onServeItem_;
    QScrollArea* scroll_;
    int cardCount_ = 0;
};

// The by-item tab on a tablet: the dish cards in 320-wide columns scrolling sideways.
class OrderServingItemStatusTablet : public OrderServingBoardView {
    Q_OBJECT
public:
    OrderServingItemStatusTablet(OrderServingBloc* bloc, ServeItemCallback onServeItem,
                                 QWidget* parent = nullptr);
    WavyGridView* grid() const { return grid_; }

protected:
    void rebuild(const OrderServingState& state) override;

private:
    ServeItemCallback onServeItem_;
    WavyGridView* grid_;
};

// The by-order tab on a phone: one card per order with every line of it.
class OrderServingOrderStatusMobile : public OrderServingBoardView {
    Q_OBJECT
public:
    OrderServingOrderStatusMobile(OrderServingBloc* bloc, ServeOrderCallback onServeOrder,
                                  ServeItemCallback onServeItem, QWidget* parent = nullptr);
    int cardCount() const { return cardCount_; }

protected:
    void rebuild(const OrderServingState& state) override;

private:
    ServeOrderCallback onServeOrder_;
    ServeItemCallback onServeItem_;
    QScrollArea* scroll_;
    int cardCount_ = 0;
};

// The by-order tab on a tablet: order cards with their valid lines in sideways columns.
class OrderServingOrderStatusTablet : public OrderServingBoardView {
    Q_OBJECT
public:
    OrderServingOrderStatusTablet(OrderServingBloc* bloc, ServeOrderCallback onServeOrder,
                                  ServeItemCallback onServeItem, QWidget* parent = nullptr);
    WavyGridView* grid() const { return grid_; }

protected:
    void rebuild(const OrderServingState& state) override;

private:
    ServeOrderCallback onServeOrder_;
    ServeItemCallback onServeItem_;
    WavyGridView* grid_;
};
