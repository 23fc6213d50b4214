#include "order_detail/edit_payment_bloc.h"

#include <QSet>

#include <map>

#include "common/utils/number_format_utils.h"
#include "domain/order/order_remote_params.h"
#include "domain/order_engine/money_rounding.h"
#include "resources/s.h"
#include "services/save_order_helper.h"

using namespace EditPaymentEvents;

namespace {

double editPaymentRound(double value) {
    return MoneyRounding::current().ofDouble(value);
}

// Sums in exact decimals, rounded once to the shop's money precision.
double editPaymentSum(const QList<PaymentMethodDto>& payments) {
    Decimal sum;
    for (const PaymentMethodDto& payment : payments) sum = sum + Money::dec(payment.pay);
    return MoneyRounding::current().of(sum);
}

bool editPaymentHidden(std::int64_t type) {
    // Prepaid cards (6) and the two system funds (12, 14) are never moved to by hand.
    return type == 6 || type == 12 || type == 14;
}

}  // namespace

bool operator==(const EditPaymentState& a, const EditPaymentState& b) {
    if (a.assets.size() != b.assets.size()) return false;
    for (int i = 0; i < a.assets.size(); ++i) {
        if (a.assets[i].assetId != b.assets[i].assetId || a.assets[i].name != b.assets[i].name) {
            return false;
        }
    }
    return a.paymentMethods == b.paymentMethods && a.allPaymentMethods == b.allPaymentMethods &&
           a.grandTotal == b.grandTotal;
}

EditPaymentBloc::EditPaymentBloc(EditPaymentEnvironment environment, Order order, QObject* parent)
    : Bloc<EditPaymentState>(EditPaymentState{}, parent),
      env_(std::move(environment)),
      order_(std::move(order)) {
    on<EditPaymentEvents::OnInit>(&EditPaymentBloc::onInit);
    on<SelectAsset>(&EditPaymentBloc::onSelectAsset);
    on<UpdatePaymentMethod>(&EditPaymentBloc::onUpdate);
    on<RemovePaymentMethod>(&EditPaymentBloc::onRemove);
    // One save at a time: a second tap while the first is on its way is dropped.
    on<OnEdit>(&EditPaymentBloc::onEdit, BlocConcurrency::droppable());
}

QCoro::Task<void> EditPaymentBloc::onInit(const EditPaymentEvents::OnInit&, Emitter<EditPaymentState>& emitter) {
    if (env_.showLoading) env_.showLoading();
    try {
        QList<Asset> assets;
        for (const Asset& asset : env_.assets ? env_.assets() : QList<Asset>{}) {
            if (!editPaymentHidden(asset.type.value_or(0))) assets.push_back(asset);
        }
        const QList<PaymentMethodDto> payments = OrderPaymentMethodExt::getPaymentMethods(order_);
        initial_ = payments;
        EditPaymentState next;
        next.assets = std::move(assets);
        for (const PaymentMethodDto& payment : payments) {
            if (editPaymentRound(payment.pay) != 0) next.paymentMethods.push_back(payment);
        }
        next.allPaymentMethods = payments;
        next.grandTotal = order_.paidTotal;
        emitter(std::move(next));
    } catch (...) {
        if (env_.logError) env_.logError(std::current_exception());
    }
    if (env_.closeLoading) env_.closeLoading();
    co_return;
}

void EditPaymentBloc::onSelectAsset(const SelectAsset& event, Emitter<EditPaymentState>& emitter) {
    const S s = S::current();
    const EditPaymentState& current = state();
    for (const PaymentMethodDto& payment : current.paymentMethods) {
        if (payment.assetId == event.asset.assetId) {
            if (env_.toastError) env_.toastError(s.fundUsed());
            return;
        }
    }
    const double shown = editPaymentSum(current.paymentMethods);
    const double total = editPaymentRound(current.grandTotal);
    if (shown >= total) {
        if (env_.toastError) env_.toastError(s.deleteFund());
        return;
    }
    PaymentMethodDto payment;
    payment.transactionLocalId = env_.newLocalId ? env_.newLocalId() : QString();
    payment.masterShopId = order_.shopId;
    payment.assetId = event.asset.assetId;
    payment.assetName = event.asset.name;
    payment.assetType = event.asset.type.value_or(0);
    payment.noRevenueFlg = event.asset.noRevenueFlg.value_or(0);
    payment.pay = editPaymentRound(total - shown);
    payment.paytype = 1;
    payment.note = QStringLiteral("from_payment");
    payment.versionCode = 1;
    payment.customerId = order_.customerId.value_or(0);
    payment.customerName = order_.customerName.value_or(QString());
    payment.amount = 0;
    payment.debt = 0;
    payment.ewalletType = event.asset.eWalletType.value_or(0);
    payment.ewalletInfo = event.asset.eWalletInfo.value_or(QString());
    payment.ewalletTransactionFlg = 0;
    payment.ewalletTransactionPaidFlg = 0;
    payment.prepaidCardChargedId = QString();
    if (!current.allPaymentMethods.isEmpty()) {
        const PaymentMethodDto& first = current.allPaymentMethods.front();
        payment.paydate = first.paydate;
        payment.customerUsedPoint = first.customerUsedPoint;
        payment.customerTreatmentCardId = first.customerTreatmentCardId;
        payment.ewalletTransactionLocalId = first.ewalletTransactionLocalId;
    }
    EditPaymentState next = current;
    next.paymentMethods.push_back(payment);
    next.allPaymentMethods.push_back(payment);
    emitter(std::move(next));
}

