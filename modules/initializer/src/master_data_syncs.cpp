#include "initializer/master_data_syncs.h"

#include "initializer/pair_syncs.h"

#include <QCoro/QCoroTask>

#include "common/di/service_locator.h"
#include "domain/area_use_case.h"
#include "domain/asset_use_case.h"
#include "domain/category_use_case.h"
#include "domain/login_use_case.h"
#include "domain/order_use_case.h"
#include "domain/print_template_config_use_case.h"
#include "domain/product_use_case.h"
#include "domain/promotion_use_case.h"
#include "domain/setting_use_case.h"
#include "domain/shift_use_case.h"
#include "domain/shop_branch_use_case.h"
#include "domain/shop_device_use_case.h"
#include "domain/staff_collaborator_partner_use_case.h"
#include "domain/staff_use_case.h"
#include "domain/system/sync_owners.h"
#include "domain/system_use_case.h"
#include "domain/table_use_case.h"
#include "domain/unit_use_case.h"
#include "services/upload/order_sync_service.h"

namespace {

// The coroutine's own frame holds the use case: the operation that started it may be dropped
// (the dialog closed) while the download is still on its way.
template <typename UseCase, typename Call>
QCoro::Task<void> runMasterDataSync(std::shared_ptr<UseCase> useCase, Call call) {
    co_await call(*useCase);
}

// The operation runs `call` on the use case the container holds when the list is built.
template <typename UseCase, typename Call>
void bindMasterDataSync(PairSyncSlot slot, Call call) {
    PairSyncRegistry::registerOperation(slot, [call]() -> SyncOperation {
        std::shared_ptr<UseCase> useCase = ServiceLocator::instance().get<UseCase>();
        return [useCase, call] { return runMasterDataSync(useCase, call); };
    });
}

}  // namespace

void registerMasterDataSyncs() {
    using S = PairSyncSlot;
    // Orders waiting for upload are handed to the upload driver, which sends them in the
    // background; the dialog does not wait for the server. Only the main window's process runs
    // the driver: elsewhere there is nothing to hand them to.
    PairSyncRegistry::registerOperation(S::syncPendingOrders, []() -> SyncOperation {
        return []() -> QCoro::Task<void> {
            if (auto driver = ServiceLocator::instance().getOrNull<OrderSyncService>()) {
                driver->syncPendingOrders();
            }
            co_return;
        };
    });
    bindMasterDataSync<AssetUseCase>(S::syncAssets, [](AssetUseCase& u) { return u.syncAssets(); });
    bindMasterDataSync<AssetUseCase>(S::syncAssetsGroup,
                                     [](AssetUseCase& u) { return u.syncAssetsGroup(); });
    bindMasterDataSync<AreaUseCase>(S::syncAreas, [](AreaUseCase& u) { return u.syncAreas(); });
    bindMasterDataSync<TableUseCase>(S::syncTables, [](TableUseCase& u) { return u.syncTables(); });
    bindMasterDataSync<OrderUseCase>(S::syncOrderStatus,
                                     [](OrderUseCase& u) { return u.syncOrderStatus(); });
    bindMasterDataSync<SettingUseCase>(S::syncSaleChannel,
                                       [](SettingUseCase& u) { return u.syncSaleChannel(); });
    bindMasterDataSync<SettingUseCase>(S::syncEInvoiceSetting,
                                       [](SettingUseCase& u) { return u.syncEInvoiceSetting(); });
    bindMasterDataSync<PromotionUseCase>(S::syncPromotions,
                                         [](PromotionUseCase& u) { return u.syncPromotions(); });
    bindMasterDataSync<UnitUseCase>(S::syncUnits, [](UnitUseCase& u) { return u.syncUnits(); });
    bindMasterDataSync<CategoryUseCase>(S::syncCategories,
                                        [](CategoryUseCase& u) { return u.syncCategories(); });
    bindMasterDataSync<ProductUseCase>(S::syncProducts,
                                       [](ProductUseCase& u) { return u.syncProducts(); });
    bindMasterDataSync<SettingUseCase>(S::syncMenus, [](SettingUseCase& u) { return u.syncMenus(); });
    bindMasterDataSync<ProductUseCase>(S::syncUpsellProducts,
                                       [](ProductUseCase& u) { return u.syncUpsellProducts(); });
    bindMasterDataSync<ShiftUseCase>(S::syncRecentlyShifts,
                                     [](ShiftUseCase& u) { return u.syncRecentlyShifts(); });
    bindMasterDataSync<ShiftUseCase>(S::syncShiftWorkingHours,
                                     [](ShiftUseCase& u) { return u.syncShiftWorkingHours(); });
    bindMasterDataSync<StaffUseCase>(S::syncStaffGroup,
                                     [](StaffUseCase& u) { return u.syncStaffGroup(); });
    bindMasterDataSync<StaffUseCase>(S::syncStaff, [](StaffUseCase& u) { return u.syncStaff(); });
    bindMasterDataSync<StaffCollaboratorPartnerUseCase>(
        S::syncStaffCollaboratorPartners,
        [](StaffCollaboratorPartnerUseCase& u) { return u.syncStaffCollaboratorPartners(); });
    bindMasterDataSync<LoginUseCase>(S::syncPermission,
                                     [](LoginUseCase& u) { return u.syncPermission(); });
    bindMasterDataSync<SettingUseCase>(S::syncShopOptions,
                                       [](SettingUseCase& u) { return u.syncShopOptions(); });
    bindMasterDataSync<ShopDeviceUseCase>(S::syncShopDevices,
                                          [](ShopDeviceUseCase& u) { return u.syncShopDevices(); });
    bindMasterDataSync<ShopDeviceUseCase>(S::syncDeviceOptions,
                                          [](ShopDeviceUseCase& u) { return u.syncDeviceOptions(); });
    bindMasterDataSync<ShopBranchUseCase>(S::syncAgencySetting,
                                          [](ShopBranchUseCase& u) { return u.syncAgencySetting(); });
    bindMasterDataSync<SettingUseCase>(S::syncAccountOptions,
                                       [](SettingUseCase& u) { return u.syncAccountOptions(); });
    bindMasterDataSync<ShopBranchUseCase>(S::syncShopBranches,
                                          [](ShopBranchUseCase& u) -> QCoro::Task<void> {
                                              co_await u.syncShopBranches();
                                          });
    bindMasterDataSync<PrintTemplateConfigUseCase>(
        S::syncPrintTemplateConfig,
        [](PrintTemplateConfigUseCase& u) { return u.syncPrintTemplateConfig(); });
    bindMasterDataSync<SystemUseCase>(S::syncZentilSharedKey,
                                      [](SystemUseCase& u) { return u.syncZentilSharedKey(); });
    bindMasterDataSync<SettingUseCase>(S::syncCurrencyUnits,
                                       [](SettingUseCase& u) { return u.syncCurrencyUnits(); });
    bindMasterDataSync<CustomerGroupSync>(S::syncCustomerGroup,
                                          [](CustomerGroupSync& u) { return u.syncCustomerGroup(); });
    bindMasterDataSync<CommissionDetailsSync>(
        S::syncCommissionDetails, [](CommissionDetailsSync& u) { return u.syncCommissionDetails(); });
}
