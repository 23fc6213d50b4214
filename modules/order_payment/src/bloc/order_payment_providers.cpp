// Payments that need a process outside the checkout (provider page, card terminal), their
// recovery after a restart, and paying a waiting order with the payment it received online.

#include <QCoro/QCoroTask>
#include <QPointer>

#include "common/utils/number_format_utils.h"
#include "data/entities/order/order_info_ext.h"
#include "order_payment/bloc/order_payment_bloc.h"
#include "resources/s.h"

namespace {

QString orderPaymentTitle(const Order& order) {
    const QString code = order.code.value_or(QString()).isEmpty()
                             ? order.codeLocal.value_or(QString())
                             : *order.code;
    return S::current().payOrder() + QLatin1Char(' ') + code;
}

bool orderPaymentHoldsTransaction(const Order& stored, const QString& transactionId) {
    if (transactionId.isEmpty()) return false;
    for (const PaymentMethodDto& line : OrderPaymentMethodExt::getPaymentMethods(stored)) {
        if (line.ewalletTransactionLocalId == transactionId) return true;
    }
    return false;
}

}  // namespace

void OrderPaymentBloc::restoreAfterFailedPayment(bool replace, double currentPay) {
    std::optional<Order> before = std::move(orderBeforeDistribution_);
    orderBeforeDistribution_.reset();
    if (before) add(OnUpdateOrderInfoAfterDistributon{*before, replace, currentPay});
}

QCoro::Task<void> OrderPaymentBloc::showPaymentProcess(
    E& emitter, bool replace, std::optional<QList<PaymentMethodDto>> newAdded, Asset fund,
    double amountDue, double currentPay) {
    if (!env_.providerPage) co_return;
    const ProviderPageOutcome outcome = co_await env_.providerPage->show(
        state().order(), fund, amountDue, orderPaymentTitle(state().order()), false);
    if (isClosed()) co_return;
    switch (outcome.kind) {
        case ProviderPageOutcome::Kind::success: {
            orderBeforeDistribution_.reset();
            fund.ewalletTransactionLocalId = outcome.transactionId;
            writeAmount(amountDue);
            OrderPaymentState::Changes changes{.rebuildMethods = true};
            if (newAdded) changes.addedMethods = *newAdded;
            changes.currentAsset = Wrapped<Asset>::of(fund);
            emitter(state().copyWith(changes));
            add(OnPayOrder{outcome.qrData, false});
            break;
        }
        case ProviderPageOutcome::Kind::cancel:
            restoreAfterFailedPayment(replace, currentPay);
            break;
        case ProviderPageOutcome::Kind::prepaidCards: {
            if (outcome.prepaidCards.isEmpty()) break;
            QList<PaymentMethodDto> added = newAdded.value_or(QList<PaymentMethodDto>());
            const Json& last = outcome.prepaidCards.back();
            const QString lastScan = QString::fromStdString(last.value("scan_card_id", ""));
            auto cardFund = [&fund](const Json& card, double part) {
                Asset a = fund;
                a.pay = part;
                a.cardId = card.value("id", std::int64_t{0});
                a.customerId = card.value("customer_id", std::int64_t{0});
                a.customerName = QString::fromStdString(card.value("customer_name", ""));
                return a;
            };
            double given = 0;
            for (qsizetype i = 0; i + 1 < outcome.prepaidCards.size(); ++i) {
                const Json& card = outcome.prepaidCards[i];
                const QString scan = QString::fromStdString(card.value("scan_card_id", ""));
                if (scan.compare(lastScan, Qt::CaseInsensitive) == 0) continue;
                const double part =
                    std::min(card.value("card_amount_balance", 0.0), amountDue - given);
                if (auto line = currentPaymentMethod(cardFund(card, part))) added << *line;
                given += part;
            }
            const double part = std::min(last.value("card_amount_balance", 0.0), amountDue - given);
            writeAmount(part);
            OrderPaymentState::Changes changes{.rebuildMethods = true};
            if (newAdded || !added.isEmpty()) changes.addedMethods = added;
            changes.currentAsset = Wrapped<Asset>::of(cardFund(last, part));
            emitter(state().copyWith(changes));
            break;
        }
    }
}

