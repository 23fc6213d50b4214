#include "initializer/pair_syncs.h"

#include <QCoro/QCoroTask>

#include <map>

namespace {

constexpr std::array<const char*, kPairSyncSlotCount> kPairSyncOperationNames{
    "OrderSyncService.syncPendingOrders",
    "AssetUseCase.syncAssets",
    "AssetUseCase.syncAssetsGroup",
    "AreaUseCase.syncAreas",
    "TableUseCase.syncTables",
    "OrderUseCase.syncOrderStatus",
    "SettingUseCase.syncSaleChannel",
    "CommissionUseCase.syncCommissionDetails",
    "SettingUseCase.syncEInvoiceSetting",
    "PromotionUseCase.syncPromotions",
    "UnitUseCase.syncUnits",
    "CategoryUseCase.syncCategories",
    "ProductUseCase.syncProducts",
    "SettingUseCase.syncMenus",
    "ProductStockService.syncData",
    "AssistantUseCase.syncProductAssistant",
    "ProductUseCase.syncUpsellProducts",
    "ShiftUseCase.syncRecentlyShifts",
    "ShiftUseCase.syncShiftWorkingHours",
    "StaffUseCase.syncStaffGroup",
    "StaffUseCase.syncStaff",
    "StaffCollaboratorPartnerUseCase.syncStaffCollaboratorPartners",
    "LoginUseCase.syncPermission",
    "SystemUseCase.syncAccountPushOptions",
    "SettingUseCase.syncShopOptions",
    "ShopDeviceUseCase.syncShopDevices",
    "ShopDeviceUseCase.syncDeviceOptions",
    "ShopBranchUseCase.syncAgencySetting",
    "SettingUseCase.syncAccountOptions",
    "ShopBranchUseCase.syncShopBranches",
    "PrintTemplateConfigUseCase.syncPrintTemplateConfig",
    "CustomerUseCase.syncCustomerGroup",
    "SystemUseCase.syncZentilSharedKey",
    "SettingUseCase.syncCurrencyUnits",
};

std::map<PairSyncSlot, PairSyncRegistry::Binder>& pairSyncBinders() {
    static std::map<PairSyncSlot, PairSyncRegistry::Binder> binders;
    return binders;
}

}  // namespace

QString PairSyncRegistry::operationName(PairSyncSlot slot) {
    const int index = int(slot);
    if (index < 0 || index >= kPairSyncSlotCount) return {};
    return QString::fromLatin1(kPairSyncOperationNames[size_t(index)]);
}

bool PairSyncRegistry::registerOperation(PairSyncSlot slot, Binder binder) {
    if (!binder) return false;
    return pairSyncBinders().emplace(slot, std::move(binder)).second;
}

bool PairSyncRegistry::isRegistered(PairSyncSlot slot) {
    return pairSyncBinders().count(slot) != 0;
}

void PairSyncRegistry::reset() {
    pairSyncBinders().clear();
}

PairSyncs initPairSyncs() {
    auto list = std::make_shared<std::vector<SyncOperation>>();
    for (const auto& [slot, binder] : pairSyncBinders()) {
        try {
            SyncOperation operation = binder();
            if (!operation) throw std::logic_error("no operation bound");
            list->push_back(std::move(operation));
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            list->push_back([error]() -> QCoro::Task<void> {
                std::rethrow_exception(error);
                co_return;
            });
        }
    }
    return list;
}
