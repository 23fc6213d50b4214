#pragma once

#include <QWidget>

#include <functional>

#include "data/entities/order/order.h"
#include "initializer/route_description.h"
#include "return_order/return_order_bloc.h"

class QVBoxLayout;
class QLabel;
class QComboBox;
class CButton;

// What the return page is opened with: the paid order and what to do after a return.
struct ReturnOrderPageArgs {
    Order order;
    std::function<void()> onSuccess;
};
Q_DECLARE_METATYPE(ReturnOrderPageArgs)

// The return page ("/return-exchange"): the refund fund, the returnable lines with their tick
// and quantity, the refund totals and the refund button.
class ReturnOrderPage : public QWidget {
public:
    explicit ReturnOrderPage(ReturnOrderPageArgs args, QWidget* parent = nullptr);
    ReturnOrderPage(ReturnOrderPageArgs args, ReturnOrderEnvironment environment,
                    QWidget* parent = nullptr);
    ~ReturnOrderPage() override;

    ReturnOrderBloc* bloc() const { return bloc_; }

private:
    void render(const ReturnOrderState& state);

    ReturnOrderPageArgs args_;
    ReturnOrderBloc* bloc_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QComboBox* funds_ = nullptr;
    QVBoxLayout* lines_ = nullptr;
    QVBoxLayout* summary_ = nullptr;
    CButton* refund_ = nullptr;
};

// "/return-exchange" with a ReturnOrderPageArgs; nothing for any other name.
class ReturnOrderRoutes {
public:
    static constexpr const char* kReturnExchange = "/return-exchange";
    static std::optional<RouteSpec> generate(const RouteSettings& settings);
};
