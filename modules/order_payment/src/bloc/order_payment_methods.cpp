// Choosing and dropping payment methods, and the payment line of the current method.

#include <QCoro/QCoroTask>

#include <algorithm>

#include "common/utils/local_ids.h"
#include "common/utils/number_format_utils.h"
#include "domain/order_engine/order_logging_service.h"
#include "order_payment/bloc/order_payment_bloc.h"
#include "resources/s.h"

namespace {

Json orderPaymentLinesJson(const QList<PaymentMethodDto>& lines) {
    Json list = Json::array();
    for (const PaymentMethodDto& line : lines) list.push_back(line.toJson());
    return list;
}

bool orderPaymentIsDebt(const Asset& asset) {
    return asset.kind() == AssetType::debt || asset.type.value_or(0) == 10;
}

}  // namespace

std::optional<PaymentMethodDto> OrderPaymentBloc::currentPaymentMethod(
    const std::optional<Asset>& newAsset) const {
    const std::optional<Asset> fund = newAsset ? newAsset : state().currentAsset;
    if (!fund) return std::nullopt;
    const OrderPaymentState& s = state();
    double amount = fund->pay.value_or(currentAmount());
    if (!fund->pay && currentAmount() + s.legitAmount() >= s.getTotalAmount()) {
        // What is typed beyond the amount due is change, not payment.
        amount = s.getTotalAmount() - s.legitAmount();
    }
    PaymentMethodDto line;
    line.transactionLocalId = CommonFunc::randomId();
    line.masterShopId = fund->shopId;
    line.assetId = fund->assetId;
    line.assetName = fund->name;
    line.assetType = fund->type.value_or(0);
    line.noRevenueFlg = fund->noRevenueFlg.value_or(0);
    line.pay = amount;
    line.paytype = 1;
    line.note = QStringLiteral("from_payment");
    line.versionCode = 1;
    line.customerId = fund->customerId.value_or(0);
    line.customerName = fund->customerName.value_or(QString());
    line.customerUsedPoint = fund->customerUsedPoint.value_or(0);
    line.customerTreatmentCardId = fund->cardId.value_or(0);
    line.voucherDetail = fund->voucherDetail;
    line.ewalletType = fund->eWalletType.value_or(0);
    line.ewalletTransactionLocalId = fund->ewalletTransactionLocalId.value_or(QString());
    line.prepaidCardChargedId = fund->prepaidCardChargedId.value_or(QString());
    line.prepaidCardDebtAmount = fund->prepaidCardDebtAmount;
    line.ewalletInfo = fund->eWalletInfo.value_or(QString());
    return line;
}

QCoro::Task<void> OrderPaymentBloc::onSelectNewAsset(const OnSelectNewAsset& event, E& emitter) {
    co_await applyAssetSelection(event.asset, emitter, event.customerLoyalty, false,
                                 event.scanCardId);
}

QCoro::Task<void> OrderPaymentBloc::applyAssetSelection(Asset asset, E& emitter,
                                                        std::optional<CustomerLoyalty> loyalty,
                                                        bool isOnInit,
                                                        std::optional<QString> scanCardId) {
    {
        const OrderPaymentState& s = state();
        if (!s.oldMethods.isEmpty() && s.oldAmount() >= s.getTotalAmount()) {
            if (!isOnInit) toastError(S::current().paymentAmountIsEnough());
            co_return;
        }
        for (const PaymentMethodDto& line : s.addedMethods) {
            if (line.assetId == asset.assetId) co_return;
        }
        if (s.currentAsset && s.currentAsset->assetId == asset.assetId) {
            removeCurrentAsset(emitter);
            co_return;
        }
    }
    retypeOnNextInput_.setValue(true);
    const std::optional<PaymentMethodDto> current = currentPaymentMethod();
    const double typed = currentAmount();
    const double total = state().getTotalAmount();
    const double legit = state().legitAmount();
    const bool replace = !state().currentAsset || legit + typed >= total;
    QList<PaymentMethodDto> newAdded = state().addedMethods;
    double amount = total - legit;
    if (!replace && current) {
        newAdded << *current;
        amount = total - legit - current->pay;
    }
    const double currentPay = current ? current->pay : 0;

    const OrderSession session = env_.session ? env_.session() : OrderSession{};
    const QString name = asset.name;
    ObjectState<Order> logged = state().orderState.update([&session, &name](auto& order) {
        auto next = std::make_shared<Order>(*order);
        OrderLoggingService::changePaymentMethod(*next, session, name);
        return next;
    });
    OrderPaymentState::Changes logChange{.orderState = logged};
    if (isOnInit) logChange.isInited = true;
    emitter(state().copyWith(logChange));
    if (!mounted()) co_return;

    if (asset.needPaymentProcess()) {
        if (env_.canOrder && !env_.canOrder()) co_return;
        // The amount due is read when the flow starts: the order may have changed meanwhile.
        const double due = replace ? state().getTotalAmount() - state().legitAmount()
                                   : state().getTotalAmount() - state().legitAmount() - currentPay;
        std::optional<QList<PaymentMethodDto>> added =
            replace ? std::nullopt : std::optional(newAdded);
        if (orderPaymentIsDebt(asset)) {
            co_await handlePaymentDebt(emitter, added.value_or(state().addedMethods), asset, due,
                                       true);
        } else if (asset.kind() == AssetType::mpos) {
            co_await handlePaymentMpos(emitter, replace, added, asset, due, currentPay);
        } else {
            Q_UNUSED(scanCardId);
            co_await showPaymentProcess(emitter, replace, added, asset, due, currentPay);
        }
        co_return;
    }

    if (asset.type.value_or(0) == 7) {
        if (asset.voucherDetail && asset.voucherDetail->voucherPrice)
            amount = std::min(amount, *asset.voucherDetail->voucherPrice);
    } else if (asset.type.value_or(0) == 3 && loyalty) {
        amount = std::min(amount, loyalty->applicablePrice.value_or(0));
    }
    writeAmount(amount);
    OrderPaymentState::Changes chosen{.rebuildMethods = true};
    if (!replace) chosen.addedMethods = newAdded;
    chosen.currentAsset = Wrapped<Asset>::of(asset);
    if (asset.type.value_or(0) == 7 && asset.voucherDetail)
        chosen.voucherDetail = Wrapped<VoucherDetail>::of(*asset.voucherDetail);
    if (loyalty) chosen.customerLoyalty = Wrapped<CustomerLoyalty>::of(*loyalty);
    emitter(state().copyWith(chosen));
    updateChangeAmount();
    saveDraft(QStringLiteral("addedMethods"),
              orderPaymentLinesJson(state().addedMethods).dump());
    saveDraft(QStringLiteral("currentAsset"), asset.toDraftJson());

    if (asset.type.value_or(0) == 3) {
        const double rest = state().getTotalAmount() - state().addedAmount() - amount;
        if (rest > 0) {
            if (std::optional<Asset> fallback = findDefaultAsset()) {
                const std::optional<QString> noScan;
                co_await applyAssetSelection(*fallback, emitter, std::nullopt, false, noScan);
            }
        }
    }
}

