#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "data/entities/order/order.h"
#include "network/models/prepaid_card_issuance_status.h"

// What one upload of an order came to, for the upload driver: `isSuccess` counts it as done,
// `isHandled` ends this order's upload schedule, `order` is the server's copy to store.
struct SyncOrderResult {
    bool isSuccess = false;
    bool isHandled = true;
    std::optional<Order> order;
    bool isOldVersion = false;
    std::optional<QString> message;
    PrepaidCardIssuanceStatus prepaidCardIssuanceStatus = PrepaidCardIssuanceStatus::unknown;
};

// A notice an upload outcome shows over the current screen. The screen renders it as a dialog
// titled `title`; each button closes it after its action.
struct SyncNotice {
    enum class Action {
        close,         // closes the notice only
        openDetail,    // opens the order detail page on `order`, the notice stays
        openCheckout,  // opens the checkout on `order` when the user may take payments
    };
    struct Button {
        QString text;
        Action action = Action::close;
        bool operator==(const Button&) const = default;
    };
    QString title;
    QString text;
    std::vector<Button> buttons;
    bool dismissible = false;  // closes on a tap outside it
    std::optional<Order> order;
};

// What an upload outcome does outside the order store. Each is optional: a missing `notify`
// means no screen is mounted (the notice is skipped, everything else still happens).
struct SyncOrderEffects {
    std::function<void(SyncNotice)> notify;
    // Asks the upload driver to upload the order again after `delay`.
    std::function<void(const QString& localId, std::chrono::seconds delay)> scheduleSync;
    // One more upload given up (the driver's total error count).
    std::function<void()> countGivenUpUpload;
    // Signs this device out without calling the server.
    std::function<void()> signOut;
};
