#include "table_orders/table_orders_utils.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include "common/controls/dialogs/shop_actions.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/theme/app_dimen.h"
#include "common/di/service_locator.h"
#include "common/session/permission_ext.h"
#include "common/shift/shift_manager.h"
#include "common/utils/date_time_utils.h"
#include "common/utils/number_format_utils.h"
#include "common/utils/parse_utils.h"
#include "common/services/log_utils.h"
#include "data/entities/shop/shop_options.h"
#include "domain/order_use_case.h"
#include "domain/setting_use_case.h"
#include "order_payment/pages/order_payment_page_args.h"
#include "ordering/screens/ordering_page_args.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/order/ordering_order_event.h"
#include "ordering/screens/ordering_routes.h"
#include "ordering/utils/shared_bloc_funcs.h"
#include "resources/s.h"
#include "table_orders/table_orders_choice_dialog.h"

std::int64_t TableOrdersUtils::showOrderDate = 0;
std::int64_t TableOrdersUtils::tableNameDisplayBy = 0;

namespace {

bool tableOrdersHasText(const std::optional<QString>& text) {
    return text && !text->trimmed().isEmpty();
}

QString tableOrdersJoin(const QStringList& parts) {
    QStringList present;
    for (const QString& part : parts) {
        if (!part.isEmpty()) present << part;
    }
    return present.join(QStringLiteral(" - "));
}

// The stored copy of the order, or the one in hand when it cannot be read.
Order tableOrdersStored(const TableOrdersTapEnvironment& env, const Order& order) {
    if (env.loadOrder) {
        if (std::optional<Order> stored = env.loadOrder(order.localId)) return *stored;
    }
    return order;
}

OrderingPageTabletArgs tableOrdersNewOrderArgs(std::optional<std::int64_t> tableId,
                                               const QString& name, TableOrdersActionType type,
                                               std::optional<std::int64_t> personNum,
                                               std::optional<QString> productsText) {
    OrderingPageTabletArgs args;
    args.tableId = tableId;
    args.tableName = name;
    args.isTakeAway = type == TableOrdersActionType::takeAway;
    args.personNum = personNum;
    args.productsText = std::move(productsText);
    args.guardLeave = true;
    args.showOmniButton = true;
    return args;
}

void tableOrdersOpenRecord(const TableOrdersTapEnvironment& env, const Order& order,
                           TableOrdersActionType type) {
    // The order record pages look the order up by its local id.
    env.open(QString::fromLatin1(type == TableOrdersActionType::delivery
                                     ? TableOrdersUtils::kDeliveryDetail
                                     : TableOrdersUtils::kDetailOrder),
             QVariant(order.localId));
}

}  // namespace

std::optional<QDateTime> TableOrdersUtils::getDisplayDate(const std::optional<Order>& order) {
    if (!order) return std::nullopt;
    std::optional<QDateTime> date;
    if (showOrderDate == 1) {
        date = DateTimeUtils::tryParse(order->orderDate);
    } else if (showOrderDate == 0) {
        date = DateTimeUtils::tryParse(order->lastUpdateLocal);
    }
    if (date && !date->isValid()) return std::nullopt;
    return date;
}

int TableOrdersUtils::compareOrdersByDate(const Order& a, const Order& b) {
    const std::optional<QDateTime> dateA = getDisplayDate(a);
    const std::optional<QDateTime> dateB = getDisplayDate(b);
    if (!dateA && !dateB) return 0;
    if (!dateA) return 1;
    if (!dateB) return -1;
    const qint64 msA = dateA->toMSecsSinceEpoch();
    const qint64 msB = dateB->toMSecsSinceEpoch();
    return msB < msA ? -1 : (msB > msA ? 1 : 0);
}

void TableOrdersUtils::sortByDisplayDate(std::vector<Order>& orders) {
    // Each date is read once: parsing inside the comparison would cost n log n parses.
    std::vector<std::pair<std::optional<qint64>, std::size_t>> keys;
    keys.reserve(orders.size());
    for (std::size_t i = 0; i < orders.size(); ++i) {
        const std::optional<QDateTime> date = getDisplayDate(orders[i]);
        keys.emplace_back(date ? std::optional<qint64>(date->toMSecsSinceEpoch()) : std::nullopt,
                          i);
    }
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        if (!a.first || !b.first) return a.first.has_value() && !b.first.has_value();
        return *a.first > *b.first;
    });
    std::vector<Order> sorted;
    sorted.reserve(orders.size());
    for (const auto& key : keys) sorted.push_back(std::move(orders[key.second]));
    orders = std::move(sorted);
}

QString TableOrdersUtils::customerNameCode(const Order& order) {
    QString code;
    if (order.billInfo) {
        if (std::optional<Json> info = ParseUtils::getMap(Json(order.billInfo->toStdString()))) {
            if (info->contains("customerCode")) {
                code = ParseUtils::getString((*info)["customerCode"]).value_or(QString());
            }
        }
    }
    return tableOrdersJoin({order.customerName.value_or(QString()), code});
}