std::optional<Asset> OrderPaymentBloc::findDefaultAsset(bool excludeTreatment) const {
    const Order& order = state().order();
    const std::optional<std::int64_t> channelAsset =
        env_.saleChannelAssetId ? env_.saleChannelAssetId(order.channelId.value_or(10))
                                : std::nullopt;
    for (const AssetOrGroup& entry : state().assetOrGroups) {
        if (!entry.asset) continue;
        const std::int64_t type = entry.asset->type.value_or(0);
        if (type == 3 || (excludeTreatment && type == 6)) continue;
        if (channelAsset ? entry.asset->assetId == *channelAsset : entry.asset->defaultFlg == 1)
            return entry.asset;
    }
    return std::nullopt;
}

void OrderPaymentBloc::onRemoveCurrentAsset(const OnRemoveCurrentAsset&, E& emitter) {
    removeCurrentAsset(emitter);
}

void OrderPaymentBloc::removeCurrentAsset(E& emitter) {
    const OrderPaymentState& s = state();
    QList<PaymentMethodDto> added = s.addedMethods;
    std::optional<Asset> current;
    QString amountText;
    if (!added.isEmpty()) {
        const PaymentMethodDto line = added.takeLast();
        if (env_.assets) {
            for (const Asset& a : env_.assets()) {
                if (a.assetId != line.assetId) continue;
                Asset back = a;
                back.ewalletTransactionLocalId = line.ewalletTransactionLocalId;
                back.prepaidCardChargedId = line.prepaidCardChargedId;
                back.prepaidCardDebtAmount = line.prepaidCardDebtAmount;
                back.cardId = line.customerTreatmentCardId;
                back.customerId = line.customerId;
                back.customerName = line.customerName;
                back.customerUsedPoint = line.customerUsedPoint;
                back.voucherDetail = line.voucherDetail;
                current = back;
                break;
            }
        }
        amountText = NumberFormatUtils::formatInput(line.pay);
    }
    std::optional<CustomerLoyalty> loyalty = s.customerLoyalty;
    const std::int64_t droppedType = s.currentAsset ? s.currentAsset->type.value_or(0) : -1;
    if (loyalty && droppedType == 3) loyalty->applicablePoint = loyalty->applicablePrice = 0.0;
    OrderPaymentState::Changes changes{.rebuildMethods = true};
    if (!s.addedMethods.isEmpty()) changes.addedMethods = added;
    changes.currentAsset = current ? Wrapped<Asset>::of(*current) : Wrapped<Asset>::null();
    if (droppedType == 7) changes.voucherDetail = Wrapped<VoucherDetail>::null();
    changes.customerLoyalty =
        loyalty ? Wrapped<CustomerLoyalty>::of(*loyalty) : Wrapped<CustomerLoyalty>::null();
    emitter(state().copyWith(changes));
    setAmountText(amountText);
    saveDraft(QStringLiteral("addedMethods"),
              orderPaymentLinesJson(state().addedMethods).dump());
    saveDraft(QStringLiteral("currentAsset"), current ? current->toDraftJson() : Json());
}

void OrderPaymentBloc::onRemoveAssetByType(const OnRemoveAssetByType& event, E& emitter) {
    const OrderPaymentState& s = state();
    if (s.currentAsset && s.currentAsset->type.value_or(0) == event.type) {
        removeCurrentAsset(emitter);
        return;
    }
    QList<PaymentMethodDto> added;
    for (const PaymentMethodDto& line : s.addedMethods) {
        if (line.assetType != event.type) added << line;
    }
    std::optional<CustomerLoyalty> loyalty = s.customerLoyalty;
    if (loyalty && event.type == 3) loyalty->applicablePoint = loyalty->applicablePrice = 0.0;
    OrderPaymentState::Changes changes{.rebuildMethods = true, .addedMethods = added};
    if (event.type == 7) changes.voucherDetail = Wrapped<VoucherDetail>::null();
    if (loyalty) changes.customerLoyalty = Wrapped<CustomerLoyalty>::of(*loyalty);
    emitter(state().copyWith(changes));
    updateRemainAmount(state());
}
