#include "common/clock.h"
#include "common/di/service_locator.h"
#include "common/models/num_config.h"
#include "common/session/user_manager.h"
#include "common/utils/local_ids.h"
#include "data/app_database.h"
#include "data/app_preferences.h"
#include "data/entities/shop/shop_branch.h"
#include "data/entities/staff/staff.h"
#include "data/entities/user/user.h"
#include "data/pref_keys.h"
#include "data/store/model.h"
#include "data/store/statement.h"
#include "data/store/store.h"
#include "domain/order_engine/e_invoice_issue.h"
#include "domain/order_engine/order_money_context.h"
#include "domain/setting_use_case.h"
#include "domain/shop_branch_use_case.h"
#include "domain/staff_use_case.h"
#include "domain/unit_use_case.h"
#include "printing/print_template/tools/create_print_data.h"
#include "printing/print_template/tools/shop_options_cache.h"

std::int64_t storeChangeCounter(store::Store& store, std::uint32_t entityId) {
    store::Statement query(store.handle(),
                           "SELECT counter FROM _store_changes WHERE entity_id = ?");
    query.bindInt64(0, entityId);
    return query.step() ? query.columnInt64(0) : 0;
}

ShopOptionsCache::ShopOptionsCache(Counter counter, Loader loader)
    : counter_(std::move(counter)), loader_(std::move(loader)) {}

std::shared_ptr<const ShopOptionsSnapshot> ShopOptionsCache::current() {
    const std::optional<std::int64_t> key = counter_ ? counter_() : std::nullopt;
    if (snapshot_ && key && key == key_) return snapshot_;
    auto snapshot = std::make_shared<ShopOptionsSnapshot>();
    snapshot->options = loader_ ? loader_() : ShopOptions();
    snapshot->printOption = PrintOptionDto::parseJsonToObject(snapshot->options.printOption);
    snapshot_ = std::move(snapshot);
    key_ = key;
    return snapshot_;
}

ShopOptionsCache& ShopOptionsCache::standard() {
    static ShopOptionsCache cache(
        []() -> std::optional<std::int64_t> {
            auto database = ServiceLocator::instance().getOrNull<AppDatabase>();
            if (!database) return std::nullopt;
            return storeChangeCounter(database->store(), ShopOptions::storeEntity().entityId);
        },
        []() {
            auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>();
            return settings ? settings->getShopOptionsLocal() : ShopOptions();
        });
    return cache;
}

PrintDataEnvironment PrintDataEnvironment::standard() {
    PrintDataEnvironment env;
    env.shopOptions = [] { return ShopOptionsCache::standard().current(); };
    env.shopBranch = [](std::int64_t shopId) -> std::optional<ShopBranch> {
        auto branches = ServiceLocator::instance().getOrNull<ShopBranchUseCase>();
        return branches ? branches->getShopBranchByShopId(shopId) : std::nullopt;
    };
    env.staffBySupplierIds = [](const QList<std::int64_t>& ids) {
        auto staff = ServiceLocator::instance().getOrNull<StaffUseCase>();
        return staff ? staff->loadStaffBySupplierIds(ids) : QList<Staff>();
    };
    env.accountName = [] {
        auto user = UserManager::instance().userAs<SignedInUser>();
        if (!user) return QString();
        return user->user().fullName.value_or(user->user().userName.value_or(QString()));
    };
    env.miniAppOrderUrl = []() -> std::optional<QString> {
        auto user = UserManager::instance().userAs<SignedInUser>();
        return user ? user->user().miniAppOrderUrl : std::nullopt;
    };
    env.now = [] { return Clock::instance().now(); };
    env.newLocalId = [] { return CommonFunc::randomId(); };
    env.moneyContext = [] {
        OrderMoneyContext context;
        context.shopOptions = ShopOptionsCache::standard().current()->options;
        context.numConfig = NumConfig::current();
        context.now = Clock::instance().now();
        context.unitById = [](std::int64_t unitId) -> std::optional<Unit> {
            auto units = ServiceLocator::instance().getOrNull<UnitUseCase>();
            return units ? units->loadUnit(unitId) : std::nullopt;
        };
        return context;
    };
    env.eInvoiceLookupLink = [](const QString& localId) {
        auto preferences = ServiceLocator::instance().getOrNull<AppPreferences>();
        const QString domain =
            preferences ? preferences->getString(QString::fromLatin1(PrefKeys::kApiDomain))
                              .value_or(QString())
                        : QString();
        return OrderUtils::getEInvoiceLookupLink(localId, domain);
    };
    return env;
}