QString TableOrdersUtils::getOrderAccountName(const Order& order) {
    if (order.externalAppIdentifyId.value_or(0) > 0) {
        if (order.externalAppIdentifyId == 2 && order.type == 3) return S::current().tableQr();
        return order.channelName.value_or(QString());
    }
    switch (tableNameDisplayBy) {
        case 1:
            return customerNameCode(order);
        case 2:
            return NumberFormatUtils::format(order.grandTotal);
        default:
            return order.orderAccountName.value_or(QString());
    }
}

QString TableOrdersUtils::getDisplayDateString(const Order& order) {
    const std::optional<QDateTime> date = getDisplayDate(order);
    if (!date) return QString();
    if (showOrderDate == 1) return DateTimeUtils::toStringWithFormat(*date, QStringLiteral("dd-MM, HH:mm"));
    if (showOrderDate == 0) return DateTimeUtils::describeDurationFromNow(*date, true, false);
    return QString();
}

QString TableOrdersUtils::orderChoiceRow(const Order& order) {
    const std::optional<QDateTime> date = getDisplayDate(order);
    return tableOrdersJoin(
        {order.orderAccountName.value_or(QString()), order.code.value_or(QString()),
         date ? DateTimeUtils::toStringWithFormat(*date, QStringLiteral("yyyy-MM-dd HH:mm:ss"))
              : QString()});
}

