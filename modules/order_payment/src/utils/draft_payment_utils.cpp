#include "order_payment/utils/draft_payment_utils.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QTimer>

#include "data/entities/order/order.h"
#include "data/entities/order/payment_method_dto.h"
#include "draftor/draftor.h"
#include "order_payment/bloc/order_payment_bloc.h"

bool DraftPaymentUtils::hasValidDraft() {
    if (!Draftor::instance().isOpen()) return false;
    return Draftor::instance().checkDraftExists(
        QString::fromLatin1(OrderPaymentBloc::kDraftOwner),
        [](const Draftor::DraftReader& read) {
            const std::optional<Json> text = read(QStringLiteral("order"));
            if (!text || !text->is_string()) return false;
            try {
                const Order order = Order::fromJson(QString::fromStdString(text->get<std::string>()));
                return !order.orderItems.empty() ||
                       !OrderPaymentMethodExt::getPaymentMethods(order).isEmpty();
            } catch (const std::exception&) {
                return false;
            }
        });
}

QCoro::Task<bool> DraftPaymentUtils::checkAndShowDialog(Hooks hooks) {
    // One turn of the event loop, so the home page has finished building.
    QTimer turn;
    turn.setSingleShot(true);
    turn.start(0);
    co_await turn;
    if (!hasValidDraft()) co_return false;
    bool resume = false;
    if (hooks.confirmRestore) resume = co_await hooks.confirmRestore();
    if (!resume) {
        Draftor::instance().clearDraft(QString::fromLatin1(OrderPaymentBloc::kDraftOwner));
        co_return false;
    }
    if (hooks.openCheckout) hooks.openCheckout();
    co_return true;
}
