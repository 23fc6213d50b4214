#pragma once

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

#include "ordering/order/ordering_order_environment.h"
#include "ordering/order/ordering_order_event.h"
#include "ordering/product/ordering_product_bloc.h"

class OrderingOrderBloc;
class OrderingProductBloc;
class OrderingStockCubit;
class OrderProductCounter;
class ProductCounter;
class ProductStockFeed;
class QWidget;
class RoutePushGuard;

// The three state machines of an order screen with the counters they share. The order machine
// counts per line (`OrderProductCounter`); the stock machine reads the same quantities through
// `ProductCounter`, which the wiring keeps equal to it.
struct OrderingMachines {
    std::shared_ptr<ProductCounter> productCounter;
    std::unique_ptr<OrderProductCounter> orderCounter;
    QPointer<OrderingStockCubit> stock;
    QPointer<OrderingProductBloc> products;
    QPointer<OrderingOrderBloc> order;

    OrderingMachines();
    ~OrderingMachines();
    OrderingMachines(OrderingMachines&&) noexcept;
    OrderingMachines& operator=(OrderingMachines&&) noexcept;
    // Closes the machines (a screen closes only the machines it made).
    void close();
};

// What a screen's tap on a product may open: the pages that configure a product before it is
// added. Each completes with the chosen item, or none when the page was dismissed.
struct OrderingTapPages {
    std::function<QCoro::Task<std::optional<PickedProduct>>(Product)> configure;
    std::function<QCoro::Task<std::optional<PickedProduct>>(Product)> serviceItem;
    std::function<QCoro::Task<std::optional<PickedProduct>>(Product)> hourlyPreview;
};

// The order screens' one place that makes their state machines, connects their callbacks and
// runs the operations that touch more than one of them. It keeps no state of its own.
namespace SharedBlocFuncs {

// The order machine's environment from the application's services.
OrderingOrderEnvironment standardOrderEnvironment();
// The live stock the screens read; a feed without records (no stock limits) when the
// application registered none.
std::shared_ptr<ProductStockFeed> standardStockFeed();

OrderingOrderBloc* createOrderBloc(OrderProductCounter* counter, bool onlineFlg = false,
                                   bool pickerMode = false,
                                   std::optional<OrderingOrderEnvironment> environment = {});
// Where a screen's machines reach out; each left empty takes the application's services.
struct MachineSources {
    std::optional<OrderingOrderEnvironment> order;
    std::optional<OrderingProductEnvironment> products;
    std::shared_ptr<ProductStockFeed> stock;
    // A picker's scratch machines: no crash draft is saved, reopened or cleared, so the order
    // screens' drafts stay as they were.
    bool pickerMode = false;
};

// The stock machine, product machine and order machine of one screen, in that order, with the
// counters bridged.
OrderingMachines createMachines(std::optional<std::int64_t> tableId, bool onlineFlg,
                                MachineSources sources = {});

// Sets the saved callback and, unless the stock machine has one, the over-stock handler:
// unsaved lines of the short products go, their badges are cleared, and `onShortage` (the
// screen's notice) hears the report.
void setCallbacksForBlocs(
    OrderingOrderBloc* order, OrderingProductBloc* products, OrderingStockCubit* stock,
    std::function<void()> savedCallback,
    std::function<void(const std::map<std::int64_t, double>& remaining)> onShortage = {});
// The added callback runs `callback` only while the order is in one-product mode.
void setAddedCallback(OrderingOrderBloc* order, std::function<void()> callback);
// A borrowing screen's saved handler in place of the lender's.
void wrapCallbacks(OrderingOrderBloc* order, std::function<void(bool fromPayment)> saved);

struct CallbackBackup {
    std::function<void()> savedCallback;
    std::function<void()> addedCallback;
};
CallbackBackup backupCallbacks(const OrderingOrderBloc* order);
void restoreCallbacks(OrderingOrderBloc* order, const CallbackBackup& backup);

// A tap on a product of the grid: a plain product goes on the order at once (one unit, the badge
// one higher); services, hourly services and products that need setting up go through their
// page first. A product without id is ignored.
QCoro::Task<void> tapProduct(OrderingMachines* machines, Product product, bool isLongPress,
                             OrderingTapPages pages);

// Adds the (product, setup) pairs to the order and their quantities to the badges, each once
// its machine has started; `onFinished` runs when both machines have taken them.
void addItems(OrderingOrderBloc* order, OrderingProductBloc* products,
              std::vector<PickedProduct> items, std::function<void()> onFinished = {});

// Sends a badge change to the grid once it has started (at once when it has).
void adjustBadgesWhenReady(OrderingProductBloc* products, OnAdjustProductQuantity adjust);

// The shop's automatic items (or the items `data` names) repriced by the grid and added through
// `addItems`; nothing, and no `onFinished`, when there are none.
void setDefaultProducts(OrderingOrderBloc* order, OrderingProductBloc* products,
                        std::optional<QString> data = std::nullopt,
                        std::function<void()> onFinished = {});

// An order screen's own callbacks: after a successful save `onSaved`; an over-stock report
// toasts "out of stock"; once a one-product order has its item, `onPay`.
void setScreenCallbacks(const OrderingMachines& machines, std::function<void()> onSaved,
                        std::function<void()> onPay);
// The screens' save: the saved callback follows a successful save.
void saveAndLeave(OrderingOrderBloc* order, std::optional<TypePrint> kind, bool isApprove);
// The screens' reject: only the lines still waiting for confirmation, or the whole order with
// the reason.
void rejectOrder(OrderingOrderBloc* order, const QString& reason, bool printCancelBill,
                 bool pendingOnly);

// After the action bar switched the order's take-away flag: the grid takes the take-away (24)
// or at-the-shop (10) sale channel, else the first channel it has; nothing without channels.
void selectTakeAwayChannel(OrderingProductBloc* products, bool takeAway);

// What the user answered to leaving an order screen.
enum class OrderingLeaveAnswer { leave, keep, stay };
// The order pages' leave question: without unsaved changes `leave` at once; with them "Thoát" /
// "Bạn có muốn giữ lại các thay đổi của đơn không?" answers `keep` ("Giữ lại"), `leave` ("Không")
// or `stay` (dismissed, or the screen went meanwhile). With `releaseCodes` every `leave` first
// releases the promotion codes the edit locked that the saved order does not hold; a screen
// that borrowed the order's machines leaves that to their owner, whose order may still hold
// those codes once it has put its own state back.
QCoro::Task<OrderingLeaveAnswer> askToLeave(QWidget* screen, OrderingOrderBloc* order,
                                            bool releaseCodes = true);

// The pay flow of an order screen: with an open shift and the payInvoice right, the checkout
// opens (once, through `guard`) on the order prepared for payment while the order watch is
// quiet. `onPaid` runs once the checkout paid the order; back without paying reloads the stored
// order (the checkout may have changed it) and resumes the watch. Returns whether it opened.
bool openPayment(QWidget* screen, const OrderingMachines& machines, bool onlineFlg,
                 RoutePushGuard& guard, std::function<void()> onPaid);

}  // namespace SharedBlocFuncs
