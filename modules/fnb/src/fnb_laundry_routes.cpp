#include "fnb/fnb_laundry_routes.h"

#include <QCoro/QCoroTask>
#include <QVariant>

#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/theme/app_dimen.h"
#include "common/enums/permission.h"
#include "common/services/log_utils.h"
#include "common/session/permission_ext.h"
#include "common/shift/shift_manager.h"
#include "order_detail/order_detail_page.h"
#include "order_payment/pages/order_payment_page_args.h"
#include "ordering/laundry/laundry_order_list_page.h"
#include "ordering/screens/ordering_page_args.h"
#include "ordering/screens/ordering_routes.h"
#include "printing/printing/printing.h"
#include "resources/s.h"
#include "table_orders/table_orders_utils.h"

namespace {

void laundryOpen(QWidget* context, const char* route, const QVariant& arguments) {
    if (Navigator* navigator = context ? Navigator::maybeOf(context) : nullptr)
        navigator->openNamed(QString::fromLatin1(route), arguments);
}

}  // namespace

LaundryPageActions FnbLaundryRoutes::standardActions() {
    LaundryPageActions actions;
    actions.tablet = AppDimen::current().isTablet();
    actions.canOrder = [] { return ShiftManager::instance().canOrder(); };
    actions.mayPay = [] { return PermissionExt::checkAndNoti(Permission::payInvoice); };
    actions.mayViewOrders = [] { return PermissionExt::checkAndNoti(Permission::viewOrders); };
    actions.openDetail = [](QWidget* context, const Order& order) {
        OrderDetailPageArgs args;
        args.order = order;
        QPointer<QWidget> guard(context);
        args.onCanceled = [guard] {
            if (Navigator* navigator = guard ? Navigator::maybeOf(guard) : nullptr) navigator->pop();
        };
        laundryOpen(context, OrderDetailRoutes::kDetailOrder, QVariant::fromValue(args));
    };
    actions.openPayment = [](QWidget* context, Order order) -> QCoro::Task<void> {
        Navigator* navigator = context ? Navigator::maybeOf(context) : nullptr;
        if (!navigator) co_return;
        OrderPaymentPageArgs args;
        args.order = order.clone();
        co_await navigator->pushNamed(QString::fromLatin1(TableOrdersUtils::kPayment),
                                      QVariant::fromValue(args));
    };
    const bool tablet = actions.tablet;
    actions.openOrdering = [tablet](QWidget* context, const Order& order) {
        if (tablet) {
            OrderingPageTabletArgs args;
            args.order = order;
            args.tableId = order.tableId;
            args.tableName = order.tableName;
            args.isTakeAway = order.type == 1 && order.channelId == 24;
            args.navMode = AppBarNavMode::automatic;
            laundryOpen(context, OrderingRoutes::kTablet, QVariant::fromValue(args));
        } else {
            OrderingOrderDetailArgs args;
            args.order = order;
            args.draftFlg = !order.tableName || order.tableName->isEmpty();
            laundryOpen(context, OrderingRoutes::kOrderDetail, QVariant::fromValue(args));
        }
    };
    actions.newOrder = [tablet](QWidget* context) {
        OrderingPageTabletArgs args;
        args.atCounter = true;
        laundryOpen(context, tablet ? OrderingRoutes::kTablet : TableOrdersUtils::kSelectProduct,
                    QVariant::fromValue(args));
    };
    actions.printLaundryTicket = [](QWidget*, const Order& order) {
        runGuarded(
            [](Order o) -> QCoro::Task<void> {
                ViewUtils::showLoading();
                try {
                    PrintOrderOptions options;
                    options.typePrint = TypePrint::laundryTicket;
                    co_await Printing::i().print(std::move(o), options);
                } catch (...) {
                    LogUtils::error(std::current_exception());
                }
                ViewUtils::closeLoading();
            }(order),
            "LaundryOrderListPage.printLaundryTicket");
    };
    actions.printProvisional = [](QWidget* context, const Order& order) {
        const TableOrdersTapEnvironment env = TableOrdersTapEnvironment::standard(context);
        if (env.printProvisional) env.printProvisional(order);
    };
    actions.askCancel = [](QWidget* context, const Order&, std::function<void(QString, bool)> onCancel) {
        runGuarded(
            [](QPointer<QWidget> guard, std::function<void(QString, bool)> done) -> QCoro::Task<void> {
                ViewUtils::InputDialogArgs args;
                const std::optional<QString> reason =
                    co_await ViewUtils::showInputDialog(guard, S::current().cancelOrder(), args);
                if (!reason || reason->trimmed().isEmpty()) co_return;
                done(reason->trimmed(), false);
            }(QPointer<QWidget>(context), std::move(onCancel)),
            "LaundryOrderListPage.cancel");
    };
    actions.now = [] { return Clock::instance().now(); };
    return actions;
}

std::optional<RouteSpec> FnbLaundryRoutes::generate(const RouteSettings& settings) {
    if (settings.name != QLatin1String(kOrderList)) return std::nullopt;
    return RouteSpec{settings,
                     [](const RouteSettings&) -> QWidget* {
                         return new LaundryOrderListPage(LaundryOrderListEnvironment::standard(),
                                                         standardActions());
                     },
                     false};
}
