#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/enums/permission.h"
#include "ordering/utils/route_push_guard.h"

struct Order;
class OrderingOrderBloc;

namespace QCoro {
template <typename T>
class Task;
}

// The more-actions menu's entries, in the order the menu lists them.
enum class MoreMenuAction {
    cancelOrder,
    moveTable,
    mergeTable,
    splitOrder,
    printProvisional,
    printCheckingBill,
    returnItem,
    printKitchen,
    saveOnly,
    printTicket,
};

// What an entry's tap needs to know about the order and the user.
struct MoreMenuFacts {
    std::optional<std::int64_t> status;
    bool isPaid = false;
    bool hasChanges = false;
    std::function<bool(Permission)> granted;
    // The shop lets a manager's one-time code stand in for a missing kitchen reprint right.
    bool kitchenCodeEnabled = false;
};

// Why a tap stops before the sheet closes, or that it may go on (`none`). A kitchen reprint
// without the right but with codes enabled goes on and asks for the code after the sheet closes.
struct MoreMenuGate {
    enum class Block { none, permission, unsavedChanges, notAuthorised };
    Block block = Block::none;
    std::optional<Permission> permission;
    bool needsCode = false;
};

// The menu's decisions, apart from the widgets so that every entry's checks are tested alone.
namespace OrderingMoreMenuRules {
std::vector<MoreMenuAction> shown(const std::vector<MoreMenuAction>& actions, bool isCounterOrder);
// The checks run in the order the user meets them: the edit right, unsaved changes, the entry's
// own right.
MoreMenuGate gate(MoreMenuAction action, const MoreMenuFacts& facts);
QString text(MoreMenuAction action);
std::vector<MoreMenuAction> all();
}  // namespace OrderingMoreMenuRules

// The more-actions sheet of the order screens: one entry per shown action and a red "Đóng".
// Each entry checks its rights on the open order and then closes the sheet before it raises the
// order machine's event or opens the page that does the work. The follow-up pages open by route
// name through one push guard, so a second tap while one is open does nothing.
class OrderingMoreMenu : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kSelectTableRoute = "/sales/ordering/select_table";
    static constexpr const char* kSplitOrderRoute = "/sales/ordering/split_order";
    static constexpr const char* kCheckingBillRoute = "/sales/ordering/print_checking_bill";
    static constexpr const char* kReturnItemsRoute = "/sales/ordering/return_order_items";
    static constexpr const char* kPrintKitchenRoute = "/sales/ordering/print_kitchen_items";

    struct Settings {
        int width = 360;
        std::function<void()> onSaveOnly;
        std::function<void()> onCompleted;
        bool isCounterOrder = false;
        std::vector<MoreMenuAction> actions = OrderingMoreMenuRules::all();
        // Shared with the owner so that pages opened from an earlier sheet still count.
        RoutePushGuard pages;
        // The application's when empty (tests replace them).
        std::function<bool(Permission)> granted;
        std::function<void(const QString&)> showToastError;
        std::function<void(Order)> printTicket;
    };

    OrderingMoreMenu(QWidget* screen, OrderingOrderBloc* order, Settings settings,
                     QWidget* parent = nullptr);

    // Shows the sheet on the screen's navigator.
    static void open(QWidget* screen, OrderingOrderBloc* order, Settings settings);

    // The entry button of `action`, null when it is not shown.
    QWidget* entry(MoreMenuAction action) const;
    // What a tap on `action` does; public for the sheet's owner and tests.
    void tap(MoreMenuAction action);

signals:
    void closeRequested();

private:
    MoreMenuFacts facts() const;
    // Runs after the sheet closed (and may be gone): everything it needs is copied in.
    static QCoro::Task<void> perform(QPointer<QWidget> screen, QPointer<OrderingOrderBloc> order,
                                     Settings settings, MoreMenuAction action, bool needsCode);

    QPointer<QWidget> screen_;
    QPointer<OrderingOrderBloc> order_;
    Settings settings_;
    std::vector<std::pair<MoreMenuAction, QWidget*>> entries_;
};