void EditPaymentBloc::onUpdate(const UpdatePaymentMethod& event,
                               Emitter<EditPaymentState>& emitter) {
    const S s = S::current();
    if (event.pay < 0) {
        // A fund cannot have paid less than nothing; such an entry would hide money elsewhere.
        if (env_.toastError) env_.toastError(s.invalidData());
        return;
    }
    const double pay = editPaymentRound(event.pay);
    if (pay == 0) {
        onRemove(RemovePaymentMethod{event.transactionLocalId}, emitter);
        return;
    }
    const EditPaymentState& current = state();
    QList<PaymentMethodDto> shown = current.paymentMethods;
    for (PaymentMethodDto& payment : shown) {
        if (payment.transactionLocalId == event.transactionLocalId) payment.pay = pay;
    }
    if (editPaymentSum(shown) > editPaymentRound(current.grandTotal)) {
        if (env_.toastError) {
            env_.toastError(s.exceedBillAmount(NumberFormatUtils::format(current.grandTotal)));
        }
        return;
    }
    EditPaymentState next = current;
    next.paymentMethods = std::move(shown);
    for (PaymentMethodDto& payment : next.allPaymentMethods) {
        if (payment.transactionLocalId == event.transactionLocalId) payment.pay = pay;
    }
    emitter(std::move(next));
}

void EditPaymentBloc::onRemove(const RemovePaymentMethod& event,
                               Emitter<EditPaymentState>& emitter) {
    EditPaymentState next = state();
    next.paymentMethods.removeIf([&](const PaymentMethodDto& payment) {
        return payment.transactionLocalId == event.transactionLocalId;
    });
    bool wasTheOrders = false;
    for (const PaymentMethodDto& payment : initial_) {
        wasTheOrders = wasTheOrders || payment.transactionLocalId == event.transactionLocalId;
    }
    if (wasTheOrders) {
        // The server must learn that this fund gave its money back: it stays, at 0.
        for (PaymentMethodDto& payment : next.allPaymentMethods) {
            if (payment.transactionLocalId == event.transactionLocalId) {
                payment.pay = 0;
                break;
            }
        }
    } else {
        next.allPaymentMethods.removeIf([&](const PaymentMethodDto& payment) {
            return payment.transactionLocalId == event.transactionLocalId;
        });
    }
    emitter(std::move(next));
}

bool EditPaymentBloc::hasChanged() const {
    const QList<PaymentMethodDto>& all = state().allPaymentMethods;
    if (all.size() != initial_.size()) return true;
    for (int i = 0; i < all.size(); ++i) {
        if (editPaymentRound(all[i].pay) != editPaymentRound(initial_[i].pay) ||
            all[i].transactionLocalId != initial_[i].transactionLocalId) {
            return true;
        }
    }
    return false;
}

