#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "ordering/screens/ordering_page_args.h"
#include "ordering/side_pages/side_page_ui.h"
#include "services/split_order_helper.h"

// What the checking-bill page reaches. `print` answers whether the printer took the job.
struct PrintCheckingBillEnvironment {
    SidePageUi ui;
    std::function<bool()> isPda;
    std::function<QCoro::Task<bool>(Order order)> print;
    // The handheld's reprint request (kind checkingKitchen, the listed lines' ids).
    std::function<QCoro::Task<CashierAnswer>(Order order, std::vector<QString> lineIds)>
        sendToCashier;
    std::function<QCoro::Task<void>()> showNoConnection;
    std::function<void(const QString& line)> logError;

    static PrintCheckingBillEnvironment standard();
};

// Previews the lines the item checking bill covers and prints it with one button.
class PrintCheckingBillPage : public QWidget {
    Q_OBJECT
public:
    explicit PrintCheckingBillPage(PrintCheckingBillPageArgs args,
                                   std::optional<PrintCheckingBillEnvironment> environment = std::nullopt,
                                   QWidget* parent = nullptr);

    // Listed lines that go to a kitchen place, in line order.
    static std::vector<OrderItem> items(const Order& order);
    static bool isKitchenPrintableItem(const OrderItem& line);

    QCoro::Task<void> handlePrintCheckingBill();

private:
    PrintCheckingBillPageArgs args_;
    PrintCheckingBillEnvironment env_;
    bool busy_ = false;
};
