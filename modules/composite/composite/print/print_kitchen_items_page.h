#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/entities/order/order.h"

namespace QCoro {
template <typename T>
class Task;
}
class CButton;
class KitchenPrintSelection;
class QVBoxLayout;

// What the print queue reported for one kitchen print.
struct KitchenPrintOutcome {
    bool success = false;
    QStringList printedIds;
};

// The counter computer's answer to a handheld's reprint request.
struct KitchenReprintAnswer {
    enum class Kind { success, failure, timeout };
    Kind kind = Kind::failure;
    std::optional<QString> message;
    std::optional<Order> order;
};

struct PrintKitchenItemsPageArgs {
    Order order;
    std::function<void()> onPrinted;
    std::function<void()> onOrderChanged;
    std::function<void(const Order&)> onOrderSaved;
};

// What the page needs of the services after it (print queue, order saving, device link). The
// application fills them; tests replace them.
struct PrintKitchenItemsPorts {
    // The reprint right, or a one-time approval passed for it. Asked again at every tap: the
    // page may have been opened by someone else, or the right withdrawn meanwhile.
    std::function<bool()> mayReprint;
    std::function<bool()> isPda;
    // The reprint entry of the order's action log.
    std::function<void(const Order& order, const std::vector<OrderItem>& lines)> logReprint;
    // Counter computer: prints the copy holding exactly the selected lines.
    std::function<QCoro::Task<KitchenPrintOutcome>(Order copy)> printKitchen;
    // Counter computer, once every printable line is printed: the online-order automation and
    // the completion question; true when they changed the copy.
    std::function<QCoro::Task<bool>(Order& copy, KitchenPrintOutcome outcome)> afterAllPrinted;
    // Saves the copy; the stored order, or none when the save kept none. Throws on failure with
    // the text to show.
    std::function<QCoro::Task<std::optional<Order>>(Order copy)> saveOrder;
    // Handheld: asks the counter computer to print (it picks the kitchen template).
    std::function<QCoro::Task<KitchenReprintAnswer>(Order order, QStringList lineIds)>
        askCashierToPrint;
    // Handheld: stores an order the counter computer sent back.
    std::function<void(const Order& order)> storeOrder;
};

// Lets a user send chosen lines of a saved order (again) to the kitchen printers. One tap on
// "In bếp" prints once: the button is held from the moment of the tap until the print and the
// save are over, so a second tap meanwhile does nothing.
class PrintKitchenItemsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kRouteName = "/sales/ordering/print_kitchen_items";

    PrintKitchenItemsPage(PrintKitchenItemsPageArgs args, PrintKitchenItemsPorts ports,
                          QWidget* parent = nullptr);
    ~PrintKitchenItemsPage() override;

    const KitchenPrintSelection& selection() const { return *selection_; }
    CButton* printButton() const { return printButton_; }
    bool isBusy() const { return busy_; }

    void toggleItemSelection(int index);
    void selectAll();
    void deselectAll();
    // The footer button's action; returns at once while a print runs.
    void tapPrint();
    QCoro::Task<void> handlePrintKitchen();

private:
    void rebuild();
    void closePage();
    QCoro::Task<void> printOnCounter(std::vector<OrderItem> selected);
    QCoro::Task<void> printFromHandheld(std::vector<OrderItem> selected);

    PrintKitchenItemsPageArgs args_;
    PrintKitchenItemsPorts ports_;
    std::unique_ptr<KitchenPrintSelection> selection_;
    QVBoxLayout* listLayout_ = nullptr;
    CButton* printButton_ = nullptr;
    bool busy_ = false;
};