QList<PaymentMethodDto> EditPaymentBloc::paymentsToSave() const {
    const S s = S::current();
    const QList<PaymentMethodDto>& all = state().allPaymentMethods;
    std::map<std::int64_t, Decimal> before;
    std::map<std::int64_t, Decimal> after;
    std::map<std::int64_t, QString> names;
    for (const PaymentMethodDto& payment : initial_) {
        before[payment.assetId] = before[payment.assetId] + Money::dec(payment.pay);
        if (!payment.assetName.value_or(QString()).isEmpty()) names[payment.assetId] = *payment.assetName;
    }
    for (const PaymentMethodDto& payment : all) {
        after[payment.assetId] = after[payment.assetId] + Money::dec(payment.pay);
        if (!payment.assetName.value_or(QString()).isEmpty()) names[payment.assetId] = *payment.assetName;
    }
    const MoneyRounding rounding = MoneyRounding::current();
    auto amount = [&](const std::map<std::int64_t, Decimal>& sums, std::int64_t id) {
        const auto it = sums.find(id);
        return it == sums.end() ? 0.0 : rounding.of(it->second);
    };
    auto added = [&](std::int64_t id) { return amount(after, id) > 0 && amount(before, id) == 0; };
    auto emptied = [&](std::int64_t id) { return amount(before, id) > 0 && amount(after, id) == 0; };
    auto reduced = [&](std::int64_t id) { return amount(before, id) > amount(after, id); };

    QStringList addedNames;
    QSet<std::int64_t> seen;
    for (const PaymentMethodDto& payment : all) {
        if (seen.contains(payment.assetId)) continue;
        seen.insert(payment.assetId);
        if (added(payment.assetId) && !names[payment.assetId].isEmpty()) {
            addedNames << names[payment.assetId];
        }
    }
    QStringList reducedNames;
    seen.clear();
    for (const PaymentMethodDto& payment : initial_) {
        if (seen.contains(payment.assetId)) continue;
        seen.insert(payment.assetId);
        if (reduced(payment.assetId) && !names[payment.assetId].isEmpty()) {
            reducedNames << names[payment.assetId];
        }
    }
    const QString separator = QStringLiteral(", ");
    QList<PaymentMethodDto> out;
    for (PaymentMethodDto payment : all) {
        const QString name = names[payment.assetId];
        if (emptied(payment.assetId) && !addedNames.isEmpty()) {
            payment.noteTransaction = s.transferMoneyFromFundToFunds(name, addedNames.join(separator));
        } else if (editPaymentRound(payment.pay) > 0 && added(payment.assetId) &&
                   !reducedNames.isEmpty()) {
            payment.noteTransaction =
                s.receiveTransferredMoneyFromFundsToFund(reducedNames.join(separator), name);
        }
        out.push_back(std::move(payment));
    }
    return out;
}

QCoro::Task<void> EditPaymentBloc::onEdit(const OnEdit& event, Emitter<EditPaymentState>& emitter) {
    Q_UNUSED(emitter);
    const S s = S::current();
    if (!hasChanged()) {
        if (env_.toastError) env_.toastError(s.fundNotChanged());
        co_return;
    }
    const double total = editPaymentRound(state().grandTotal);
    if (editPaymentSum(state().paymentMethods) < total) {
        if (env_.toastError) {
            env_.toastError(s.paymentAmountTooSmall(NumberFormatUtils::format(state().grandTotal)));
        }
        co_return;
    }
    if (env_.showLoading) env_.showLoading();
    const QList<PaymentMethodDto> saved = paymentsToSave();
    Json list = Json::array();
    for (const PaymentMethodDto& payment : saved) list.push_back(payment.toJson());
    const QString text = QString::fromStdString(list.dump());
    bool accepted = false;
    try {
        UpdateMultiPayMethodParam param;
        param.orderId = order_.localId;
        param.multipayMethod = text;
        param.note = event.note;
        param.shopId = order_.shopId;
        accepted = co_await env_.updateMultiPayMethods(param);
        if (!accepted) {
            if (env_.toastError) env_.toastError(s.updateFundFailed());
        } else {
            std::optional<Order> stored;
            try {
                Order copy = co_await env_.getOrderDetail(order_.localId, order_.shopId);
                copy.synFlag = 2;
                const SaveOrderResult result = co_await env_.storeServerCopy(std::move(copy));
                if (result.isSuccess && result.order) stored = result.order;
            } catch (...) {
                if (env_.logError) env_.logError(std::current_exception());
            }
            if (!stored) {
                // The server holds the new payments; only the read-back failed. Show them as
                // saved: offering the change again would only send it twice.
                Order local = order_.clone();
                local.multipayMethod = text;
                if (!event.note.isEmpty()) local.note = event.note;
                stored = std::move(local);
            }
            if (event.onSuccess) event.onSuccess(*stored);
            if (env_.toastSuccess) env_.toastSuccess(s.updateFundSuccess());
        }
    } catch (...) {
        if (env_.logError) env_.logError(std::current_exception());
        // The whole list is replaced on the server, so sending it again is harmless.
        if (!accepted && env_.toastError) env_.toastError(s.updateFundFailed());
    }
    if (env_.closeLoading) env_.closeLoading();
}
