// The delivery order's funds, the paid creation and the cash-on-delivery save.
//
// Money a provider page or a card terminal took is written to a durable record before the
// order is saved. A failed save keeps it (and the screen keeps the transaction on its fund), so
// trying again saves the same payment instead of charging the customer a second time, and a
// restart brings the order back with its payment.

#include <QCoro/QCoroTask>
#include <QPointer>
#include "common/utils/local_ids.h"

#include "common/utils/number_format_utils.h"
#include "data/entities/order/order_item_attributes.h"
#include "delivery/ordering_delivery_bloc.h"
#include "order_payment/bloc/order_payment_ports.h"
#include "resources/s.h"


namespace {

bool deliveryIsDebtFund(const Asset& fund) {
    return fund.kind() == AssetType::debt || fund.type.value_or(0) == 10;
}

bool deliveryIsTreatmentFund(const Asset& fund) {
    return fund.kind() == AssetType::treatment;
}

QString deliveryPaymentTitle(const Order& order) {
    const QString code = order.code.value_or(QString()).isEmpty() ? order.codeLocal.value_or(QString())
                                                                   : *order.code;
    return S::current().payOrder() + QLatin1Char(' ') + code;
}

QString deliveryRandomId() {
    return CommonFunc::randomId();
}

}  // namespace

std::optional<PaymentMethodDto> OrderingDeliveryBloc::currentPaymentMethod(
    const std::optional<Asset>& given) const {
    const std::optional<Asset> fund = given ? given : state().currentAsset;
    if (!fund) return std::nullopt;
    const OrderingDeliveryState& s = state();
    PaymentMethodDto line;
    line.transactionLocalId = deliveryRandomId();
    line.masterShopId = fund->shopId;
    line.assetId = fund->assetId;
    line.assetName = fund->name;
    line.assetType = fund->type.value_or(0);
    line.noRevenueFlg = fund->noRevenueFlg.value_or(0);
    double pay = fund->pay.value_or(currentAmount_);
    if (!fund->pay && currentAmount_ + s.addedAmount() >= s.getTotalAmount())
        pay = s.getTotalAmount() - s.addedAmount();
    line.pay = pay;
    line.customerId = fund->customerId.value_or(0);
    line.customerName = fund->customerName.value_or(QString());
    line.customerUsedPoint = fund->customerUsedPoint.value_or(0);
    line.customerTreatmentCardId = fund->cardId.value_or(0);
    line.voucherDetail = fund->voucherDetail;
    line.ewalletTransactionLocalId = fund->ewalletTransactionLocalId.value_or(QString());
    line.prepaidCardChargedId = fund->prepaidCardChargedId.value_or(QString());
    line.ewalletType = fund->eWalletType.value_or(0);
    line.prepaidCardDebtAmount = fund->prepaidCardDebtAmount;
    return line;
}

void OrderingDeliveryBloc::registerPaymentHandlers() {
    using namespace OrderingDeliveryEvents;
    on<OnSelectNewAssetDelivery>(
        [this](const OnSelectNewAssetDelivery& event, E& emitter) { return onSelectAsset(event, emitter); },
        BlocConcurrency::droppable());

    on<OnRemoveCurrentAssetDelivery>([this](const OnRemoveCurrentAssetDelivery&, E& emitter) {
        if (state().holdsTakenPayment) return;
        OrderingDeliveryState next = state();
        const std::optional<Asset> removed = next.currentAsset;
        double amount = 0;
        if (!next.addedMethods.isEmpty()) {
            const PaymentMethodDto last = next.addedMethods.takeLast();
            next.currentAsset.reset();
            if (env_.assets) {
                for (const Asset& fund : env_.assets())
                    if (fund.assetId == last.assetId) next.currentAsset = fund;
            }
            amount = last.pay;
        } else {
            next.currentAsset.reset();
        }
        if (removed && removed->type.value_or(0) == 3 && next.customerLoyalty)
            next.customerLoyalty = next.customerLoyalty->copyWith({.applicablePoint = 0.0, .applicablePrice = 0.0});
        if (removed && removed->type.value_or(0) == 7) next.voucherDetail.reset();
        emitter(std::move(next));
        setCurrentAmount(amount);
    });

    on<OnRemoveAssetByTypeDelivery>([this](const OnRemoveAssetByTypeDelivery& event, E& emitter) {
        if (state().holdsTakenPayment) return;
        if (state().currentAsset && state().currentAsset->type.value_or(0) == event.type) {
            add(OnRemoveCurrentAssetDelivery{});
            return;
        }
        OrderingDeliveryState next = state();
        next.addedMethods.removeIf([&](const PaymentMethodDto& line) { return line.assetType == event.type; });
        if (event.type == 3 && next.customerLoyalty)
            next.customerLoyalty = next.customerLoyalty->copyWith({.applicablePoint = 0.0, .applicablePrice = 0.0});
        if (event.type == 7) next.voucherDetail.reset();
        emitter(std::move(next));
        updateRemainAmount();
    });

    on<OnSaveOrderDelivery>([this](const OnSaveOrderDelivery&, E& emitter) { return onSave(emitter); },
                            BlocConcurrency::droppable());
    on<OnCreateOrderDelivery>(
        [this](const OnCreateOrderDelivery& event, E& emitter) { return onCreate(event.isDebt, emitter); },
        BlocConcurrency::droppable());
}