QCoro::Task<void> OrderPaymentBloc::handlePaymentMpos(
    E& emitter, bool replace, std::optional<QList<PaymentMethodDto>> newAdded, Asset fund,
    double amountDue, double currentPay) {
    if (!env_.cardTerminal) co_return;
    QPointer<OrderPaymentBloc> self(this);
    const Order order = state().order();
    const QList<PaymentMethodDto> addedForDraft = newAdded.value_or(state().addedMethods);
    // Everything a restart needs to ask the terminal instead of charging again goes to disk at
    // once, before the card is read: the order (its debounced draft may still wait), the
    // terminal as the current method, the committed lines and the identifier.
    std::function<void(const QString&)> keep = [self, order, fund, addedForDraft,
                                                 amountDue](const QString& identifier) {
        if (!self) return;
        Json lines = Json::array();
        for (const PaymentMethodDto& line : addedForDraft) lines.push_back(line.toJson());
        self->saveDraft(QStringLiteral("order"), order.toJson().toStdString());
        self->saveDraft(QStringLiteral("addedMethods"), lines.dump());
        self->saveDraft(QStringLiteral("currentAsset"), fund.toDraftJson());
        self->saveDraft(QStringLiteral("currentAmount"), amountDue);
        self->saveDraft(QStringLiteral("mposPaymentAmount"), amountDue);
        self->saveDraft(QStringLiteral("mposPaymentIdentifier"), identifier.toStdString());
    };
    CardTerminalOutcome outcome;
    try {
        outcome = co_await env_.cardTerminal->createPayment(order, fund, amountDue, keep);
    } catch (const std::exception& e) {
        outcome.success = false;
        outcome.message = QString::fromUtf8(e.what());
    }
    if (!self || isClosed()) co_return;
    if (!outcome.success) {
        drafts_.clearDraftKey(QStringLiteral("mposPaymentIdentifier"));
        drafts_.clearDraftKey(QStringLiteral("mposPaymentAmount"));
        if (orderBeforeDistribution_) {
            restoreAfterFailedPayment(replace, currentPay);
        } else {
            toastError(outcome.message);
        }
        co_return;
    }
    // The identifier stays on disk until the commit saved the order: money was taken, and a
    // crash before the save must still find it.
    orderBeforeDistribution_.reset();
    if (!mounted()) co_return;
    writeAmount(amountDue);
    fund.ewalletTransactionLocalId = outcome.transactionId;
    OrderPaymentState::Changes changes{.rebuildMethods = true};
    if (newAdded) changes.addedMethods = *newAdded;
    changes.currentAsset = Wrapped<Asset>::of(fund);
    emitter(state().copyWith(changes));
    add(OnPayOrder{});
}

