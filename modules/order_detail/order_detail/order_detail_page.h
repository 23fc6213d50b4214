#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "data/entities/order/order.h"
#include "initializer/route_description.h"
#include "order_detail/order_detail_bloc.h"

class QVBoxLayout;

// What the order detail page is opened with.
struct OrderDetailPageArgs {
    Order order;
    OrderDetailMode mode = OrderDetailMode::normal;
    std::function<void()> onCanceled;
    std::function<void()> onDebtPaid;
    std::function<void()> onUpdated;
    std::function<void(QWidget* context, const Order& order)> onReorder;
};
Q_DECLARE_METATYPE(OrderDetailPageArgs)

// The order detail page ("/detail-order"): the order's status, customer, information, lines,
// prices, payments and note, with the actions still allowed on it. Without the right to view
// orders it shows only that the user may not.
class OrderDetailPage : public QWidget {
public:
    explicit OrderDetailPage(OrderDetailPageArgs args, QWidget* parent = nullptr);
    OrderDetailPage(OrderDetailPageArgs args, OrderDetailEnvironment environment,
                    QWidget* parent = nullptr);
    ~OrderDetailPage() override;

    OrderDetailBloc* bloc() const { return bloc_; }

private:
    void render(const OrderDetailState& state);
    void addOrderBlock(const Order& order, const OrderDetailState& state);
    void addActions(const Order& order, const OrderDetailState& state);
    void addWaitingActions(const Order& order);
    void cancelWithReason();
    void reject(const Order& order);
    void editPayments(const Order& order);
    void closeAndNotify();

    OrderDetailPageArgs args_;
    OrderDetailBloc* bloc_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QVBoxLayout* actions_ = nullptr;
    int shownVersion_ = -1;
    bool shownInit_ = true;
};

class OrderDetailRoutes {
public:
    static constexpr const char* kDetailOrder = "/detail-order";
    static std::optional<RouteSpec> generate(const RouteSettings& settings);
};
