#include "printing/pages/print_fail_presenter.h"

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "domain/kitchen_print_error_use_case.h"
#include "domain/order_use_case.h"
#include "printing/printing/printing.h"
#include "resources/s.h"
#include "services/save_order_helper.h"

PrintFailPresenter::Services PrintFailPresenter::Services::standard() {
    Services s;
    s.watchRecentErrorLogs = [](auto onLogs, auto onError) -> std::unique_ptr<QObject> {
        auto log = ServiceLocator::instance().getOrNull<KitchenPrintErrorLogUseCase>();
        if (!log) {
            onError();
            return nullptr;
        }
        try {
            return log->watchRecentErrorLogs(std::move(onLogs));
        } catch (...) {
            LogUtils::error(std::current_exception(), {}, LogOptions{.show = false});
            onError();
            return nullptr;
        }
    };
    s.markAsRead = [](std::int64_t id) {
        if (auto log = ServiceLocator::instance().getOrNull<KitchenPrintErrorLogUseCase>()) log->markAsRead(id);
    };
    s.markAllAsRead = [] {
        if (auto log = ServiceLocator::instance().getOrNull<KitchenPrintErrorLogUseCase>()) log->markAllAsRead();
    };
    s.getKitchenPrintError = [](const QString& orderId) -> std::optional<KitchenPrintError> {
        auto errors = ServiceLocator::instance().getOrNull<KitchenPrintErrorUseCase>();
        return errors ? errors->getKitchenPrintError(orderId) : std::nullopt;
    };
    s.loadOrder = [](const QString& orderId) -> std::optional<Order> {
        auto orders = ServiceLocator::instance().getOrNull<OrderUseCase>();
        return orders ? orders->loadOrder(orderId) : std::nullopt;
    };
    s.printKitchen = [](Order order) -> QCoro::Task<PrintResult> {
        PrintOrderOptions options;
        options.typePrint = TypePrint::kitchen;
        co_return co_await Printing::i().print(std::move(order), options);
    };
    s.saveOrder = [](Order order) {
        auto helper = ServiceLocator::instance().getOrNull<SaveOrderHelper>();
        if (!helper) return;
        [](std::shared_ptr<SaveOrderHelper> h, Order o) -> QCoro::Task<void> {
            try {
                co_await h->saveOrder(std::move(o), OrderProcessingPriority::ui, OrderSource::ui);
            } catch (...) {
                LogUtils::error(std::current_exception(), {}, LogOptions{.show = false});
            }
        }(helper, std::move(order));
    };
    s.now = [] { return Clock::instance().now(); };
    return s;
}

PrintFailPresenter::PrintFailPresenter(PrintFailView& view, Services services)
    : view_(view), services_(std::move(services)) {}

void PrintFailPresenter::start() {
    view_.showLoading();
    watch_ = services_.watchRecentErrorLogs(
        [this](const std::vector<KitchenPrintErrorLog>& logs) {
            if (logs.empty()) {
                view_.showEmpty(S::current().noErrorInPrinting());
            } else {
                view_.showRows(rowsOf(logs, services_.now().date()));
            }
        },
        [this] { view_.showError(S::current().errorHasOccurred()); });
}

void PrintFailPresenter::markAllAsRead() {
    services_.markAllAsRead();
}

QList<PrintFailView::Row> PrintFailPresenter::rowsOf(const std::vector<KitchenPrintErrorLog>& logs,
                                                     const QDate& today) {
    QList<PrintFailView::Row> rows;
    QString last;
    for (const KitchenPrintErrorLog& entry : logs) {
        const QDate day = entry.createdAt.date();
        const QString heading = day == today ? S::current().recent() : day.toString("dd/MM/yyyy");
        if (rows.isEmpty() || heading != last) rows.append({heading, std::nullopt});
        last = heading;
        rows.append({QString(), entry});
    }
    return rows;
}

QString PrintFailPresenter::reprintLabel(int selected) {
    return S::current().printAgain() + " (" + QString::number(selected) + ")";
}

void PrintFailPresenter::openEntry(const KitchenPrintErrorLog& entry) {
    if (!entry.isRead) services_.markAsRead(entry.id);
    const S s = S::current();
    const auto record = services_.getKitchenPrintError(entry.orderId);
    if (!record || record->itemIds.isEmpty()) {
        view_.showMessage(s.detail(), s.kitchenPrintSuccessItems());
        return;
    }
    const auto order = services_.loadOrder(entry.orderId);
    if (!order) {
        view_.showMessage(s.notification(), s.orderNotFound());
        return;
    }
    std::vector<OrderItem> lines;
    for (const OrderItem& item : order->orderItems) {
        if (record->itemIds.contains(item.orderProductLocalId)) lines.push_back(item);
    }
    if (lines.empty()) {
        view_.showMessage(s.detail(), s.kitchenPrintSuccessItems());
        return;
    }
    view_.showReprint(*order, lines);
}

QCoro::Task<PrintResult> PrintFailPresenter::reprint(Order order, QStringList selectedIds) {
    if (selectedIds.isEmpty()) co_return PrintResult{PrintResultType::failedButNoShowToast, {}, {}};
    Order clone = order.clone();
    std::vector<OrderItem> chosen;
    for (const QString& id : selectedIds) {
        for (const OrderItem& item : clone.orderItems) {
            if (item.orderProductLocalId == id) chosen.push_back(item);
        }
    }
    clone.orderItems.set(std::move(chosen));
    const PrintResult result = co_await services_.printKitchen(std::move(clone));
    if (!result.itemPrinted.isEmpty()) {
        const QDateTime now = services_.now();
        order.versionCode += 1;
        order.setSyncFlag(SyncFlag::prepareSync);
        order.updateTime(false, now);
        std::vector<OrderItem> items(order.orderItems.begin(), order.orderItems.end());
        for (OrderItem& item : items) {
            if (!result.itemPrinted.contains(item.orderProductLocalId)) continue;
            item.timesPrinted = item.timesPrinted.value_or(0) + 1;
            item.orderProductVersionCode += 1;
            item.lastUpdateLocal = now.toString("yyyy-MM-dd HH:mm:ss");
        }
        order.orderItems.set(std::move(items));
        services_.saveOrder(std::move(order));
    }
    co_return result;
}
