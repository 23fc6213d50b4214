#pragma once

#include "common/json.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace QCoro {
template <typename T>
class Task;
}
namespace store {
class Store;
}
class AppPreferences;

// Moves what older versions kept in the preferences to where it lives now, once per device:
// the order-code counter with its codes to reuse into the order-code pool, and the older
// customer-display settings into "dualDisplaySetting".
class AppMigration {
public:
    static constexpr int64_t kCurrentVersion = 1;

    // The order-code pool's two operations the migration needs. They are called inside a store
    // transaction: the pool's writes to the same store join it.
    class OrderCodePoolAccess {
    public:
        virtual ~OrderCodePoolAccess() = default;
        // Stores the code as the pool's last code, 0 when negative.
        virtual void setCurrentOrderCode(int64_t code) = 0;
        // Appends the code to the pool's codes to reuse.
        virtual void returnCode(const QString& code) = 0;
    };
    // The older display settings (a JSON object, empty when unreadable) in today's local form.
    using DualDisplayFromLegacy = std::function<Json(const Json& legacy)>;

    AppMigration(AppPreferences& preferences, store::Store& store, OrderCodePoolAccess& pool,
                 DualDisplayFromLegacy dualDisplayFromLegacy);

    // Fails only when the order-code step fails; the version then stays and the step runs
    // again at the next start.
    QCoro::Task<void> runMigrations();

    QCoro::Task<void> migration001OrderCodePool();
    // Never fails.
    QCoro::Task<void> migration001DualDisplaySettingLegacyToLocal();

private:
    AppPreferences& preferences_;
    store::Store& store_;
    OrderCodePoolAccess& pool_;
    DualDisplayFromLegacy dualDisplayFromLegacy_;
};
