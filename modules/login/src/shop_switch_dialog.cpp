#include "login/shop_switch_dialog.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include "common/controls/dialogs/view_utils.h"
#include "resources/s.h"

QCoro::Task<bool> ShopSwitchDialog::confirm(QWidget* context, std::int64_t unsentOrders) {
    if (!context) co_return false;
    const S texts = S::current();
    ViewUtils::ConfirmDialogArgs args;
    args.title = texts.shopSwitchTitle();
    args.message = texts.shopSwitchUnsentOrders(unsentOrders);
    args.canDismiss = false;
    const std::optional<bool> answer = co_await ViewUtils::showConfirmDialog(context, args);
    co_return answer.value_or(false);
}