QString TableOrdersUtils::productsTextOf(const Table& table) {
    Json map = Json::object();
    if (table.productDefault) {
        if (std::optional<Json> read = ParseUtils::getMap(Json(table.productDefault->toStdString()))) {
            map = std::move(*read);
        }
    }
    const auto found = map.find("products");
    const Json products = found == map.end() ? Json(nullptr) : *found;
    return QString::fromStdString(products.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QCoro::Task<void> TableOrdersUtils::onTapTableItem(TableOrdersTapEnvironment env,
                                                   TableOrdersTap tap) {
    if (!env.canOrder()) co_return;
    if (tap.orders.size() > 1 && !tap.order) {
        // The dialog closes before the chosen order is opened, so nothing else is popped.
        std::optional<Order> chosen = co_await env.chooseOrder(tap);
        if (!chosen) co_return;
        tap.order = std::move(chosen);
        tap.popOnTap = false;
        tap.orders = {*tap.order};
    }
    if (tap.popOnTap && env.pop) env.pop();

    std::optional<Order> order = tap.order;
    if (!order && !tap.orders.empty()) order = tap.orders.front();

    if (order && order->isPaid()) {
        if (!env.checkPermission(Permission::viewOrders)) co_return;
        tableOrdersOpenRecord(env, tableOrdersStored(env, *order), tap.actionType);
        co_return;
    }

    const ShopOptions options = env.shopOptions();
    std::optional<std::int64_t> guests;
    if (options.requireSelectNumCustomerFirst && !order) {
        const int count = tap.actionType == TableOrdersActionType::normal
                              ? co_await env.selectNumOfCustomer()
                              : 1;
        if (count <= 0) co_return;
        guests = count;
    }

    const std::optional<std::int64_t> tableId =
        tap.table ? tap.table->tableId : std::optional<std::int64_t>();
    if (env.isTablet()) {
        std::optional<Order> stored;
        if (order) {
            if (!env.checkPermission(Permission::viewOrders)) co_return;
            stored = tableOrdersStored(env, *order);
        }
        if (tap.actionType == TableOrdersActionType::delivery) {
            if (stored) {
                tableOrdersOpenRecord(env, *stored, tap.actionType);
            } else {
                env.open(QString::fromLatin1(kNewDelivery), {});
            }
            co_return;
        }
        OrderingPageTabletArgs args = tableOrdersNewOrderArgs(
            tableId, tap.name, tap.actionType, guests,
            stored ? std::nullopt : tap.productsText);
        args.order = std::move(stored);
        env.open(QString::fromLatin1(OrderingRoutes::kTablet), QVariant::fromValue(args));
        co_return;
    }

    if (!order) {
        if (tap.actionType == TableOrdersActionType::delivery) {
            env.open(QString::fromLatin1(kNewDelivery), {});
            co_return;
        }
        env.open(QString::fromLatin1(kSelectProduct),
                 QVariant::fromValue(tableOrdersNewOrderArgs(tableId, tap.name, tap.actionType,
                                                             guests, tap.productsText)));
        co_return;
    }
    if (!env.checkPermission(Permission::viewOrders)) co_return;
    const Order stored = tableOrdersStored(env, *order);
    if (tap.actionType == TableOrdersActionType::delivery) {
        tableOrdersOpenRecord(env, stored, tap.actionType);
        co_return;
    }
    OrderingOrderDetailArgs args;
    args.isTakeAway = !tableOrdersHasText(stored.tableName);
    args.order = stored;
    env.open(QString::fromLatin1(OrderingRoutes::kOrderDetail), QVariant::fromValue(args));
}

void TableOrdersUtils::addNewOrder(const TableOrdersTapEnvironment& env,
                                   const std::vector<Order>& orders,
                                   TableOrdersActionType actionType,
                                   const std::optional<QString>& productsText) {
    if (!env.canOrder()) return;
    const std::optional<std::int64_t> tableId =
        orders.empty() ? std::nullopt : orders.front().tableId;
    const std::optional<QString> tableName =
        orders.empty() ? std::nullopt : orders.front().tableName;
    if (!tableId && !tableName && actionType == TableOrdersActionType::normal) return;
    if (actionType == TableOrdersActionType::delivery) {
        env.open(QString::fromLatin1(kNewDelivery), {});
        return;
    }
    const OrderingPageTabletArgs args = tableOrdersNewOrderArgs(
        tableId, tableName.value_or(QString()), actionType, std::nullopt, productsText);
    env.open(QString::fromLatin1(env.isTablet() ? OrderingRoutes::kTablet : kSelectProduct),
             QVariant::fromValue(args));
}

void TableOrdersUtils::payOrder(const TableOrdersTapEnvironment& env, const Order& order) {
    if (!env.canOrder()) return;
    if (!env.checkPermission(Permission::payInvoice)) return;
    OrderPaymentPageArgs args;
    args.order = order.clone();
    env.open(QString::fromLatin1(kPayment), QVariant::fromValue(args));
}

void TableOrdersUtils::printProvisionalOf(const TableOrdersTapEnvironment& env,
                                          const Order& order) {
    if (!env.checkPermission(Permission::printTemporaryBill)) return;
    if (env.printProvisional) env.printProvisional(order);
}

QCoro::Task<std::optional<Order>> TableOrdersUtils::menuOrder(TableOrdersTapEnvironment env,
                                                             std::vector<Order> orders) {
    if (orders.empty()) co_return std::nullopt;
    if (orders.size() == 1) co_return orders.front();
    if (!env.chooseMenuOrder) co_return std::nullopt;
    co_return co_await env.chooseMenuOrder(orders);
}

TableOrdersTapEnvironment TableOrdersTapEnvironment::standard(QWidget* context) {
    QPointer<QWidget> guard(context);
    TableOrdersTapEnvironment env;
    env.canOrder = [] { return ShiftManager::instance().canOrder(); };
    env.checkPermission = [](Permission p) { return PermissionExt::checkAndNoti(p); };
    env.isTablet = [] { return AppDimen::current().isTablet(); };
    env.shopOptions = [] {
        return ServiceLocator::instance().get<SettingUseCase>()->getShopOptionsLocal();
    };
    env.loadOrder = [](const QString& localId) {
        return ServiceLocator::instance().get<OrderUseCase>()->loadOrder(localId);
    };
    env.selectNumOfCustomer = [guard]() -> QCoro::Task<int> {
        co_return co_await CommonFunc::selectNumOfCustomer(guard.data());
    };
    env.chooseOrder = [guard](const TableOrdersTap& tap) -> QCoro::Task<std::optional<Order>> {
        if (!guard) co_return std::nullopt;
        co_return co_await TableOrdersChoiceDialog::choose(guard.data(), tap.orders);
    };
    env.chooseMenuOrder = [guard](const std::vector<Order>& orders)
        -> QCoro::Task<std::optional<Order>> {
        if (!guard) co_return std::nullopt;
        co_return co_await TableOrdersChoiceDialog::chooseForMenu(guard.data(), orders);
    };
    env.printProvisional = [](const Order& order) {
        OrderingOrderBloc* bloc = SharedBlocFuncs::createOrderBloc(nullptr);
        auto printed = std::make_shared<bool>(false);
        // The machine lives until the bill has gone to printing, then deletes itself.
        QObject::connect(bloc, &BlocBase::stateChanged, bloc, [bloc, printed] {
            if (*printed || !bloc->state().isInited) return;
            *printed = true;
            bloc->add(OnPrintProvisional{});
        });
        QObject::connect(bloc, &BlocBase::processingChanged, bloc, [bloc, printed](bool busy) {
            if (!*printed || busy) return;
            // The print event may still wait in the event queue behind this signal.
            QTimer::singleShot(0, bloc, [bloc] {
                if (!bloc->isProcessing()) bloc->closeAndDeleteLater();
            });
        });
        OnInitOrderingOrder init;
        init.order = order;
        bloc->add(std::move(init));
    };
    env.pop = [guard] {
        if (Navigator* navigator = guard ? Navigator::maybeOf(guard) : nullptr) navigator->pop();
    };
    env.open = [guard](const QString& route, const QVariant& arguments) {
        Navigator* navigator = guard ? Navigator::maybeOf(guard) : nullptr;
        if (navigator) navigator->openNamed(route, arguments);
    };
    return env;
}