QCoro::Task<void> OrderPaymentBloc::handlePaymentCoreRecovery(E& emitter) {
    try {
        const DraftMixin::DraftMap drafts = providerDrafts();
        const auto it = drafts.find(QStringLiteral("state"));
        if (it == drafts.end() || !it->second.is_object()) co_return;
        const Json& map = it->second;
        if (!map.contains("orderLocalId") || !map["orderLocalId"].is_string()) co_return;
        const QString localId = QString::fromStdString(map["orderLocalId"].get<std::string>());
        if (localId != state().order().localId) {
            clearProviderDrafts();
            co_return;
        }
        const std::int64_t assetId = map.value("assetId", std::int64_t{0});
        std::optional<Asset> fund;
        if (env_.assets) {
            for (const Asset& a : env_.assets()) {
                if (a.assetId == assetId) fund = a;
            }
        }
        if (!fund) {
            toastError(QStringLiteral("Payment method not found for recovery"));
            clearProviderDrafts();
            co_return;
        }
        if (!env_.providerPage || !mounted()) co_return;
        const double amount = map.value("amount", 0.0);
        const ProviderPageOutcome outcome = co_await env_.providerPage->show(
            state().order(), *fund, amount, orderPaymentTitle(state().order()), true);
        if (isClosed()) co_return;
        if (outcome.kind != ProviderPageOutcome::Kind::success) {
            clearProviderDrafts();
            co_return;
        }
        fund->ewalletTransactionLocalId = outcome.transactionId;
        OrderPaymentState next = state().copyWith(
            {.rebuildMethods = true, .currentAsset = Wrapped<Asset>::of(*fund)});
        writeAmount(amount);
        add(OnSetStatePayment{next});
        add(OnPayOrder{outcome.qrData, false});
        Q_UNUSED(emitter);
    } catch (const std::exception& e) {
        if (env_.log) env_.log(QStringLiteral("provider recovery: %1").arg(e.what()));
        toastError(S::current().errorHasOccurred());
    }
}

QCoro::Task<void> OrderPaymentBloc::handleMposPaymentRecovery(QString identifier, E& emitter,
                                                              double amount) {
    try {
        const std::optional<Asset> fund = state().currentAsset;
        if (!env_.cardTerminal || !fund) throw std::runtime_error("no card terminal fund");
        const CardTerminalStatus status =
            co_await env_.cardTerminal->checkPayment(identifier, state().order(), *fund, amount);
        if (isClosed() || !status.paid || !mounted()) co_return;
        // A crash after the save but before the drafts were deleted: the order already holds
        // this payment, and committing again would record it twice.
        if (env_.loadStoredOrder) {
            if (std::optional<Order> stored = env_.loadStoredOrder(state().order().localId);
                stored && orderPaymentHoldsTransaction(*stored, status.transactionId)) {
                drafts_.clearDraft();
                paid_ = true;
                if (onSaved) onSaved(true);
                co_return;
            }
        }
        Asset paidFund = *fund;
        paidFund.ewalletTransactionLocalId = status.transactionId;
        // The terminal fund stays the current method (not also a committed line), so the commit
        // records the payment once and gives no change for it.
        emitter(state().copyWith(
            {.rebuildMethods = true, .currentAsset = Wrapped<Asset>::of(paidFund)}));
        writeAmount(amount);
        add(OnPayOrder{});
    } catch (const std::exception& e) {
        if (env_.log) env_.log(QStringLiteral("card terminal recovery: %1").arg(e.what()));
        toastError(S::current().errorHasOccurred());
    }
}

QCoro::Task<void> OrderPaymentBloc::onPrepareExternalPayment(const OnPrepareExternalPayment& event,
                                                             E& emitter) {
    if (env_.showLoading) env_.showLoading();
    try {
        const ShopOptions options = env_.shopOptions ? env_.shopOptions() : ShopOptions{};
        const PrintOptionDto print = PrintOptionDto::parseJsonToObject(options.printOption);
        const bool kitchen = kitchenOnPayment(event.order, print);
        OrderPaymentState next = state();
        next.isInited = true;
        next.orderState = wrapOrder(event.order);
        next.oldMethods = OrderPaymentMethodExt::getPaymentMethods(event.order);
        next.currentAsset = event.asset;
        takeShopSwitches(next, options, print);
        next.isHouseHoldTax = options.houseHoldTax;
        next.printKitchen = next.printStamp = kitchen;
        next.shouldCompleteOrderAfterPayment = false;
        next.stateVersion = state().stateVersion + 1;
        emitter(next);
        updateRemainAmount(state());
        add(OnPayOrder{});
    } catch (const std::exception& e) {
        if (env_.log) env_.log(QStringLiteral("external payment: %1").arg(e.what()));
    }
    if (env_.closeLoading) env_.closeLoading();
    co_return;
}
