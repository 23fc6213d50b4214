#pragma once

#include "data/store/box.h"

#include <functional>
#include <memory>

namespace QCoro {
template <typename T>
class Task;
}

// The holder of the application's opened object store. Local sources reach their boxes through
// it.
class AppDatabase {
public:
    // Whether this device is the shop's cashier device (by default CommonFunc::isCashier).
    using CashierCheck = std::function<bool()>;

    explicit AppDatabase(std::shared_ptr<store::Store> store, CashierCheck isCashier = {});

    store::Store& store() const { return *store_; }
    const std::shared_ptr<store::Store>& storeHandle() const { return store_; }

    template <store::StoreEntity T>
    store::Box<T>& box() {
        return store_->box<T>();
    }

    // The store has no admin view (it would show every stored object, unauthenticated, on a
    // port): nothing to start, nothing logged.
    void initAdmin() {}

    // The store's own migration hook; nothing to migrate on any device. Never fails.
    QCoro::Task<void> migrateIfNeeded();

    void setCashierCheck(CashierCheck check) { isCashier_ = std::move(check); }

private:
    std::shared_ptr<store::Store> store_;
    CashierCheck isCashier_;
};
