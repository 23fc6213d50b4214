#pragma once

namespace QCoro {
template <typename T>
class Task;
}

// What the splash page restores of the signed-in shop's local state, from the subsystems that own
// it (shop options, branches, e-invoice setting, orders). They register their implementation in
// the ServiceLocator under this type; without one there is nothing stored to restore.
class SplashShopData {
public:
    virtual ~SplashShopData() = default;

    // The number format from the stored shop options.
    virtual void applyNumberFormat() = 0;
    virtual bool hasLocalBranches() = 0;
    virtual QCoro::Task<void> syncShopBranches() = 0;
    virtual void loadEInvoiceSetting() = 0;
    // The shop option "typeNavigatorBar" (no visible effect on this platform).
    virtual void applySystemBars() = 0;
    // Starts removing uploaded, paid orders of the completed status older than 5 days.
    virtual void startDeletingOldSyncedOrders() = 0;
};
