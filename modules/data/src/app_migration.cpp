#include "data/app_migration.h"

#include "common/utils/parse_utils.h"
#include "data/app_preferences.h"
#include "data/pref_keys.h"
#include "data/store/store.h"

#include "data_log.h"

#include <qcoro/qcorotask.h>

namespace {
// Kept in the store, in the same transaction as the pool's changes: which legacy counter and
// codes have already gone into the pool. A crash before the legacy keys are removed then cannot
// hand the same codes out twice.
constexpr char kMigrationOrderCodeMarker[] = "migration001.orderCodePool";
}  // namespace

AppMigration::AppMigration(AppPreferences& preferences, store::Store& store,
                           OrderCodePoolAccess& pool, DualDisplayFromLegacy dualDisplayFromLegacy)
    : preferences_(preferences),
      store_(store),
      pool_(pool),
      dualDisplayFromLegacy_(std::move(dualDisplayFromLegacy)) {}

QCoro::Task<void> AppMigration::runMigrations() {
    const int64_t version = preferences_.getInt(PrefKeys::kMigration_version).value_or(0);
    if (version < kCurrentVersion) {
        // Both steps run; a failure of the order-code step then fails the run, so the version
        // stays and the step is tried again at the next start.
        std::exception_ptr orderCodeFailure;
        try {
            co_await migration001OrderCodePool();
        } catch (...) {
            orderCodeFailure = std::current_exception();
        }
        co_await migration001DualDisplaySettingLegacyToLocal();
        if (orderCodeFailure) std::rethrow_exception(orderCodeFailure);
    }
    co_await preferences_.setInt(PrefKeys::kMigration_version, kCurrentVersion);
}

QCoro::Task<void> AppMigration::migration001OrderCodePool() {
    const std::optional<int64_t> legacy =
        preferences_.getInt(PrefKeys::kKey_Count_Order_Code_Local);
    if (!legacy) co_return;
    const std::optional<QStringList> codes =
        preferences_.getStringList(PrefKeys::kFailed_codes_queue_key);
    const QString applied = QString::number(*legacy) + QLatin1Char('|') +
                            codes.value_or(QStringList()).join(QLatin1Char(','));
    store_.runInTransaction([&] {
        if (store_.metaValue(kMigrationOrderCodeMarker) == applied) return;
        pool_.setCurrentOrderCode(*legacy - 1);
        if (codes) {
            for (const QString& code : *codes) pool_.returnCode(code);
        }
        store_.setMetaValue(kMigrationOrderCodeMarker, applied);
    });
    co_await preferences_.remove(PrefKeys::kKey_Count_Order_Code_Local);
    co_await preferences_.remove(PrefKeys::kFailed_codes_queue_key);
}

QCoro::Task<void> AppMigration::migration001DualDisplaySettingLegacyToLocal() {
    const std::optional<QString> legacy =
        preferences_.getString(PrefKeys::kKey_Dual_Screen_Setting);
    if (!legacy || legacy->isEmpty()) co_return;
    try {
        const Json map = ParseUtils::getMap(Json(legacy->toStdString())).value_or(Json::object());
        const Json local = dualDisplayFromLegacy_ ? dualDisplayFromLegacy_(map) : Json::object();
        if (!co_await preferences_.setHashMap(PrefKeys::kDualDisplaySetting, local)) co_return;
        co_await preferences_.remove(PrefKeys::kKey_Dual_Screen_Setting);
    } catch (const std::exception& e) {
        dataWarn(QStringLiteral("Moving the older customer-display settings failed: ") +
                 QString::fromUtf8(e.what()));
    }
}
