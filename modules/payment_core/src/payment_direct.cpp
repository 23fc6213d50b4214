#include "payment_core/payment_direct.h"

#include <QCoro/QCoroTask>

#include "payment_core/prepaid_card_request.h"
#include "resources/s.h"

namespace {

QString paymentDirectCode(const Json& card) {
    return card.is_object() ? QString::fromStdString(card.value("scan_card_id", std::string())) : QString();
}

}  // namespace

QCoro::Task<CardPaymentResult> PaymentDirect::handleCardPayment(PaymentDirectEnvironment env, Order order,
                                                                QString code, double amount) {
    auto loading = [&env](bool on) {
        if (on && env.showLoading) env.showLoading();
        if (!on && env.closeLoading) env.closeLoading();
    };
    auto fail = [&](const QString& text, bool notify) {
        loading(false);
        if (!text.isEmpty() && env.showToastError) env.showToastError(text);
        return CardPaymentResult{std::nullopt, notify};
    };
    PrepaidCardRequestIds& ids = env.ids ? *env.ids : PrepaidCardRequestIds::instance();
    loading(true);
    try {
        if (!env.hasPrepaidFund || !env.hasPrepaidFund()) co_return fail(S::current().noPrepaidCardFund(), true);
        std::optional<Json> found;
        if (env.loadCustomerCards) found = co_await env.loadCustomerCards(code);
        if (!found || !found->is_object()) co_return fail(S::current().cannotFindPrepaidCard(), true);
        QList<Json> usable;
        for (const Json& card : found->value("prepaid_cards", Json::array())) {
            if (card.is_object() && card.value("card_type", Json(0)) == Json(1) && !paymentDirectCode(card).isEmpty()) {
                usable << card;
            }
        }
        if (usable.isEmpty()) co_return fail(S::current().canotFindTopupCard(), true);
        const Json department = found->value("department_id", Json(nullptr));
        const bool isDepartment = department.is_number_integer() && department.get<std::int64_t>() != 0;
        std::optional<Json> chosen;
        if (usable.size() == 1) {
            chosen = usable.front();
        } else if (isDepartment) {
            for (const Json& card : usable) {
                if (paymentDirectCode(card).compare(code, Qt::CaseInsensitive) == 0) chosen = card;
            }
            if (!chosen) co_return fail(QString(), false);
        } else {
            loading(false);
            if (env.pickCard) chosen = co_await env.pickCard(usable);
            if (!chosen) co_return fail(QString(), false);
            loading(true);
        }
        const QString cardCode = paymentDirectCode(*chosen);
        const QString requestId = ids.idFor(order.localId, cardCode, amount);
        const Json body = PrepaidCardRequest::body(
            {&order, cardCode, amount, requestId, env.shopId ? env.shopId() : 0,
             isDepartment ? std::optional<std::int64_t>(department.get<std::int64_t>()) : std::nullopt});
        const QString signature = PrepaidCardRequest::signature(body, env.signingKey ? env.signingKey() : QString());
        const Json answer = co_await env.send(body, signature);
        // Answered: a later attempt of this payment is a new request.
        ids.answered(order.localId, cardCode, amount);
        loading(false);
        if (answer.value("code", Json(-1)) != Json(0)) {
            co_return fail(QString::fromStdString(answer.value("message", std::string())), true);
        }
        co_return CardPaymentResult{answer, true};
    } catch (const std::exception& e) {
        // No answer: the request id stays, so a retry is recognised as the same charge.
        if (env.log) env.log(QStringLiteral("prepaid card payment: %1").arg(e.what()));
        loading(false);
        co_return CardPaymentResult{std::nullopt, true};
    }
}
