#include "sales_core/order_scan/order_scan_cubit.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QRegularExpression>

#include <set>

#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/app_info.h"
#include "common/services/log_utils.h"
#include "data/app_preferences.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/order_status.h"
#include "data/pref_keys.h"
#include "domain/order_use_case.h"
#include "printing/printing/printing.h"
#include "resources/s.h"

namespace {

constexpr std::int64_t kOrderScanPaid = 2;
constexpr std::int64_t kOrderScanConfirmed = 3;
constexpr std::int64_t kOrderScanSyncWaiting = 1;

const QString kOrderScanOwnPrefix = QStringLiteral("zentil");
const QString kOrderScanZaloPrefix = QStringLiteral("zalo");

// Orders being served by some screen of this process. Taken and released on the UI thread, so a
// check and a claim never interleave with another scan's.
std::set<QString>& orderScanServing() {
    static std::set<QString> serving;
    return serving;
}

// Releases a claim however the scan ends.
class OrderScanClaim {
public:
    explicit OrderScanClaim(QString id) : id_(std::move(id)) { orderScanServing().insert(id_); }
    ~OrderScanClaim() { orderScanServing().erase(id_); }
    OrderScanClaim(const OrderScanClaim&) = delete;
    OrderScanClaim& operator=(const OrderScanClaim&) = delete;

private:
    QString id_;
};

QString orderScanTimeText(const QDateTime& now) {
    return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<QDate> orderScanDate(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    QDateTime parsed = QDateTime::fromString(text->trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!parsed.isValid()) parsed = QDateTime::fromString(text->trimmed(), Qt::ISODate);
    if (!parsed.isValid()) return std::nullopt;
    return parsed.date();
}

void orderScanError(const OrderScanEnvironment& env, const QString& text) {
    if (env.showToastError) env.showToastError(text);
}

bool orderScanUsed(const Order& order) {
    return (order.printDate && !order.printDate->isEmpty()) || order.numberOfBillsPrinted > 0;
}

}  // namespace

OrderScanEnvironment OrderScanEnvironment::standard() {
    OrderScanEnvironment env;
    auto& locator = ServiceLocator::instance();
    auto orders = locator.getOrNull<OrderUseCase>();
    auto preferences = locator.getOrNull<AppPreferences>();
    auto info = locator.getOrNull<AppInfo>();
    auto saver = locator.getOrNull<SaveOrderHelper>();
    env.loadOrder = [orders](const QString& id) { return orders ? orders->loadOrder(id) : std::nullopt; };
    env.loadOrderByExternalId = [orders](const QString& id) {
        return orders ? orders->loadOrderbyExternalOrderId(id) : std::nullopt;
    };
    env.getExternalOrderDetail = [orders](QString code) -> QCoro::Task<std::optional<Order>> {
        if (!orders) co_return std::nullopt;
        co_return co_await orders->getExternalOrderDetail(std::move(code));
    };
    env.printOption = [preferences]() -> std::optional<std::int64_t> {
        return preferences ? preferences->getInt(QString::fromLatin1(PrefKeys::kKioskConfigPrintWhenScan))
                           : std::nullopt;
    };
    env.print = [](Order order, TypePrint kind) -> QCoro::Task<OrderScanPrintOutcome> {
        PrintOrderOptions options;
        options.typePrint = kind;
        const PrintResult result = co_await Printing::i().print(std::move(order), options);
        OrderScanPrintOutcome outcome;
        outcome.success = result.isSuccess();
        for (const QString& id : result.itemPrinted) outcome.itemPrinted.push_back(id);
        co_return outcome;
    };
    env.completedStatusId = [orders]() -> std::optional<std::int64_t> {
        const auto status = orders ? orders->loadCompletedOrderStatus() : std::nullopt;
        return status ? status->statusId : std::nullopt;
    };
    env.deviceId = [info] { return info ? info->deviceId.value_or(QString()) : QString(); };
    env.now = [] { return Clock::instance().now(); };
    if (saver) {
        env.saveOrder = [saver](Order order) {
            SaveOrderHelper::Options options;
            options.handleLoading = false;
            return saver->saveOrder(std::move(order), OrderProcessingPriority::ui, OrderSource::ui,
                                    options);
        };
    }
    env.showToastError = [](const QString& text) { ViewUtils::showToastError(text); };
    env.showToastSuccess = [](const QString& text) { ViewUtils::showToastSuccess(text); };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.logError = [](const QString& line) {
        LogOptions options;
        options.show = false;
        options.pushSentry = true;
        LogUtils::error(line, {}, options);
    };
    return env;
}

OrderScanCubit::OrderScanCubit(std::optional<OrderScanEnvironment> env, QObject* parent)
    : QObject(parent), env_(env ? std::move(*env) : OrderScanEnvironment::standard()) {}

bool OrderScanCubit::isOrderCode(const QString& code) {
    return code.startsWith(kOrderScanOwnPrefix) || code.startsWith(kOrderScanZaloPrefix);
}

std::optional<QString> OrderScanCubit::localLookupId(const QString& code) {
    // Order ids are letters, digits, '-' and '_'; anything else (a query, a path, control
    // characters from a keyboard-like scanner) is no order code and reaches no lookup.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (code.isEmpty() || code.size() > kMaxCodeLength || !allowed.match(code).hasMatch())
        return std::nullopt;
    if (code.startsWith(kOrderScanOwnPrefix)) {
        QString id = code;
        id.remove(QStringLiteral("zentil-"));
        return id;
    }
    if (code.contains(QLatin1Char('-'))) return code.split(QLatin1Char('-')).value(1);
    return code;
}

std::optional<OrderScanCubit::Refusal> OrderScanCubit::check(const Order& order, bool zaloCode,
                                                             const QString& deviceId,
                                                             const QDate& today) {
    if (orderScanUsed(order)) return Refusal::used;
    if (const auto date = orderScanDate(order.orderDate); date && *date != today) return Refusal::expired;
    if (OrderInfoExt::isCancelOrRejected(order)) return Refusal::cancelled;
    if (order.paymentStatus != kOrderScanPaid && order.paymentStatus != kOrderScanConfirmed)
        return Refusal::unpaid;
    if (!zaloCode) return std::nullopt;
    const bool checkedIn = order.checkinTime && !order.checkinTime->isEmpty();
    if (!checkedIn || order.updateConfirmResult != 0 || order.deviceId.value_or(QString()) == deviceId)
        return std::nullopt;
    return Refusal::used;
}

QString OrderScanCubit::refusalText(Refusal refusal) {
    const S s = S::current();
    switch (refusal) {
    case Refusal::used: return s.orderUsed();
    case Refusal::expired: return s.orderExpired();
    case Refusal::cancelled: return s.orderCanceled();
    case Refusal::unpaid: return s.orderNotNotPaid();
    }
    return {};
}

Order OrderScanCubit::complete(Order order, std::optional<std::int64_t> completedStatusId,
                               const std::vector<QString>& printedIds, OptionPrintWhenScan option,
                               const QDateTime& now) {
    const QString time = orderScanTimeText(now);
    const std::set<QString> printed(printedIds.begin(), printedIds.end());
    const bool changeStatus = completedStatusId && order.status != completedStatusId;
    if (changeStatus) order.status = completedStatusId;
    std::vector<OrderItem> lines = order.orderItems.items();
    for (OrderItem& line : lines) {
        bool changed = false;
        const auto status = line.status.value_or(0);
        if (changeStatus && status != 2 && status != 5 && status != 8 && line.status != completedStatusId) {
            line.status = completedStatusId;
            changed = true;
        }
        if (printed.count(line.orderProductLocalId) > 0) {
            line.timesPrinted = line.timesPrinted.value_or(0) + 1;
            changed = true;
        }
        if (changed) {
            line.orderProductVersionCode += 1;
            line.lastUpdate = time;
            line.lastUpdateLocal = time;
        }
    }
    order.orderItems.set(std::move(lines));
    order.printDate = time;
    if (option == OptionPrintWhenScan::printBill) {
        order.timesPrinted += 1;
        order.numberOfBillsPrinted += 1;
    }
    order.synFlag = kOrderScanSyncWaiting;
    order.versionCode += 1;
    order.updateTime(false, now);
    return order;
}

void OrderScanCubit::setState(OrderScanState state) {
    if (state_ == state) return;
    state_ = state;
    emit stateChanged(state_);
}

QCoro::Task<void> OrderScanCubit::handleScanResult(QString code) {
    if (!isOrderCode(code)) co_return;
    if (state_ == OrderScanState::loading) {
        if (env_.showToastError) env_.showToastError(S::current().orderIsBeingProcessed());
        co_return;
    }
    setState(OrderScanState::loading);
    if (env_.showLoading) env_.showLoading();
    const OrderScanEnvironment env = env_;
    QPointer<OrderScanCubit> self(this);
    try {
        co_await serve(env, std::move(code));
    } catch (const std::exception& error) {
        if (env.logError) env.logError(QStringLiteral("OrderScanCubit.handleScanResult: ") + QString::fromUtf8(error.what()));
    }
    if (env.closeLoading) env.closeLoading();
    if (self) self->setState(OrderScanState::idle);
}

QCoro::Task<OrderScanPrintOutcome> OrderScanCubit::printFor(OrderScanEnvironment env, Order order,
                                                            OptionPrintWhenScan option) {
    OrderScanPrintOutcome outcome;
    if (option == OptionPrintWhenScan::noPrint) {
        outcome.success = true;
        co_return outcome;
    }
    if (!env.print) co_return outcome;
    switch (option) {
    case OptionPrintWhenScan::printBill: co_return co_await env.print(order, TypePrint::payment);
    case OptionPrintWhenScan::printFoodTicket: co_return co_await env.print(order, TypePrint::foodTicket);
    case OptionPrintWhenScan::printKitchen: co_return co_await env.print(order, TypePrint::kitchen);
    case OptionPrintWhenScan::printBillAndKitchen: {
        OrderScanPrintOutcome bill = co_await env.print(order, TypePrint::payment);
        const OrderScanPrintOutcome kitchen = co_await env.print(order, TypePrint::kitchen);
        bill.itemPrinted = kitchen.itemPrinted;
        co_return bill;
    }
    case OptionPrintWhenScan::noPrint: break;
    }
    co_return outcome;
}

QCoro::Task<void> OrderScanCubit::serve(OrderScanEnvironment env, QString code) {
    const bool zalo = code.startsWith(kOrderScanZaloPrefix);
    const std::optional<QString> localId = localLookupId(code);
    if (!localId) {
        orderScanError(env, S::current().orderNotFound());
        co_return;
    }
    std::optional<Order> order;
    if (!localId->isEmpty()) {
        if (zalo) {
            if (env.loadOrderByExternalId) order = env.loadOrderByExternalId(*localId);
        } else if (env.loadOrder) {
            order = env.loadOrder(*localId);
        }
    }
    if (!order && env.getExternalOrderDetail) order = co_await env.getExternalOrderDetail(code);
    if (!order) {
        orderScanError(env, S::current().orderNotFound());
        co_return;
    }
    // Another screen of this device is serving the same order right now.
    if (orderScanServing().count(order->localId) > 0) {
        orderScanError(env, S::current().orderIsBeingProcessed());
        co_return;
    }
    OrderScanClaim claim(order->localId);
    const QDateTime now = env.now ? env.now() : Clock::instance().now();
    const QString deviceId = env.deviceId ? env.deviceId() : QString();
    if (const auto refusal = check(*order, zalo, deviceId, now.date())) {
        orderScanError(env, refusalText(*refusal));
        co_return;
    }
    const OptionPrintWhenScan option =
        OptionPrintWhenScanExt::fromPreference(env.printOption ? env.printOption() : std::nullopt);
    const OrderScanPrintOutcome printed = co_await printFor(env, *order, option);
    if (!printed.success) co_return;
    // The stored copy may have been served while this scan printed (a sync, another device's
    // answer): the order is read again and refused when it has been used meanwhile.
    if (env.loadOrder) {
        if (const std::optional<Order> stored = env.loadOrder(order->localId); stored && orderScanUsed(*stored)) {
            orderScanError(env, refusalText(Refusal::used));
            co_return;
        }
    }
    const std::optional<std::int64_t> completed = env.completedStatusId ? env.completedStatusId() : std::nullopt;
    Order served = complete(*order, completed, printed.itemPrinted, option, now);
    SaveOrderResult saved;
    if (env.saveOrder) saved = co_await env.saveOrder(std::move(served));
    // Success only once the order is stored as served: otherwise the same code would pass again.
    if (!saved.isSuccess) {
        orderScanError(env, saved.errorDetails.value_or(S::current().errorHasOccurred()));
        co_return;
    }
    if (env.showToastSuccess) env.showToastSuccess(S::current().orderScanSuccess());
}
