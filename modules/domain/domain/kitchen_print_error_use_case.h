#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/entities/order/kitchen_print_error.h"

class KitchenPrintErrorLocal;
class KitchenPrintErrorLogLocal;

// The lines of each order still waiting for the kitchen printer. The print queue reports every
// kitchen job's failed and printed lines here; the print-failures page shows what is waiting.
class KitchenPrintErrorUseCase {
public:
    explicit KitchenPrintErrorUseCase(std::shared_ptr<KitchenPrintErrorLocal> local);

    // The failed ids join the order's waiting list (each once, first failure's place kept); an
    // order without a list gets the ids as given.
    void handlePrintFailure(const QString& orderId, const QStringList& failedItemIds);
    // The printed ids leave the waiting list; an emptied list is removed.
    void handlePrintSuccess(const QString& orderId, const QStringList& printedItemIds);
    std::optional<KitchenPrintError> getKitchenPrintError(const QString& orderId);
    std::int64_t saveKitchenPrintError(const KitchenPrintError& record);
    void updateItemIds(const QString& orderId, const QStringList& itemIds);
    void removeKitchenPrintError(const QString& orderId);

private:
    std::shared_ptr<KitchenPrintErrorLocal> local_;
};

// The log of failed kitchen print jobs that the staff read. The watches deliver through the
// callbacks until the returned guard is destroyed.
class KitchenPrintErrorLogUseCase {
public:
    explicit KitchenPrintErrorLogUseCase(std::shared_ptr<KitchenPrintErrorLogLocal> local);

    // "<count> món in bếp không thành công.", unread, made now.
    std::int64_t createKitchenPrintError(const QString& staff, int failedCount,
                                         const QString& orderCode, const QString& orderId);
    std::int64_t saveErrorLog(const KitchenPrintErrorLog& entry);
    // The entries of the last two days (cut-off fixed when the watch starts), newest first: at
    // once and after every change of the log.
    std::unique_ptr<QObject> watchRecentErrorLogs(
        std::function<void(const std::vector<KitchenPrintErrorLog>&)> onLogs);
    // The number of unread entries: at once, so an app bar shows it from the start, and after
    // every change of the log.
    std::unique_ptr<QObject> countUnreadErrorLogs(std::function<void(std::int64_t)> onCount);
    void markAsRead(std::int64_t id);
    void markAllAsRead();

private:
    std::shared_ptr<KitchenPrintErrorLogLocal> local_;
};
