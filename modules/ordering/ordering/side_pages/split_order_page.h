#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ordering/screens/ordering_page_args.h"
#include "ordering/side_pages/order_line_quantities.h"
#include "ordering/side_pages/side_page_ui.h"
#include "services/split_order_helper.h"

class QCheckBox;
class QLabel;
class QuantityRowList;

// What the split page reaches: its UI and the split service (a new SplitOrderHelper per split).
struct SplitOrderEnvironment {
    SidePageUi ui;
    std::function<QCoro::Task<std::optional<std::pair<Order, Order>>>(
        SplitOrderHelper::Quantities quantities, Order order)>
        split;

    static SplitOrderEnvironment standard();
};

// Takes chosen quantities of an open order's lines into a new order. The page only collects the
// quantities: the split service does the split, and the arguments' callbacks what follows it.
class SplitOrderPage : public QWidget {
    Q_OBJECT
public:
    // Why a submit stopped before asking, or that it may ask (`ready`).
    enum class Check { ready, nothingChosen, everythingChosen };

    explicit SplitOrderPage(SplitOrderPageArgs args,
                            std::optional<SplitOrderEnvironment> environment = std::nullopt,
                            QWidget* parent = nullptr);
    ~SplitOrderPage() override;

    static Check check(const OrderLineQuantities& quantities);

    const OrderLineQuantities& quantities() const { return quantities_; }
    // A counter's new value, and the checkbox of a row, by the line's position in the order.
    void changeQuantity(std::size_t position, double value);
    void tapCheckbox(std::size_t position);
    // "Thanh toán" (payment) or "Chuyển bàn".
    QCoro::Task<void> submit(bool payment);

    QCheckBox* checkboxAt(std::size_t position) const;
    QLabel* footerQuantity() const { return footerQuantity_; }
    QLabel* footerAmount() const { return footerAmount_; }

private:
    void refresh();

    SplitOrderPageArgs args_;
    SplitOrderEnvironment env_;
    OrderLineQuantities quantities_;
    std::unique_ptr<QuantityRowList> rows_;
    QLabel* footerQuantity_ = nullptr;
    QLabel* footerAmount_ = nullptr;
    bool busy_ = false;
};
