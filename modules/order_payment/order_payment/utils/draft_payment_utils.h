#pragma once

#include <functional>

namespace QCoro {
template <typename T>
class Task;
}

// At start-up, offers to go back to a checkout that a quit or a crash interrupted.
class DraftPaymentUtils {
public:
    struct Hooks {
        // The "Khôi phục đơn nháp" confirmation: true for "Tiếp tục", false for "Không".
        std::function<QCoro::Task<bool>()> confirmRestore;
        // Opens the checkout in reopen mode.
        std::function<void()> openCheckout;
    };

    // Whether the drafts box holds a checkout worth offering: an order with a line or a payment.
    static bool hasValidDraft();
    // True when a valid draft existed and the user took it back; "Không" deletes the drafts.
    static QCoro::Task<bool> checkAndShowDialog(Hooks hooks);
};
