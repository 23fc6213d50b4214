#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "initializer/app_state.h"

// The places of the master-data sync list. The order is the order in which the sync dialog
// starts them (100 ms apart); each subsystem fills its own place when it lands.
enum class PairSyncSlot {
    syncPendingOrders,
    syncAssets,
    syncAssetsGroup,
    syncAreas,
    syncTables,
    syncOrderStatus,
    syncSaleChannel,
    syncCommissionDetails,
    syncEInvoiceSetting,
    syncPromotions,
    syncUnits,
    syncCategories,
    syncProducts,
    syncMenus,
    syncProductStock,
    syncProductAssistant,
    syncUpsellProducts,
    syncRecentlyShifts,
    syncShiftWorkingHours,
    syncStaffGroup,
    syncStaff,
    syncStaffCollaboratorPartners,
    syncPermission,
    syncAccountPushOptions,
    syncShopOptions,
    syncShopDevices,
    syncDeviceOptions,
    syncAgencySetting,
    syncAccountOptions,
    syncShopBranches,
    syncPrintTemplateConfig,
    syncCustomerGroup,
    syncZentilSharedKey,
    syncCurrencyUnits,
};

inline constexpr int kPairSyncSlotCount = 34;

// The registrations of the sync list's places. A registration is a binder: called when the list
// is built, it takes its use case from the ServiceLocator and gives the operation.
class PairSyncRegistry {
public:
    using Binder = std::function<SyncOperation()>;

    // "OrderSyncService.syncPendingOrders", "AssetUseCase.syncAssets", ...
    static QString operationName(PairSyncSlot slot);
    // Fills a place; false (and nothing changes) when it is already filled.
    static bool registerOperation(PairSyncSlot slot, Binder binder);
    static bool isRegistered(PairSyncSlot slot);
    // Forgets every registration (tests).
    static void reset();
};

// The sync list: one operation per filled place, in place order. A binder that fails (its use
// case is not in the container) gives an operation that fails with that error, so the sync
// dialog shows the failure instead of passing over missing data.
PairSyncs initPairSyncs();
