#include "return_order/return_order_bloc.h"

#include "common/clock.h"
#include "common/utils/date_time_utils.h"
#include "data/entities/order/payment_method_dto.h"
#include "domain/order_engine/money_rounding.h"
#include "resources/s.h"
#include "services/save_order_helper.h"

using namespace ReturnOrderEvents;

namespace {

QString returnNowText(const QDateTime& now) {
    return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

ReturnOrderBloc::ReturnOrderBloc(ReturnOrderEnvironment environment, Order order, QObject* parent)
    : Bloc<ReturnOrderState>(ReturnOrderState{std::move(order)}, parent),
      env_(std::move(environment)) {
    on<OnInitReturnOrder>(&ReturnOrderBloc::onInit, BlocConcurrency::concurrent());
    on<OnChangeAsset>(
        [this](const OnChangeAsset& event, Emitter<ReturnOrderState>& emitter) {
            attempt_.reset();
            ReturnOrderState::Changes changes;
            changes.selectedAsset = std::optional<Asset>(event.asset);
            emitter(state().copyWith(std::move(changes)));
        },
        BlocConcurrency::concurrent());
    on<OnChangeOrderNote>(
        [this](const OnChangeOrderNote& event, Emitter<ReturnOrderState>& emitter) {
            attempt_.reset();
            ReturnOrderState::Changes changes;
            changes.note = event.note;
            emitter(state().copyWith(std::move(changes)));
        },
        BlocConcurrency::concurrent());
    on<OnSelectReturnItem>(
        [this](const OnSelectReturnItem& event, Emitter<ReturnOrderState>& emitter) {
            std::vector<OrderItem> lines = state().selectedReturnItems;
            if (event.index < 0 || event.index >= static_cast<int>(lines.size())) return;
            OrderItem& line = lines[static_cast<std::size_t>(event.index)];
            line.selectedReturnQuantity =
                event.selected ? ReturnOrderStateX::remainingQuantity(line) : 0;
            emitLines(std::move(lines), emitter);
        },
        BlocConcurrency::concurrent());
    on<OnSelectAllReturnItems>(
        [this](const OnSelectAllReturnItems& event, Emitter<ReturnOrderState>& emitter) {
            std::vector<OrderItem> lines = state().selectedReturnItems;
            for (OrderItem& line : lines) {
                line.selectedReturnQuantity =
                    event.selected ? ReturnOrderStateX::remainingQuantity(line) : 0;
            }
            emitLines(std::move(lines), emitter);
        },
        BlocConcurrency::concurrent());
    on<OnChangeQuantityReturn>(
        [this](const OnChangeQuantityReturn& event, Emitter<ReturnOrderState>& emitter) {
            std::vector<OrderItem> lines = state().selectedReturnItems;
            if (event.index < 0 || event.index >= static_cast<int>(lines.size())) return;
            OrderItem& line = lines[static_cast<std::size_t>(event.index)];
            // More than is left, or less than nothing, is no return the server could take.
            if (event.quantity < 0 ||
                event.quantity > ReturnOrderStateX::remainingQuantity(line)) {
                return;
            }
            line.selectedReturnQuantity = event.quantity;
            emitLines(std::move(lines), emitter);
        },
        BlocConcurrency::concurrent());
    on<OnConfirmReturnOrder>(&ReturnOrderBloc::onConfirm, BlocConcurrency::droppable());
}

void ReturnOrderBloc::emitLines(std::vector<OrderItem> lines, Emitter<ReturnOrderState>& emitter) {
    attempt_.reset();
    ReturnOrderState::Changes changes;
    changes.selectedReturnItems = std::move(lines);
    changes.rebuildReturnItems = true;
    changes.rebuildSummary = true;
    emitter(state().copyWith(std::move(changes)));
}

QCoro::Task<void> ReturnOrderBloc::onInit(const OnInitReturnOrder&,
                                          Emitter<ReturnOrderState>& emitter) {
    try {
        const bool forceAll = env_.mustReturnAll && env_.mustReturnAll();
        std::optional<ShopOptions> options = env_.shopOptions ? env_.shopOptions() : std::nullopt;
        QList<Asset> assets = env_.assets ? env_.assets() : QList<Asset>{};
        std::optional<Asset> selected;
        for (const Asset& asset : assets) {
            if (asset.defaultFlg == 1) {
                selected = asset;
                break;
            }
        }
        const Order& given = state().order;
        std::vector<OrderItem> initial(given.orderItems.begin(), given.orderItems.end());
        Order spread = env_.spreadDiscountAndSurcharge
                           ? env_.spreadDiscountAndSurcharge(given.clone())
                           : given.clone();
        std::vector<OrderItem> returnable;
        for (const OrderItem& line : spread.orderItems) {
            if (!ReturnOrderStateX::isReturnable(line)) continue;
            OrderItem copy = line.clone();
            copy.selectedReturnQuantity = forceAll ? ReturnOrderStateX::remainingQuantity(line) : 0;
            returnable.push_back(std::move(copy));
        }
        const QString note = spread.note.value_or(QString());
        ReturnOrderState::Changes changes;
        changes.order = std::move(spread);
        changes.isInit = false;
        changes.assets = std::move(assets);
        changes.selectedAsset = std::move(selected);
        changes.shopOption = std::move(options);
        changes.initialOrderItems = std::move(initial);
        changes.selectedReturnItems = std::move(returnable);
        changes.forceReturnAllItems = forceAll;
        changes.rebuildReturnItems = true;
        changes.rebuildSummary = true;
        changes.note = note;
        emitter(state().copyWith(std::move(changes)));
    } catch (...) {
        if (env_.logError) env_.logError(std::current_exception());
    }
    co_return;
}

const ReturnOrderBloc::Attempt& ReturnOrderBloc::attempt() {
    if (!attempt_) {
        Attempt next;
        next.localId = env_.newLocalId();
        next.codeLocal = QStringLiteral("RIR") + (env_.newCodePart ? env_.newCodePart() : QString());
        next.transactionLocalId = env_.newLocalId();
        attempt_ = std::move(next);
    }
    return *attempt_;
}

Order ReturnOrderBloc::buildReturnOrder(const QDateTime& now) {
    const ReturnOrderState& s = state();
    const MoneyRounding rounding = MoneyRounding::current();
    const Attempt& id = attempt();

    std::vector<OrderItem> lines;
    int index = 0;
    for (const OrderItem& line : s.selectedReturnItems) {
        const double quantity = line.selectedReturnQuantity;
        if (quantity <= 0) continue;
        // The return's lines are rows of their own: line ids are unique in the store, and a
        // line keeping the original's id would take it away from the paid order.
        OrderItem copy =
            line.clone(id.localId, id.localId + QStringLiteral("-") + QString::number(index++));
        copy.number = -quantity;
        copy.grandTotal = -ReturnOrderStateX::lineRefund(line);
        copy.returnFlag = 1;
        copy.returnType = 2;
        lines.push_back(std::move(copy));
    }

    const double refund = ReturnOrderStateX::returnedAmount(s);
    const double tax = ReturnOrderStateX::totalTaxPrice(s);
    const double totalRefund = rounding.ofDouble(refund + tax);
    const QString nowText = returnNowText(now);

    Order order = s.order.clone();
    order.localId = id.localId;
    order.orderItems.set(std::move(lines));

    const Asset asset = s.selectedAsset.value_or(Asset{});
    PaymentMethodDto payment;
    payment.transactionLocalId = id.transactionLocalId;
    payment.masterShopId = asset.shopId;
    payment.assetId = asset.assetId;
    payment.assetName = asset.name;
    payment.assetType = asset.type.value_or(0);
    payment.assetCurrency = std::nullopt;
    payment.noRevenueFlg = asset.noRevenueFlg.value_or(0);
    payment.pay = -totalRefund;
    payment.amount = 0;
    payment.debt = 0;
    payment.paytype = 2;
    payment.paydate = nowText;
    payment.note = QStringLiteral("from_payment");
    payment.versionCode = 1;
    const bool hasCustomer = order.customerId.value_or(0) != 0;
    payment.customerId = hasCustomer ? *order.customerId : asset.customerId.value_or(0);
    payment.customerName = hasCustomer ? order.customerName.value_or(QString())
                                       : asset.customerName.value_or(QString());
    payment.customerTreatmentCardId = 0;
    payment.customerUsedPoint = 0;
    payment.voucherDetail = std::nullopt;
    payment.ewalletType = asset.eWalletType.value_or(0);
    payment.ewalletInfo = asset.eWalletInfo.value_or(QString());
    payment.ewalletTransactionFlg = 0;
    payment.ewalletTransactionPaidFlg = 0;
    payment.ewalletTransactionLocalId = QString();
    payment.prepaidCardChargedId = QString();
    payment.prepaidCardDebtAmount = 0;

    order.paymentStatus = 3;
    order.code = std::nullopt;
    order.codeLocal = id.codeLocal;
    order.sourceType = 2;
    order.returnFlag = 1;
    order.versionCode = 1;
    order.type = 1;
    order.synFlag = 1;
    order.grandTotal = -totalRefund;
    order.paidTotal = -totalRefund;
    order.totalPrice = -totalRefund;
    order.total = -refund;
    order.taxPrice = -tax;
    order.note = s.note;
    const ReturnOrderEnvironment::Cashier cashier =
        env_.cashier ? env_.cashier() : ReturnOrderEnvironment::Cashier{};
    order.cashierId = QString::number(cashier.accountId);
    order.cashierName = cashier.fullName;
    for (std::optional<QString>* field :
         {&order.regdate, &order.regdateLocal, &order.orderDate, &order.paidDate,
          &order.lastUpdate, &order.lastUpdateLocal, &order.returnDate, &order.checkoutTime,
          &order.bookingTime}) {
        *field = nowText;
    }
    const ReturnOrderEnvironment::Shift shift =
        env_.shift ? env_.shift() : ReturnOrderEnvironment::Shift{};
    order.shiftId = shift.shiftId;
    order.shiftLocalId = shift.shiftLocalId;
    order.shiftName = shift.shiftName;
    order.multipayMethod =
        QString::fromStdString(Json::array({payment.toJson()}).dump());
    order.billInfo = QStringLiteral("{}");
    return order;
}

QCoro::Task<void> ReturnOrderBloc::onConfirm(const OnConfirmReturnOrder& event,
                                             Emitter<ReturnOrderState>& emitter) {
    Q_UNUSED(emitter);
    const S s = S::current();
    try {
        bool anySelected = false;
        for (const OrderItem& line : state().selectedReturnItems) {
            anySelected = anySelected || line.selectedReturnQuantity > 0;
        }
        if (!anySelected) {
            if (env_.toastError) env_.toastError(s.pleaseSelectProductToReturn());
            co_return;
        }
        if (!state().selectedAsset || state().selectedAsset->assetId < 1) {
            if (env_.toastError) env_.toastError(s.pleaseSelectAsset());
            co_return;
        }
        const QString sourceLocalId = state().order.localId;
        Order returnOrder = buildReturnOrder(Clock::instance().now());
        const std::vector<OrderItem> initial = state().initialOrderItems;
        const SaveOrderResult result = co_await env_.saveOnline(returnOrder, sourceLocalId);
        if (!result.isSuccess) {
            if (env_.toastError) {
                env_.toastError(result.errorDetails && !result.errorDetails->isEmpty()
                                    ? *result.errorDetails
                                    : s.errorHasOccurred());
            }
            co_return;
        }
        // Done: a later confirmation is another return.
        attempt_.reset();
        Order printCopy = (result.order ? *result.order : returnOrder).clone();
        std::vector<OrderItem> printed(printCopy.orderItems.begin(), printCopy.orderItems.end());
        for (OrderItem& line : printed) line.returnFlag = 1;
        for (const OrderItem& line : initial) printed.push_back(line);
        printCopy.orderItems.set(std::move(printed));
        if (env_.printReturn) env_.printReturn(std::move(printCopy));
        if (event.onSuccess) event.onSuccess();
    } catch (...) {
        if (env_.logError) env_.logError(std::current_exception());
        // Whether the server took the return is unknown: the same return (same identity) may
        // be confirmed again and counts once.
        if (env_.toastError) env_.toastError(s.errorHasOccurred());
    }
}
