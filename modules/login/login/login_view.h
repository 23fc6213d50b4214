#pragma once

#include <QString>

#include <exception>
#include <functional>

#include "initializer/app_state.h"

namespace QCoro {
template <typename T>
class Task;
}

// What the sign-in state machine does on screen. The page implements it for as long as it is
// shown; the state machine holds it weakly and treats a gone view as a closed page.
class LoginView {
public:
    virtual ~LoginView() = default;

    virtual bool isMounted() const = 0;
    virtual void showLoading() = 0;
    virtual void closeLoading() = 0;
    virtual void showToastError(const QString& message) = 0;
    // Logs the failure and shows its message when it is meant to be shown.
    virtual void reportError(std::exception_ptr error) = 0;
    // Asks whether to sign in to another shop although `unsentOrders` orders of the shop whose
    // data this computer holds never reached the server; true only on an explicit yes.
    virtual QCoro::Task<bool> confirmShopSwitch(std::int64_t unsentOrders) = 0;
    // The master-data sync dialog without a close button; `onSuccess` runs once all succeeded.
    virtual void openSyncDialog(PairSyncs syncs, std::function<void()> onSuccess) = 0;
    // "/select_cashier" (connect, with sign-out), then "/home_page" once a cashier was chosen.
    virtual void openSelectCashierThenHome() = 0;
    // "/home_page", removing every route above "/".
    virtual void openHome() = 0;
};
