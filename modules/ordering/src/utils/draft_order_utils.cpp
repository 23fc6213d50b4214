#include "ordering/order/draft_order_utils.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QTimer>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/root_navigator_actions.h"
#include "common/services/log_utils.h"
#include "data/entities/order/order.h"
#include "draftor/draftor.h"
#include "resources/s.h"

namespace {
const QString kDraftOrderType = QStringLiteral("OrderingOrderBloc");
const QString kDraftProductType = QStringLiteral("OrderingProductBloc");
}  // namespace

bool DraftOrderUtils::hasRestorableDraft(std::optional<std::int64_t> shopId,
                                         std::int64_t accountId) {
    Draftor& draftor = Draftor::instance();
    if (!draftor.isOpen()) return false;
    return draftor.checkDraftExists(kDraftOrderType, [&](const Draftor::DraftReader& read) {
        const std::optional<Json> owner = read(QStringLiteral("owner"));
        if (!owner || !owner->is_object()) return false;
        const Json shop = owner->value("shop_id", Json(nullptr));
        const Json account = owner->value("account_id", Json(nullptr));
        const std::optional<std::int64_t> draftShop =
            shop.is_number_integer() ? std::optional<std::int64_t>(shop.get<std::int64_t>())
                                     : std::nullopt;
        if (draftShop != shopId || !account.is_number_integer() ||
            account.get<std::int64_t>() != accountId)
            return false;
        const std::optional<Json> order = read(QStringLiteral("order"));
        if (!order || !order->is_string()) return false;
        try {
            return !Order::fromJson(QString::fromStdString(order->get<std::string>()))
                        .orderItems.empty();
        } catch (...) {
            return false;
        }
    });
}

QCoro::Task<bool> DraftOrderUtils::checkAndShowDialog(Offer offer) {
    {
        // Let the home page come up before the dialog does.
        QTimer yield;
        yield.setSingleShot(true);
        yield.start(0);
        co_await yield;
    }
    if (!offer.signedIn || !offer.signedIn()) co_return false;
    bool restorable = false;
    try {
        restorable = hasRestorableDraft(offer.shopId, offer.accountId);
        if (!restorable && Draftor::instance().isOpen() &&
            Draftor::instance().checkDraftExists(kDraftOrderType))
            clearDraft();  // someone else's, or nothing worth showing
    } catch (...) {
        LogOptions options;
        options.show = false;
        LogUtils::error(std::current_exception(), {}, options);
        co_return false;
    }
    if (!restorable) co_return false;
    const bool resume = offer.confirm ? co_await offer.confirm() : false;
    if (!resume) {
        clearDraft();
        co_return false;
    }
    if (offer.openOrderScreen) offer.openOrderScreen();
    co_return true;
}

void DraftOrderUtils::clearDraft() {
    Draftor& draftor = Draftor::instance();
    if (!draftor.isOpen()) return;
    draftor.clearDraft(kDraftOrderType);
    draftor.clearDraft(kDraftProductType);
}

QCoro::Task<bool> DraftOrderUtils::showRestoreDialog() {
    QWidget* context = CommonFunc::rootNavigatorWidget();
    if (!context) co_return false;
    ViewUtils::ConfirmDialogArgs args;
    args.title = S::current().restoreDraft();
    args.message = S::current().confirmRestoreDraft();
    args.noText = S::current().no();
    args.yesText = S::current().resume();
    args.canDismiss = false;
    const std::optional<bool> answer = co_await ViewUtils::showConfirmDialog(context, args);
    co_return answer.value_or(false);
}
