#include "data/app_database.h"

#include "data_log.h"

#include "common/session/common_func.h"

#include <qcoro/qcorotask.h>

AppDatabase::AppDatabase(std::shared_ptr<store::Store> store, CashierCheck isCashier)
    : store_(std::move(store)), isCashier_(std::move(isCashier)) {
    if (!isCashier_) isCashier_ = [] { return CommonFunc::isCashier(); };
}

QCoro::Task<void> AppDatabase::migrateIfNeeded() {
    try {
        // A cashier and any other device alike have nothing to migrate today; the question is
        // asked so that a future migration has its answer here.
        (void)isCashier_();
    } catch (const std::exception& e) {
        dataWarn(QStringLiteral("AppDatabase - Error migrating orders: ") +
                 QString::fromUtf8(e.what()));
    }
    co_return;
}
