#include "domain/domain_config.h"

#include <QCoro/QCoroTask>

#include "domain/login_service_impl.h"
#include "data/entities/device/shop_device.h"

#include "common/di/service_locator.h"
#include "data/setting/setting_repository.h"
#include "domain/setting_use_case.h"
#include "data/app_preferences.h"
#include "data/entities/shop/shop_options.h"
#include "data/pref_keys.h"
#include "domain/e_invoice_manager.h"
#include "data/shop_branch/shop_branch_repository.h"
#include "domain/shop_branch_use_case.h"
// Sign-in data
#include "common/session/common_func.h"
#include "data/login/login_repository.h"
#include "domain/login_use_case.h"
// Areas and tables.
#include "data/table/area_repository.h"
#include "data/table/table_repository.h"
#include "domain/area_use_case.h"
#include "domain/table_use_case.h"
#include "domain/sync_change_push.h"
// Devices.
#include "data/device/shop_device_repository.h"
#include "domain/shop_device_use_case.h"
// Print templates.
#include "data/printing/print_template_config_repository.h"
#include "domain/print_template_config_use_case.h"
// Money funds.
#include "data/fund/asset_repository.h"
#include "domain/asset_use_case.h"
// Staff, groups, partners and offline sign-in.
#include "data/app_preferences.h"
// Shop registration and address lists.
#include "domain/location_use_case.h"
#include "domain/register_use_case.h"
#include "data/entities/shop/shop_branch.h"
#include "data/entities/staff/staff.h"
#include "data/entities/user/user.h"
#include "data/staff/staff_collaborator_partner_repository.h"
#include "data/staff/staff_repository.h"
#include "domain/offline_sign_in.h"
#include "domain/staff_collaborator_partner_use_case.h"
#include "domain/staff_use_case.h"
#include "network/rest_api_client.h"
#include "domain/category_use_case.h"
#include "domain/product_use_case.h"
#include "domain/unit_use_case.h"
#include "data/catalogue/catalogue_list_repository.h"
#include "data/catalogue/product_repository.h"
// Shift data.
#include "data/shift/shift_repository.h"
#include "domain/shift_use_case.h"
#include "domain/kitchen_print_error_use_case.h"
#include "data/kitchen_print/kitchen_print_error_local.h"
// Orders, order statuses and order codes.
#include "data/order/order_repository.h"
#include "domain/order_engine/order_code_pool.h"
#include "domain/order_cycle_use_case.h"
#include "domain/order_use_case.h"
#include "data/promotion/promotion_repository.h"
#include "domain/promotion_use_case_impl.h"
#include "data/customer/customer_repository.h"
#include "domain/customer_use_case.h"
#include "data/commission/commission_repository.h"
#include "data/preferences_store.h"
#include "data/promotion/promotion_unlock_guard.h"
#include "data/promotion/promotion_unlock_retry_list.h"
#include "domain/commission_use_case.h"
#include "common/session/user_manager.h"
#include "data/e_invoice/e_invoice_remote.h"
#include "data/e_invoice/integration_remote.h"
#include "data/entities/user/user.h"
#include "domain/e_invoice/integration_use_case.h"
#include "domain/e_invoice/order_e_invoice_use_case.h"
#include "domain/e_invoice/report_use_case.h"
#include "domain/transaction_use_case.h"
// System services.
#include "data/system/system_repository.h"
#include "domain/system_use_case.h"

#include <vector>

namespace {
std::vector<DomainConfig::Registration>& domainRegistrations() {
    static std::vector<DomainConfig::Registration> registrations;
    return registrations;
}
}  // namespace

void DomainConfig::addRegistration(Registration registration) {
    domainRegistrations().push_back(std::move(registration));
}