QCoro::Task<void> OrderingDeliveryBloc::onSelectAsset(OrderingDeliveryEvents::OnSelectNewAssetDelivery event, E& emitter) {
    using namespace OrderingDeliveryEvents;
    const OrderingDeliveryState& s = state();
    if (s.holdsTakenPayment) co_return;
    const Asset fund = event.asset;
    for (const PaymentMethodDto& line : s.addedMethods)
        if (line.assetId == fund.assetId) co_return;
    if (s.currentAsset && s.currentAsset->assetId == fund.assetId) {
        add(OnRemoveCurrentAssetDelivery{});
        co_return;
    }
    const std::optional<PaymentMethodDto> pending = currentPaymentMethod(std::nullopt);
    const bool complete = !pending || s.addedAmount() + currentAmount_ >= s.getTotalAmount();
    if (fund.needPaymentProcess()) {
        bool clash = !complete && s.currentAsset && s.currentAsset->needPaymentProcess();
        if (env_.assets) {
            const std::vector<Asset> stored = env_.assets();
            for (const PaymentMethodDto& line : s.addedMethods)
                for (const Asset& a : stored)
                    if (a.assetId == line.assetId && a.needPaymentProcess()) clash = true;
        }
        if (clash) {
            toastError(S::current().cannotCombinePaymentMethod());
            co_return;
        }
    }
    QList<PaymentMethodDto> added = s.addedMethods;
    double amount = s.getTotalAmount() - s.addedAmount();
    if (!complete) {
        added << *pending;
        amount -= pending->pay;
    }
    if (deliveryIsDebtFund(fund)) {
        if (env_.canOrder && !env_.canOrder()) co_return;
        co_await handlePaymentDebt(added, amount, emitter);
        co_return;
    }
    double shown = amount;
    if (fund.type.value_or(0) == 7 && fund.voucherDetail && fund.voucherDetail->voucherPrice)
        shown = std::min(*fund.voucherDetail->voucherPrice, amount);
    if (fund.type.value_or(0) == 3)
        shown = event.loyalty ? std::min(event.loyalty->applicablePrice.value_or(0), amount) : amount;
    OrderingDeliveryState next = state();
    next.addedMethods = added;
    next.currentAsset = fund;
    if (fund.type.value_or(0) == 7) next.voucherDetail = fund.voucherDetail;
    if (event.loyalty) next.customerLoyalty = event.loyalty;
    emitter(std::move(next));
    setCurrentAmount(shown);
}

QCoro::Task<void> OrderingDeliveryBloc::handlePaymentDebt(QList<PaymentMethodDto> added, double amount,
                                                          E& emitter) {
    using namespace OrderingDeliveryEvents;
    // Leaving the order on the customer's account creates a debt: the same right as at the
    // checkout, asked before the customer is bothered.
    if (env_.checkAndNoti && !env_.checkAndNoti(Permission::createDebt)) co_return;
    QPointer<OrderingDeliveryBloc> self(this);
    std::optional<Customer> customer = state().customer;
    if (!customer) {
        if (!env_.selectCustomer) co_return;
        customer = co_await env_.selectCustomer();
        if (!self || isClosed() || !customer) co_return;
    }
    if (!state().customer || state().customer->id != customer->id) {
        add(OnChangeCustomerDelivery{customer});
    }
    bool agreed = !env_.askDebit;
    if (env_.askDebit) agreed = co_await env_.askDebit(customer->name.value_or(QString()), amount);
    if (!self || isClosed() || !agreed) co_return;
    OrderingDeliveryState next = state();
    next.addedMethods = added;
    next.currentAsset = Asset::debt(state().order.shopId);
    next.customer = customer;
    emitter(std::move(next));
    currentAmount_ = amount;
    add(OnCreateOrderDelivery{true});
}

