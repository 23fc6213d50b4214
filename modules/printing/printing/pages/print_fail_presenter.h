#pragma once

#include <QDate>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/entities/order/kitchen_print_error.h"
#include "data/entities/order/order.h"
#include "printing/printing/print_result.h"

namespace QCoro {
template <typename T>
class Task;
}

// What the print-failures page shows; the page's widgets implement it.
class PrintFailView {
public:
    // One row of the list: a date heading ("Gần đây" or dd/MM/yyyy) or an entry.
    struct Row {
        QString heading;
        std::optional<KitchenPrintErrorLog> entry;
    };
    virtual ~PrintFailView() = default;
    virtual void showLoading() = 0;
    virtual void showError(const QString& message) = 0;
    virtual void showEmpty(const QString& message) = 0;
    virtual void showRows(const QList<Row>& rows) = 0;
    virtual void showMessage(const QString& title, const QString& message) = 0;
    // The reprint dialog over the order's still-failed lines.
    virtual void showReprint(const Order& order, const std::vector<OrderItem>& lines) = 0;
};

// The decisions of the print-failures page: the recent kitchen-print failures under date
// headings, the failed lines of a tapped entry, and the reprint of a selection.
class PrintFailPresenter {
public:
    struct Services {
        // Delivers the entries of the last 48 hours, newest first, at once and on every change,
        // until the returned guard dies; an error is reported through onError.
        std::function<std::unique_ptr<QObject>(std::function<void(const std::vector<KitchenPrintErrorLog>&)>,
                                               std::function<void()> onError)>
            watchRecentErrorLogs;
        std::function<void(std::int64_t)> markAsRead;
        std::function<void()> markAllAsRead;
        std::function<std::optional<KitchenPrintError>(const QString& orderId)> getKitchenPrintError;
        std::function<std::optional<Order>(const QString& orderId)> loadOrder;
        // Prints the order's lines as a kitchen job through the queue.
        std::function<QCoro::Task<PrintResult>(Order)> printKitchen;
        // Saves the order at the user-interface priority; not awaited.
        std::function<void(Order)> saveOrder;
        std::function<QDateTime()> now;

        static Services standard();
    };

    PrintFailPresenter(PrintFailView& view, Services services);

    void start();
    void markAllAsRead();
    // A tapped entry: marks it read and shows its failed lines (or why there are none).
    void openEntry(const KitchenPrintErrorLog& entry);
    // Prints the selected lines again; on any printed line, the order records the print.
    QCoro::Task<PrintResult> reprint(Order order, QStringList selectedIds);

    // The rows of the list: a heading before each run of entries of the same day.
    static QList<PrintFailView::Row> rowsOf(const std::vector<KitchenPrintErrorLog>& logs, const QDate& today);
    // "In lại (n)".
    static QString reprintLabel(int selected);

private:
    PrintFailView& view_;
    Services services_;
    std::unique_ptr<QObject> watch_;
};
