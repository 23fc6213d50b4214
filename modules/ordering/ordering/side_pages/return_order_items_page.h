#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ordering/screens/ordering_page_args.h"
#include "ordering/side_pages/order_line_quantities.h"
#include "ordering/side_pages/return_order_items.h"
#include "ordering/side_pages/side_page_ui.h"
#include "services/save_order_helper.h"
#include "services/split_order_helper.h"

class QCheckBox;
class QuantityRowList;

// What the return page reaches. Empty functions mean "not available": no cashier link reads as
// not connected, no printer as nothing printed.
struct ReturnOrderItemsEnvironment {
    SidePageUi ui;
    std::function<bool()> isPda;
    ReturnOrderItems::Stamp stamp;
    // Refreshes the stamp's time for each return; the Clock's "yyyy-MM-dd HH:mm:ss" when empty.
    std::function<QString()> now;
    std::function<void(Order& order, const std::vector<OrderItem>& returned)> logReturn;
    // The counter computer's save through the processing queue (UI priority and origin).
    std::function<QCoro::Task<SaveOrderResult>(Order order)> saveOrder;
    // Prints `order` as a return ticket; true when the printer took it.
    std::function<QCoro::Task<bool>(Order order)> printReturn;
    std::function<QCoro::Task<CashierAnswer>(Order order, std::vector<OrderItem> returned,
                                             bool print, QString staffName)>
        sendToCashier;
    std::function<void(const Order& order)> storeOrder;
    std::function<QString()> staffName;
    std::function<QCoro::Task<void>()> showNoConnection;
    std::function<void(const QString& line)> logError;

    static ReturnOrderItemsEnvironment standard();
};

// Takes items back out of an open, saved order: the chosen quantities become cancelled lines of
// the same order, which is recalculated and saved (or sent to the counter computer from a
// handheld), optionally with a return ticket of the returned lines.
class ReturnOrderItemsPage : public QWidget {
    Q_OBJECT
public:
    explicit ReturnOrderItemsPage(ReturnOrderItemsPageArgs args,
                                  std::optional<ReturnOrderItemsEnvironment> environment = std::nullopt,
                                  QWidget* parent = nullptr);
    ~ReturnOrderItemsPage() override;

    const OrderLineQuantities& quantities() const { return quantities_; }
    void changeQuantity(std::size_t position, double value);
    void tapCheckbox(std::size_t position);
    QCheckBox* checkboxAt(std::size_t position) const;
    // "Trả và in" (print) or "Trả món".
    QCoro::Task<void> handleReturnItems(bool print);

private:
    void refresh();

    ReturnOrderItemsPageArgs args_;
    ReturnOrderItemsEnvironment env_;
    OrderLineQuantities quantities_;
    std::unique_ptr<QuantityRowList> rows_;
    bool busy_ = false;
};