QCoro::Task<void> OrderingDeliveryBloc::onCreate(bool isDebt, E& emitter) {
    using namespace OrderingDeliveryEvents;
    if (env_.canOrder && !env_.canOrder()) co_return;
    QPointer<OrderingDeliveryBloc> self(this);
    double paid = state().addedAmount() + currentAmount_;
    const double total = state().getTotalAmount();
    bool rounded = false;
    if (paid != total && NumberFormatUtils::format(paid) == NumberFormatUtils::format(total)) {
        rounded = true;
        paid = total;
    }
    if (paid < total && !isDebt && !state().holdsTakenPayment && env_.askPartialPayment) {
        const bool agreed = co_await env_.askPartialPayment(paid, total);
        if (!self || isClosed() || !agreed) co_return;
    }

    // The fund that still has money to take. A fund that already carries a transaction id was
    // charged: it is never sent to the provider again.
    std::optional<Asset> processFund;
    std::optional<int> addedIndex;
    double processAmount = currentAmount_;
    const std::optional<Asset>& current = state().currentAsset;
    if (current && current->needPaymentProcess() && !deliveryIsDebtFund(*current) &&
        !deliveryIsTreatmentFund(*current) && current->ewalletTransactionLocalId.value_or(QString()).isEmpty()) {
        processFund = current;
    } else if (env_.assets) {
        const std::vector<Asset> stored = env_.assets();
        const QList<PaymentMethodDto>& added = state().addedMethods;
        for (int i = 0; i < added.size() && !processFund; ++i) {
            if (!added[i].ewalletTransactionLocalId.isEmpty()) continue;
            for (const Asset& a : stored) {
                if (a.assetId == added[i].assetId && a.needPaymentProcess()) {
                    processFund = a;
                    addedIndex = i;
                    processAmount = added[i].pay;
                    break;
                }
            }
        }
    }
    if (processFund) {
        QString transactionId;
        if (processFund->kind() == AssetType::mpos) {
            if (!env_.cardTerminal) co_return;
            const CardTerminalOutcome outcome = co_await env_.cardTerminal->createPayment(
                state().order, *processFund, processAmount, [](const QString&) {});
            if (!self || isClosed()) co_return;
            if (!outcome.success) {
                toastError(outcome.message);
                co_return;
            }
            transactionId = outcome.transactionId;
        } else {
            if (!env_.providerPage) co_return;
            const ProviderPageOutcome outcome = co_await env_.providerPage->show(
                state().order, *processFund, processAmount, deliveryPaymentTitle(state().order), false);
            if (!self || isClosed()) co_return;
            if (outcome.kind != ProviderPageOutcome::Kind::success) co_return;
            transactionId = outcome.transactionId;
            providerQr_ = outcome.qrData;
        }
        OrderingDeliveryState next = state();
        if (addedIndex) {
            next.addedMethods[*addedIndex].ewalletTransactionLocalId = transactionId;
        } else {
            Asset charged = *processFund;
            charged.ewalletTransactionLocalId = transactionId;
            charged.pay = processAmount;
            next.currentAsset = charged;
        }
        next.holdsTakenPayment = true;
        emitter(next);
        // On disk before anything else can fail: the order, its payments and who paid.
        if (env_.keepTakenPayment) {
            Json methods = Json::array();
            for (const PaymentMethodDto& line : next.addedMethods) methods.push_back(line.toJson());
            if (auto line = currentPaymentMethod(next.currentAsset)) methods.push_back(line->toJson());
            Json record{{"order", next.order.toJson().toStdString()}, {"methods", methods}};
            if (next.customer) record["customer"] = next.customer->toJson();
            env_.keepTakenPayment(record);
        }
    }

    const OrderingDeliveryState s = state();
    const std::map<std::int64_t, double> newStock = OrderingDeliveryRules::stockOfLines(s.order, true);
    const std::map<std::int64_t, double> savedStock = OrderingDeliveryRules::stockOfLines(s.order, false);
    Order order = s.order.clone();
    const QString now = nowText();
    const ShopOptions options = env_.moneyContext ? env_.moneyContext().shopOptions : ShopOptions{};

    QList<PaymentMethodDto> lines = s.addedMethods;
    if (!isDebt) {
        if (auto line = currentPaymentMethod(s.currentAsset)) lines << *line;
    }
    if (rounded && !lines.isEmpty()) {
        double sum = 0;
        for (const PaymentMethodDto& line : lines) sum += line.pay;
        lines.last().pay = total - sum + lines.last().pay;
    }
    for (PaymentMethodDto& line : lines) {
        line.paydate = now;
        if (line.customerTreatmentCardId == 0 && order.customerId) {
            line.customerId = *order.customerId;
            line.customerName = order.customerName.value_or(QString());
        }
    }
    OrderPaymentMethodExt::addPaymentMethods(order, lines);
    if (order.status.value_or(-1) == -1) order.updateTime(true, env_.now ? std::optional<QDateTime>(env_.now()) : std::nullopt);
    double sum = 0;
    for (const PaymentMethodDto& line : OrderPaymentMethodExt::getPaymentMethods(order)) sum += line.pay;
    if (sum >= s.getTotalAmount() || isDebt) {
        order.paymentStatus = isDebt ? 0 : 3;
        order.paidDate = now;
    } else {
        order.paymentStatus = 1;
        if (s.paymentType == OrderDeliveryPaymentType::bankTransfer) {
            const std::optional<OrderDelivery> record = order.getOrderDelivery();
            order.shippingPrice = record ? record->shippingFee : 0;
            order = recalc(order);
        }
    }
    if (const std::optional<std::int64_t> status = env_.newOrderStatusId ? env_.newOrderStatusId() : std::nullopt) {
        order.status = *status;
        std::vector<OrderItem> items = order.orderItems.items();
        for (OrderItem& line : items) {
            const std::int64_t ls = line.status.value_or(-1);
            if (ls == 2 || ls == 5 || ls == 8) continue;
            line.status = *status;
            line.orderProductVersionCode += 1;
            if (options.typeTaxCalculation == 1 || options.notTaxable) line.productTaxPrice = 0;
        }
        order.orderItems.set(std::move(items));
    }
    order.versionCode += 1;
    const OrderSession session = env_.session ? env_.session() : OrderSession{};
    order.cashierId = QString::number(session.accountId);
    order.cashierName = session.accountName;
    order.synFlag = 1;
    order.lastUpdateLocal = now;
    order.lastUpdate = now;
    order.bookingTime = now;
    double deduct = 0;
    for (const PaymentMethodDto& line : OrderPaymentMethodExt::getPaymentMethods(order))
        if (line.noRevenueFlg == 1) deduct += line.pay;
    order.paidDeduct = deduct;
    if (isDebt) order.paidType = 2;

    const SaveOrderResult result = co_await saveOnline(std::move(order));
    if (!self || isClosed()) co_return;
    if (!result.isSuccess || !result.order) {
        // The payment taken stays with the screen and on disk; trying again saves it.
        toastError(result.errorDetails.value_or(S::current().errorHasOccurred()));
        co_return;
    }
    if (env_.clearTakenPayment) env_.clearTakenPayment();
    const Order stored = *result.order;
    if (env_.print && (!env_.printPaymentBill || env_.printPaymentBill()))
        env_.print(stored, stored.paidType.value_or(0) == 2 ? TypePrint::debtBill : TypePrint::payment, providerQr_);
    if (env_.commitStock) {
        env_.commitStock(newStock, false);
        env_.commitStock(savedStock, true);
    }
    OrderingDeliveryState done = state();
    done.holdsTakenPayment = false;
    emitter(std::move(done));
    if (afterCreate) afterCreate();
    if (env_.openDetail) env_.openDetail(stored);
}

