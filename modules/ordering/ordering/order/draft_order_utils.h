#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace QCoro {
template <typename T>
class Task;
}

// The offer, at the home page's start, to reopen the order screen's crash draft.
class DraftOrderUtils {
public:
    struct Offer {
        // A non-empty access token.
        std::function<bool()> signedIn;
        // Who is signed in now: a draft is offered only to the account and shop that made it.
        std::optional<std::int64_t> shopId;
        std::int64_t accountId = 0;
        // "Khôi phục đơn nháp" / "Bạn có một đơn nháp chưa hoàn thành. …" / "Không" / "Tiếp tục"
        // (not dismissable by a tap outside); true for "Tiếp tục".
        std::function<QCoro::Task<bool>()> confirm;
        // Opens the order screen that restores the draft.
        std::function<void()> openOrderScreen;
    };

    // Whether the drafts box holds an order draft with at least one line made by this account in
    // this shop.
    static bool hasRestorableDraft(std::optional<std::int64_t> shopId, std::int64_t accountId);
    // True unless the user declined the offer; false without a draft or sign-in. A draft that
    // belongs to someone else is deleted unseen.
    static QCoro::Task<bool> checkAndShowDialog(Offer offer);
    // Deletes the drafts of the order and the product screens.
    static void clearDraft();
    // The confirmation as the home page shows it.
    static QCoro::Task<bool> showRestoreDialog();
};