void DomainConfig::init() {
    ServiceLocator& locator = ServiceLocator::instance();
    // The use cases of the data areas this module holds; a second start-up keeps the first.
    locator.registerLazySingletonIfNot<SettingUseCase>([]() -> std::shared_ptr<SettingUseCase> {
        return std::make_shared<SettingUseCase>(ServiceLocator::instance().get<SettingRepository>());
    });
    // The e-invoice setting of the last sync is in force before the first sync of this run.
    if (const auto preferences = locator.getOrNull<AppPreferences>()) {
        EInvoiceManager::instance().init(*preferences);
    }
    locator.registerLazySingletonIfNot<ShopBranchUseCase>([]() -> std::shared_ptr<ShopBranchUseCase> {
        return std::make_shared<ShopBranchUseCase>(
            ServiceLocator::instance().get<ShopBranchRepository>());
    });
    // Sign-in data: the use case, and at every sign-out the stored user's token is dropped.
    locator.registerLazySingletonIfNot<LoginUseCase>([]() -> std::shared_ptr<LoginUseCase> {
        LoginUseCase::Hooks hooks;
        hooks.orderCodePool = ServiceLocator::instance().getOrNull<OrderCodePool>();
        return std::make_shared<LoginUseCase>(ServiceLocator::instance().get<LoginRepository>(),
                                              std::move(hooks));
    });
    CommonFunc::addLogoutAction(
        [] {
            if (auto login = ServiceLocator::instance().getOrNull<LoginUseCase>()) {
                login->forgetStoredToken();
            }
        },
        QStringLiteral("forgetStoredUserToken"));
    // Areas and tables.
    locator.registerLazySingletonIfNot<AreaUseCase>([]() -> std::shared_ptr<AreaUseCase> {
        return std::make_shared<AreaUseCase>(ServiceLocator::instance().get<AreaRepository>(),
                                             SyncChangePush::signalFor(SyncDataType::area));
    });
    locator.registerLazySingletonIfNot<TableUseCase>([]() -> std::shared_ptr<TableUseCase> {
        return std::make_shared<TableUseCase>(ServiceLocator::instance().get<TableRepository>(),
                                              SyncChangePush::signalFor(SyncDataType::table));
    });
    // Devices: registering or removing one tells the other devices to sync their lists.
    locator.registerLazySingletonIfNot<ShopDeviceUseCase>([]() -> std::shared_ptr<ShopDeviceUseCase> {
        ShopDeviceUseCase::Hooks hooks;
        hooks.changed = SyncChangePush::signalFor(SyncDataType::saleDevice);
        // A device registered for this machine signs in as itself at once.
        hooks.deviceLoginAuthen = [](ShopDevice device) -> QCoro::Task<void> {
            co_await ServiceLocator::instance().get<LoginUseCase>()->deviceLoginAuthen(
                std::move(device));
        };
        return std::make_shared<ShopDeviceUseCase>(
            ServiceLocator::instance().get<ShopDeviceRepository>(), std::move(hooks));
    });
    // What the shared session code asks of the sign-in (the login device, sign-out, the
    // device choice).
    locator.registerLazySingletonIfNot<LoginService>(
        []() -> std::shared_ptr<LoginService> { return std::make_shared<LoginServiceImpl>(); });
    // Print templates: an edit tells no other device.
    locator.registerLazySingletonIfNot<PrintTemplateConfigUseCase>(
        []() -> std::shared_ptr<PrintTemplateConfigUseCase> {
            return std::make_shared<PrintTemplateConfigUseCase>(
                ServiceLocator::instance().get<PrintTemplateConfigRepository>());
        });
    // Money funds: edits change the server only; the caller syncs after.
    locator.registerLazySingletonIfNot<AssetUseCase>([]() -> std::shared_ptr<AssetUseCase> {
        return std::make_shared<AssetUseCase>(ServiceLocator::instance().get<AssetRepository>());
    });
    // Staff, groups, partners and offline sign-in.
    locator.registerLazySingletonIfNot<StaffUseCase>([]() -> std::shared_ptr<StaffUseCase> {
        return std::make_shared<StaffUseCase>(ServiceLocator::instance().get<StaffRepository>(),
                                              [](SyncDataType type) { SyncChangePush::push(type); });
    });
    locator.registerLazySingletonIfNot<StaffCollaboratorPartnerUseCase>(
        []() -> std::shared_ptr<StaffCollaboratorPartnerUseCase> {
            return std::make_shared<StaffCollaboratorPartnerUseCase>(
                ServiceLocator::instance().get<StaffCollaboratorPartnerRepository>());
        });
    locator.registerLazySingletonIfNot<OfflineSignIn>([]() -> std::shared_ptr<OfflineSignIn> {
        OfflineSignIn::Hooks hooks;
        hooks.staffById = [](std::int64_t id) {
            return ServiceLocator::instance().get<StaffRepository>()->local()->loadStaffById(id);
        };
        hooks.branchByShopId = [](std::int64_t shopId) {
            return ServiceLocator::instance().get<ShopBranchUseCase>()->getShopBranchByShopId(shopId);
        };
        hooks.storedUser = [] { return ServiceLocator::instance().get<LoginUseCase>()->getUser(); };
        hooks.preferences = ServiceLocator::instance().get<AppPreferences>();
        hooks.client = []() -> RestApiClient& { return RestApiClient::instance(); };
        return std::make_shared<OfflineSignIn>(std::move(hooks));
    });
    // The catalogue.
    locator.registerLazySingletonIfNot<ProductUseCase>([]() -> std::shared_ptr<ProductUseCase> {
        auto products =
            std::make_shared<ProductUseCase>(ServiceLocator::instance().get<ProductRepository>());
        ProductUseCase::DefaultProductSources sources;
        sources.shopOptions = [] {
            return ServiceLocator::instance().get<SettingUseCase>()->getShopOptionsLocal();
        };
        sources.deviceProducts = []() -> std::optional<QString> {
            const auto preferences = ServiceLocator::instance().getOrNull<AppPreferences>();
            if (!preferences) return std::nullopt;
            return preferences->getString(QString::fromLatin1(PrefKeys::kProductsDeviceOptions));
        };
        products->setDefaultProductSources(std::move(sources));
        return products;
    });
    locator.registerLazySingletonIfNot<UnitUseCase>([]() -> std::shared_ptr<UnitUseCase> {
        return std::make_shared<UnitUseCase>(
            ServiceLocator::instance().get<CatalogueListRepository>());
    });
    locator.registerLazySingletonIfNot<CategoryUseCase>([]() -> std::shared_ptr<CategoryUseCase> {
        return std::make_shared<CategoryUseCase>(
            ServiceLocator::instance().get<CatalogueListRepository>());
    });
    // Shift data.
    locator.registerLazySingletonIfNot<ShiftUseCase>([]() -> std::shared_ptr<ShiftUseCase> {
        return std::make_shared<ShiftUseCase>(ServiceLocator::instance().get<ShiftRepository>());
    });
    // Kitchen-print waiting lines and failure log.
    locator.registerLazySingletonIfNot<KitchenPrintErrorUseCase>(
        []() -> std::shared_ptr<KitchenPrintErrorUseCase> {
            return std::make_shared<KitchenPrintErrorUseCase>(
                ServiceLocator::instance().get<KitchenPrintErrorLocal>());
        });
    locator.registerLazySingletonIfNot<KitchenPrintErrorLogUseCase>(
        []() -> std::shared_ptr<KitchenPrintErrorLogUseCase> {
            return std::make_shared<KitchenPrintErrorLogUseCase>(
                ServiceLocator::instance().get<KitchenPrintErrorLogLocal>());
        });
    // Orders, order statuses and order codes: one pool behind the save, the sign-in, the
    // sign-out and the migration.
    locator.registerLazySingletonIfNot<OrderUseCase>([]() -> std::shared_ptr<OrderUseCase> {
        return std::make_shared<OrderUseCase>(ServiceLocator::instance().get<OrderRepository>());
    });
    // Order cycles live on the server only: the use case holds its repository and remote.
    locator.registerLazySingletonIfNot<OrderCycleUseCase>([]() -> std::shared_ptr<OrderCycleUseCase> {
        return std::make_shared<OrderCycleUseCase>(std::make_shared<OrderCycleRepositoryImpl>(
            std::make_shared<OrderCycleRemoteImpl>()));
    });
    locator.registerLazySingletonIfNot<OrderCodePool>(
        []() -> std::shared_ptr<OrderCodePool> { return std::make_shared<OrderCodePool>(); });
    locator.registerLazySingletonIfNot<OrderCodeSource>([]() -> std::shared_ptr<OrderCodeSource> {
        return ServiceLocator::instance().get<OrderCodePool>();
    });
    locator.registerLazySingletonIfNot<OrderCodeSync>([]() -> std::shared_ptr<OrderCodeSync> {
        return ServiceLocator::instance().get<OrderCodePool>();
    });
    locator.registerLazySingletonIfNot<RegisterUseCase>(
        []() -> std::shared_ptr<RegisterUseCase> { return std::make_shared<RegisterUseCase>(); });
    locator.registerLazySingletonIfNot<LocationUseCase>(
        []() -> std::shared_ptr<LocationUseCase> { return std::make_shared<LocationUseCase>(); });
    // Promotions, promotion codes and vouchers.
    // One guard for the run: every screen's releases of one order's codes go through it.
    locator.registerLazySingletonIfNot<PromotionUnlockGuard>(
        []() -> std::shared_ptr<PromotionUnlockGuard> { return std::make_shared<PromotionUnlockGuard>(); });
    locator.registerLazySingletonIfNot<PromotionUseCase>([]() -> std::shared_ptr<PromotionUseCase> {
        ServiceLocator& services = ServiceLocator::instance();
        return std::make_shared<PromotionUseCaseImpl>(
            services.get<PromotionRepository>(), services.get<PromotionUnlockGuard>(),
            services.isRegistered<PreferencesStore>()
                ? std::make_shared<PromotionUnlockRetryList>(
                      PromotionUnlockRetryList::preferencesStorage(services.get<PreferencesStore>()))
                : nullptr);
    });
    // Customers, customer groups (also the group sync's owner) and partners.
    locator.registerLazySingletonIfNot<CustomerUseCase>([]() -> std::shared_ptr<CustomerUseCase> {
        return std::make_shared<CustomerUseCase>(ServiceLocator::instance().get<CustomerRepository>(),
                                                 standardCatalogueAnnounce());
    });
    locator.registerLazySingletonIfNot<CustomerGroupSync>([]() -> std::shared_ptr<CustomerGroupSync> {
        return ServiceLocator::instance().get<CustomerUseCase>();
    });
    locator.registerLazySingletonIfNot<CustomerAgencyUseCase>(
        []() -> std::shared_ptr<CustomerAgencyUseCase> {
            return std::make_shared<CustomerAgencyUseCase>(
                ServiceLocator::instance().get<CustomerAgencyRepository>());
        });
    // Commission rules, price lists and the staff commission report.
    locator.registerLazySingletonIfNot<CommissionUseCase>([]() -> std::shared_ptr<CommissionUseCase> {
        return std::make_shared<CommissionUseCase>(
            ServiceLocator::instance().get<CommissionRepository>());
    });
    locator.registerLazySingletonIfNot<CommissionDetailsSync>(
        []() -> std::shared_ptr<CommissionDetailsSync> {
            return ServiceLocator::instance().get<CommissionUseCase>();
        });
    // Cash-book vouchers, their pictures and the accounting book.
    locator.registerLazySingletonIfNot<TransactionUseCase>([]() -> std::shared_ptr<TransactionUseCase> {
        return std::make_shared<TransactionUseCase>(ServiceLocator::instance().get<TransactionRepository>());
    });
    locator.registerLazySingletonIfNot<ImageHandleUseCase>([]() -> std::shared_ptr<ImageHandleUseCase> {
        return std::make_shared<ImageHandleUseCase>(ServiceLocator::instance().get<ImageHandleRepository>());
    });
    locator.registerLazySingletonIfNot<AccountingBookUseCase>([]() -> std::shared_ptr<AccountingBookUseCase> {
        return std::make_shared<AccountingBookUseCase>(ServiceLocator::instance().get<AccountingBookRepository>());
    });
    // System services: the sync operation of a changed kind, error cards to the operators'
    // chat and the outside-order alerts, one object behind the three registrations.
    locator.registerLazySingletonIfNot<SystemUseCase>([]() -> std::shared_ptr<SystemUseCase> {
        auto repository = ServiceLocator::instance().get<SystemRepositoryImpl>();
        repository->setPushTokenSource([] { return SyncChangePush::pushToken(); });
        return std::make_shared<SystemUseCase>(std::move(repository));
    });
    locator.registerLazySingletonIfNot<SyncService>([]() -> std::shared_ptr<SyncService> {
        return ServiceLocator::instance().get<SystemUseCase>();
    });
    locator.registerLazySingletonIfNot<ErrorChatLog>([]() -> std::shared_ptr<ErrorChatLog> {
        return ServiceLocator::instance().get<SystemUseCase>();
    });
    // E-invoices: the list and bulk issue, an order's invoice, drafts and previews, and the
    // provider links.
    locator.registerLazySingletonIfNot<ReportUseCase>([]() -> std::shared_ptr<ReportUseCase> {
        return std::make_shared<ReportUseCase>(ServiceLocator::instance().get<EInvoiceRemote>());
    });
    locator.registerLazySingletonIfNot<OrderEInvoiceUseCase>([]() -> std::shared_ptr<OrderEInvoiceUseCase> {
        return std::make_shared<OrderEInvoiceUseCase>(
            ServiceLocator::instance().get<EInvoiceRemote>(), [] {
                const std::shared_ptr<const User> user = UserManager::instance().userAs<User>();
                if (!user) return std::pair<QString, QString>{};
                return std::pair<QString, QString>{user->shopName.value_or(QString()),
                                                   user->shopCode.value_or(QString())};
            });
    });
    locator.registerLazySingletonIfNot<IntegrationUseCase>([]() -> std::shared_ptr<IntegrationUseCase> {
        return std::make_shared<IntegrationUseCase>(ServiceLocator::instance().get<IntegrationRemote>());
    });
    for (const Registration& registration : domainRegistrations()) registration(locator);
}

void DomainConfig::reset() {
    domainRegistrations().clear();
}
