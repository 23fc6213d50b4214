#pragma once

#include <QString>

#include <exception>
#include <functional>

#include "initializer/app_state.h"

namespace QCoro {
template <typename T>
class Task;
}

// What the registration state machine does on screen; held weakly, gone with the page.
class RegisterView {
public:
    virtual ~RegisterView() = default;

    virtual bool isMounted() const = 0;
    // Runs the shown step's field checks; true when all pass.
    virtual bool validateForm() = 0;
    virtual void showLoading() = 0;
    virtual void closeLoading() = 0;
    virtual void showToastError(const QString& message) = 0;
    // Logs the failure (with `extra` for telemetry when given) and shows its message.
    virtual void reportError(std::exception_ptr error, const QString& extra = {}) = 0;
    // Asks whether the other shop's `unsentOrders` unsent orders may go; true only on a yes.
    virtual QCoro::Task<bool> confirmShopSwitch(std::int64_t unsentOrders) = 0;
    virtual void openSyncDialog(PairSyncs syncs, std::function<void()> onSuccess) = 0;
};
