#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/entities/order/kitchen_print_error.h"

class AppDatabase;
namespace store {
class BoxNotifier;
}

// The kitchen-print queue in the store: one record per order.
class KitchenPrintErrorLocal {
public:
    virtual ~KitchenPrintErrorLocal() = default;
    virtual std::optional<KitchenPrintError> getKitchenPrintError(const QString& orderId) = 0;
    virtual std::int64_t saveKitchenPrintError(KitchenPrintError record) = 0;
    // A non-empty list replaces the order's record; an empty one removes it.
    virtual void updateItemIds(const QString& orderId, const QStringList& itemIds) = 0;
    virtual void removeKitchenPrintError(const QString& orderId) = 0;
};

// The kitchen-print failure log in the store.
class KitchenPrintErrorLogLocal {
public:
    virtual ~KitchenPrintErrorLogLocal() = default;
    virtual std::int64_t saveErrorLog(KitchenPrintErrorLog entry) = 0;
    virtual std::optional<KitchenPrintErrorLog> getErrorLog(std::int64_t id) = 0;
    // Entries made at or after `since`, newest first.
    virtual std::vector<KitchenPrintErrorLog> recentErrorLogs(const QDateTime& since) = 0;
    // Unread entries of any age, newest first.
    virtual std::vector<KitchenPrintErrorLog> unreadErrorLogs() = 0;
    virtual std::int64_t countUnreadErrorLogs() = 0;
    // Emits changed() after every commit that touched the log.
    virtual store::BoxNotifier* changes() = 0;
};

class KitchenPrintErrorLocalImpl : public KitchenPrintErrorLocal {
public:
    explicit KitchenPrintErrorLocalImpl(std::shared_ptr<AppDatabase> database);
    std::optional<KitchenPrintError> getKitchenPrintError(const QString& orderId) override;
    std::int64_t saveKitchenPrintError(KitchenPrintError record) override;
    void updateItemIds(const QString& orderId, const QStringList& itemIds) override;
    void removeKitchenPrintError(const QString& orderId) override;

private:
    std::shared_ptr<AppDatabase> database_;
};

class KitchenPrintErrorLogLocalImpl : public KitchenPrintErrorLogLocal {
public:
    explicit KitchenPrintErrorLogLocalImpl(std::shared_ptr<AppDatabase> database);
    std::int64_t saveErrorLog(KitchenPrintErrorLog entry) override;
    std::optional<KitchenPrintErrorLog> getErrorLog(std::int64_t id) override;
    std::vector<KitchenPrintErrorLog> recentErrorLogs(const QDateTime& since) override;
    std::vector<KitchenPrintErrorLog> unreadErrorLogs() override;
    std::int64_t countUnreadErrorLogs() override;
    store::BoxNotifier* changes() override;

private:
    std::shared_ptr<AppDatabase> database_;
};
