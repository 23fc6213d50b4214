#include "data/data_config.h"

#include "common/di/service_locator.h"
#include "common/secret_store.h"
#include "data/app_database.h"
#include "data/app_preferences.h"
#include "data/preferences_store.h"
#include "data/service_module.h"
#include "data/sqlite_desktop.h"
#include "setting/setting_sources.h"
#include "shop_branch/shop_branch_sources.h"
// Sign-in data
#include "login/login_sources.h"
#include "catalogue/catalogue_sources.h"
#include "table/table_sources.h"
#include "device/device_sources.h"
#include "printing/printing_sources.h"
#include "fund/fund_sources.h"
// Staff, groups and partners.
#include "staff/staff_sources.h"
// Shift data.
#include "shift/shift_sources.h"
#include "order/order_sources.h"
#include "promotion/promotion_sources.h"
#include "customer/customer_sources.h"
#include "data/commission/commission_repository.h"
#include "data/e_invoice/e_invoice_sources.h"
#include "data/cash_book/transaction_repository.h"
#include "system/system_sources.h"
#include "data/store/store.h"
#include "data/kitchen_print/kitchen_print_error_local.h"

#include <qcoro/qcorotask.h>

#include <vector>

namespace {

std::vector<DataConfig::Registration>& dataRegistrations() {
    static std::vector<DataConfig::Registration> registrations;
    return registrations;
}

std::unique_ptr<DataContext>& dataContextSlot() {
    static std::unique_ptr<DataContext> context;
    return context;
}

}  // namespace

DataContext::DataContext(std::shared_ptr<PreferencesStore> preferencesStore,
                         std::shared_ptr<store::Store> store, std::shared_ptr<SecretStore> secrets)
    : preferencesStore_(std::move(preferencesStore)),
      store_(std::move(store)),
      secrets_(std::move(secrets)) {}

DataContext::~DataContext() = default;

std::shared_ptr<AppPreferences> DataContext::appPreferencesHandle() {
    if (!appPreferences_) {
        appPreferences_ = std::make_shared<AppPreferences>(preferencesStore_, secrets_);
    }
    return appPreferences_;
}

std::shared_ptr<AppDatabase> DataContext::appDatabaseHandle() {
    if (!appDatabase_) appDatabase_ = std::make_shared<AppDatabase>(store_);
    return appDatabase_;
}

AppPreferences& DataContext::appPreferences() {
    return *appPreferencesHandle();
}

AppDatabase& DataContext::appDatabase() {
    return *appDatabaseHandle();
}

void DataConfig::addRegistration(Registration registration) {
    dataRegistrations().push_back(std::move(registration));
}

QCoro::Task<void> DataConfig::init(bool initAdmin, DataPaths paths) {
    initSqliteForDesktop();
    // Preferences first (the file is repaired and backed up on the way), then the store; the
    // rest of the registration waits for both.
    ServiceModule module(paths);
    std::shared_ptr<PreferencesStore> prefs = co_await module.getPrefs();
    std::shared_ptr<store::Store> store = co_await module.getStore();
    auto secrets = std::make_shared<SecretStore>(paths.secretKeyFile());
    dataContextSlot() = std::make_unique<DataContext>(prefs, store, secrets);
    DataContext& context = *dataContextSlot();
    ServiceLocator& locator = ServiceLocator::instance();
    locator.registerSingleton<PreferencesStore>(prefs);
    locator.registerSingleton<store::Store>(store);
    locator.registerLazySingletonIfNot<SecretStore>([secrets] { return secrets; });
    locator.registerLazySingleton<AppPreferences>(
        [&context] { return context.appPreferencesHandle(); });
    locator.registerLazySingleton<SessionPreferences>(
        [&locator]() -> std::shared_ptr<SessionPreferences> {
            return locator.get<AppPreferences>();
        });
    locator.registerLazySingleton<AppDatabase>([&context] { return context.appDatabaseHandle(); });
    registerSettingSources(locator);
    registerShopBranchSources(locator);
    // Sign-in data
    registerLoginSources(locator);
    // Areas and tables.
    registerTableSources(locator);
    registerDeviceSources(locator);
    registerPrintingSources(locator);
    registerFundSources(locator);
    // Staff, groups and partners.
    registerStaffSources(locator);
    // The catalogue.
    registerCatalogueSources(locator);
    // Shift data.
    registerShiftSources(locator);
    // Kitchen-print waiting lines and failure log.
    locator.registerLazySingleton<KitchenPrintErrorLocal>(
        [&locator]() -> std::shared_ptr<KitchenPrintErrorLocal> {
            return std::make_shared<KitchenPrintErrorLocalImpl>(locator.get<AppDatabase>());
        });
    locator.registerLazySingleton<KitchenPrintErrorLogLocal>(
        [&locator]() -> std::shared_ptr<KitchenPrintErrorLogLocal> {
            return std::make_shared<KitchenPrintErrorLogLocalImpl>(locator.get<AppDatabase>());
        });
    // Orders and order statuses.
    registerOrderSources(locator);
    // Promotions and their rule lines.
    registerPromotionSources(locator);
    // Customers, customer groups and partners.
    registerCustomerSources(locator);
    // The system service: sync notices, tickets, reports and the outside-order alerts.
    registerSystemSources(locator);
    // Commission rules and price lists.
    registerCommissionSources(locator);
    // E-invoices and provider links.
    registerEInvoiceSources(locator);
    // Cash-book vouchers, their pictures and the accounting book.
    registerCashBookSources(locator);
    for (const Registration& registration : dataRegistrations()) registration(context);
    if (initAdmin) context.appDatabase().initAdmin();
}

DataContext* DataConfig::context() {
    return dataContextSlot().get();
}

void DataConfig::reset() {
    ServiceLocator& locator = ServiceLocator::instance();
    locator.unregister<PreferencesStore>();
    locator.unregister<store::Store>();
    locator.unregister<SecretStore>();
    locator.unregister<AppPreferences>();
    locator.unregister<SessionPreferences>();
    locator.unregister<AppDatabase>();
    unregisterSettingSources(locator);
    unregisterShopBranchSources(locator);
    // Sign-in data
    unregisterLoginSources(locator);
    // Areas and tables.
    unregisterTableSources(locator);
    unregisterDeviceSources(locator);
    unregisterPrintingSources(locator);
    unregisterFundSources(locator);
    // Staff, groups and partners.
    unregisterStaffSources(locator);
    // The catalogue.
    unregisterCatalogueSources(locator);
    // Shift data.
    unregisterShiftSources(locator);
    // Kitchen-print waiting lines and failure log.
    locator.unregister<KitchenPrintErrorLocal>();
    locator.unregister<KitchenPrintErrorLogLocal>();
    // Orders and order statuses.
    unregisterOrderSources(locator);
    // Promotions and their rule lines.
    unregisterPromotionSources(locator);
    // Customers, customer groups and partners.
    unregisterCustomerSources(locator);
    unregisterSystemSources(locator);
    unregisterCommissionSources(locator);
    unregisterEInvoiceSources(locator);
    unregisterCashBookSources(locator);
    dataContextSlot().reset();
    dataRegistrations().clear();
}