QCoro::Task<SaveOrderResult> OrderingDeliveryBloc::saveOnline(Order order) {
    if (env_.showLoading) env_.showLoading();
    SaveOrderResult result;
    try {
        if (env_.saveOrder) result = co_await env_.saveOrder(std::move(order), true);
    } catch (const std::exception& e) {
        result = SaveOrderResult::failure(QString::fromUtf8(e.what()));
    }
    if (env_.closeLoading) env_.closeLoading();
    co_return result;
}

QCoro::Task<void> OrderingDeliveryBloc::onSave(E& emitter) {
    Q_UNUSED(emitter);
    if (env_.canOrder && !env_.canOrder()) co_return;
    QPointer<OrderingDeliveryBloc> self(this);
    Order order = state().order.clone();
    const QString now = nowText();
    const std::optional<QDateTime> at = env_.now ? std::optional<QDateTime>(env_.now()) : std::nullopt;
    const std::optional<std::int64_t> status = env_.newOrderStatusId ? env_.newOrderStatusId() : std::nullopt;
    if (order.status.value_or(-1) == -1) {
        if (status) order.status = *status;
        order.bookingTime = now;
        order.updateTime(true, at);
    } else {
        order.synFlag = 1;
        order.versionCode += 1;
        order.updateTime(false, at);
    }
    std::vector<OrderItem> items = order.orderItems.items();
    for (OrderItem& line : items) {
        if (line.status.value_or(-1) != -1) continue;
        if (status) line.status = *status;
        line.lastUpdate = now;
        line.lastUpdateLocal = now;
    }
    order.orderItems.set(std::move(items));
    const SaveOrderResult result = co_await saveOnline(std::move(order));
    if (!self || isClosed()) co_return;
    if (!result.isSuccess || !result.order) {
        toastError(result.errorDetails.value_or(S::current().errorHasOccurred()));
        co_return;
    }
    if (afterCreate) afterCreate();
    if (env_.openDetail) env_.openDetail(*result.order);
}
