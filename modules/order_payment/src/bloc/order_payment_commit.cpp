// The pay commit: checks, payment lines, statuses, the save, and what follows a save on the
// counter computer. Debt payments first pass the debt confirmation.

#include <QCoro/QCoroTask>
#include <QPointer>

#include <cmath>

#include "common/clock.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/order/order_bill_info.h"
#include "data/entities/order/order_info_ext.h"
#include "domain/order_engine/order_logging_service.h"
#include "domain/order_engine/order_recalculation.h"
#include "order_payment/bloc/order_payment_bloc.h"
#include "order_payment/bloc/order_payment_vat_note.h"
#include "order_payment/utils/after_payment_prints.h"
#include "resources/s.h"

namespace {

bool orderPaymentDebtFund(const std::optional<Asset>& asset) {
    return asset && (asset->kind() == AssetType::debt || asset->type.value_or(0) == 10);
}

QString orderPaymentNowText() {
    return Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The shop's tax settings as the order keeps them.
QString orderPaymentTaxText(const ShopOptions& options) {
    Json tax = Json::object();
    tax["selling_price_includes_tax"] = options.sellingPriceIncludedTax;
    tax["calculating_tax_according_to"] = options.typeTaxCalculation;
    tax["tax_percent"] = options.taxPercent.toStdString();
    tax["house_hold_tax"] = options.houseHoldTax;
    tax["not_taxable"] = options.notTaxable;
    return QString::fromStdString(tax.dump());
}

}  // namespace

void OrderPaymentBloc::stopCommit() {
    add(OnToggleOrderReflexingPayment{true});
    if (env_.closeLoading) env_.closeLoading();
}

QCoro::Task<void> OrderPaymentBloc::onPayOrder(const OnPayOrder& event, E& emitter) {
    // Once the order was saved paid, a late tap or a repeated provider answer records nothing.
    if (paid_ || committing_) co_return;
    committing_ = true;
    QPointer<OrderPaymentBloc> self(this);
    if (orderPaymentDebtFund(state().currentAsset)) {
        if (env_.reportToChat) {
            Json details = Json::object();
            details["orderLocalId"] = state().order().localId.toStdString();
            env_.reportToChat(QStringLiteral("Debt payment"), QString(), details);
        }
        const bool confirmed = co_await runDebtPaymentPreFlow(emitter);
        if (!self) co_return;
        if (confirmed) co_await performPayOrder(emitter, true, event.qrData, event.printServiceTicket);
    } else {
        co_await performPayOrder(emitter, false, event.qrData, event.printServiceTicket);
    }
    if (self) committing_ = false;
}

QCoro::Task<bool> OrderPaymentBloc::runDebtPaymentPreFlow(E& emitter) {
    const std::optional<Asset> fund = state().currentAsset;
    if (!orderPaymentDebtFund(fund) || !mounted()) co_return false;
    const std::optional<PaymentMethodDto> line = currentPaymentMethod(fund);
    const double amount = line ? line->pay : currentAmount();
    co_return co_await handlePaymentDebt(emitter, state().addedMethods, *fund, amount, false);
}

QCoro::Task<bool> OrderPaymentBloc::handlePaymentDebt(E& emitter, QList<PaymentMethodDto> lines,
                                                      Asset fund, double amount,
                                                      bool autoPayAfterConfirm) {
    orderBeforeDistribution_.reset();
    QPointer<OrderPaymentBloc> self(this);
    std::optional<OrderCustomer> customer = state().customer;
    const bool mustChoose = !customer || customer->id == 0;
    const bool invoiceNote = mustChoose && state().eInvoiceState.isSelected &&
                             state().eInvoiceState.publishType == 1 &&
                             state().order().vatFlg.value_or(0) == 1;
    if (mustChoose) {
        customer.reset();
        if (env_.selectCustomer) customer = co_await env_.selectCustomer();
        if (!self || !customer) co_return false;
    }
    bool agreed = false;
    if (env_.askDebit) agreed = co_await env_.askDebit(customer->name, amount, invoiceNote);
    if (!self || !agreed || !mounted()) co_return false;
    // The customer goes into the order too: the commit refuses debt without one.
    const OrderCustomer chosen = *customer;
    ObjectState<Order> withCustomer = state().orderState.update([&chosen](auto& order) {
        auto next = std::make_shared<Order>(*order);
        next->customerId = chosen.id;
        next->customerName = chosen.name;
        next->customerPhoneNumber = chosen.phoneNumber;
        next->customeEmail = chosen.email;
        next->customerAddress = chosen.address;
        return next;
    });
    writeAmount(amount);
    emitter(state().copyWith({.rebuildMethods = true,
                              .orderState = withCustomer,
                              .customer = Wrapped<OrderCustomer>::of(chosen),
                              .addedMethods = lines,
                              .currentAsset = Wrapped<Asset>::of(fund)}));
    if (autoPayAfterConfirm && !paid_ && !committing_) {
        committing_ = true;
        co_await performPayOrder(emitter, true, std::nullopt, false);
        if (self) committing_ = false;
    }
    co_return true;
}

QCoro::Task<void> OrderPaymentBloc::performPayOrder(E& emitter, bool debt,
                                                    std::optional<Json> qrData,
                                                    bool printServiceTicket) {
    Q_UNUSED(emitter);
    QPointer<OrderPaymentBloc> self(this);
    add(OnToggleOrderReflexingPayment{false});
    const OrderPaymentState s = state();
    try {
        if (!s.isInited) {
            stopCommit();
            co_return;
        }
        if (!s.hasValidOrderItems()) {
            toastError(S::current().noProductInOrder());
            stopCommit();
            co_return;
        }
        if (env_.canOrder && !env_.canOrder()) {
            stopCommit();
            co_return;
        }
        const double typed = currentAmount();
        const double added = s.addedAmount() + typed;
        double tendered = s.oldAmount() + added;
        const double total = s.getTotalAmount();
        if (added == 0 && s.remainAmount() > 0) {
            toastError(S::current().pleaseInputPaymentAmount());
            stopCommit();
            co_return;
        }
        Order working = s.order().clone();
        bool needPublishEInvoice = s.eInvoiceState.isSelected &&
                                   s.eInvoiceState.publishType == 1 &&
                                   working.vatFlg.value_or(0) == 1;
        if (debt && working.customerId.value_or(0) == 0) {
            toastError(S::current().pleaseSelectCustomer());
            stopCommit();
            co_return;
        }
        bool snapped = false;
        if (tendered != total &&
            NumberFormatUtils::format(tendered) == NumberFormatUtils::format(total)) {
            tendered = total;
            snapped = true;
        }
        if (tendered < total && !debt) {
            bool go = false;
            if (env_.askPartialPayment)
                go = co_await env_.askPartialPayment(tendered, total, needPublishEInvoice);
            if (!self) co_return;
            if (!go) {
                stopCommit();
                co_return;
            }
            if (needPublishEInvoice) {
                working.vatFlg = 0;
                working.eInvoice.reset();
                needPublishEInvoice = false;
            }
        }
        const ShopOptions options = env_.shopOptions ? env_.shopOptions() : ShopOptions{};
        const QString now = orderPaymentNowText();
        const OrderSession session = env_.session ? env_.session() : OrderSession{};

        QList<PaymentMethodDto> lines = s.addedMethods;
        if (!debt) {
            if (std::optional<PaymentMethodDto> current = currentPaymentMethod()) lines << *current;
        }
        if (snapped && !lines.isEmpty()) {
            double sum = 0;
            for (const PaymentMethodDto& line : lines) sum += line.pay;
            lines.back().pay = total - s.oldAmount() - sum + lines.back().pay;
        }
        for (PaymentMethodDto& line : lines) {
            line.paydate = now;
            if (line.customerTreatmentCardId == 0) {
                if (working.customerId) line.customerId = *working.customerId;
                if (working.customerName) line.customerName = *working.customerName;
            }
        }
        OrderPaymentMethodExt::addPaymentMethods(working, lines);
        double paidSum = 0;
        for (const PaymentMethodDto& line : OrderPaymentMethodExt::getPaymentMethods(working))
            paidSum += line.pay;
        const bool fullyPaid = paidSum >= total;

        const std::optional<std::int64_t> newStatus =
            env_.newOrderStatusId ? env_.newOrderStatusId() : std::nullopt;
        if (working.status.value_or(-1) == -1) {
            working.updateTime(true, Clock::instance().now());
            if (working.paymentStatus == 0) working.checkoutTime = now;
            if (newStatus) {
                working.status = *newStatus;
                std::vector<OrderItem> items = working.orderItems.items();
                for (OrderItem& line : items) {
                    if (line.status.value_or(-1) == -1) line.status = *newStatus;
                }
                working.orderItems.set(std::move(items));
            }
        } else if (working.paymentStatus == 0) {
            working.checkoutTime = now;
        }

        if (fullyPaid || debt) {
            working.paymentStatus = debt ? 0 : 3;
            working.paidDate = now;
            const std::optional<std::int64_t> completed =
                env_.completedStatusId ? env_.completedStatusId() : std::nullopt;
            const bool notComplete =
                env_.notCompleteOrderWhenPay && env_.notCompleteOrderWhenPay() == 1;
            const bool deliveryKept =
                working.type.value_or(0) == 5 && !OrderInfoExt::isExternalOrder(working);
            if (completed && !deliveryKept && (!notComplete || debt) &&
                s.shouldCompleteOrderAfterPayment) {
                working.status = *completed;
                const bool keepLineTax = options.typeTaxCalculation != 1 && !options.notTaxable;
                std::vector<OrderItem> items = working.orderItems.items();
                for (OrderItem& line : items) {
                    const std::int64_t st = line.status.value_or(0);
                    if (st == 2 || st == 5 || st == 8) continue;
                    line.status = *completed;
                    line.orderProductVersionCode += 1;
                    if (!keepLineTax) line.productTaxPrice = 0;
                }
                working.orderItems.set(std::move(items));
                if (env_.moneyContext) working = recalculate(working, env_.moneyContext());
            }
        } else {
            working.paymentStatus = 1;
        }
        working.tax = orderPaymentTaxText(options);
        working.versionCode += 1;
        working.cashierId = QString::number(session.accountId);
        working.cashierName = session.accountName;
        working.lastUpdate = now;
        working.lastUpdateLocal = now;
        working.synFlag = 1;
        double deduct = 0;
        for (const PaymentMethodDto& line : s.oldMethods) deduct += line.pay;
        for (const PaymentMethodDto& line : lines) {
            if (line.noRevenueFlg == 1) deduct += line.pay;
        }
        working.paidDeduct = deduct;
        working.autoIssueCardSelling = s.autoIssueCardSelling ? 1 : 0;
        if (working.paymentStatus == 0) working.checkoutTime = now;
        if (working.type.value_or(0) == 2 && working.externalAppIdentifyId.value_or(0) == 0 &&
            s.shouldCompleteOrderAfterPayment)
            working.type = 1;

        BillInfoValues bill;
        bill.refundMoney = Wrapped<double>::of(changeAmount_);
        bill.totalPaid = Wrapped<double>::of(changeAmount_ + tendered);
        if (options.eInvoiceCurrencyExchangeRate.value_or(1) > 1)
            bill.eInvoiceCurrencyExchangeRate =
                Wrapped<double>::of(*options.eInvoiceCurrencyExchangeRate);
        OrderBillInfoExt::setBillInfoValue(working, bill);
        if (debt) working.paidType = 2;

        const PrintOptionDto print = PrintOptionDto::parseJsonToObject(options.printOption);
        const bool kitchenPolicy =
            env_.shouldPrintKitchenWhenPayment
                ? env_.shouldPrintKitchenWhenPayment(working)
                : kitchenOnPayment(working, print);
        const bool printKitchen = kitchenPolicy && s.printKitchen;
        const bool printBill = env_.shouldPrintPaymentCashier
                                   ? env_.shouldPrintPaymentCashier()
                                   : print.isPrintBillWhenPayment == 1;
        OrderPaymentVatNote::write(working, session);
        OrderLoggingService::payment(working, session);

        if (env_.isCashier && !env_.isCashier()) {
            co_await finishOnHandheld(std::move(working), needPublishEInvoice, printKitchen,
                                      qrData);
            co_return;
        }

        bool online = onlineFlg_ || options.requireSaleOnlineFlg == 1 ||
                      working.autoIssueCardSelling.value_or(0) == 1;
        for (const PaymentMethodDto& line : OrderPaymentMethodExt::getPaymentMethods(working)) {
            if (line.assetType == 7) online = true;
        }
        if (env_.showLoading) env_.showLoading();
        SaveOrderHelper::Options saveOptions;
        saveOptions.onlineFlg = online;
        saveOptions.needPublishEInvoice = needPublishEInvoice;
        saveOptions.syncDelay = printBill || printKitchen ? 15 : 0;
        // No co_await inside a conditional expression: g++ 12 destroys its result twice.
        SaveOrderResult result = SaveOrderResult::failure(S::current().errorHasOccurred());
        if (env_.saveOrder) {
            result = co_await env_.saveOrder(working, OrderProcessingPriority::ui, OrderSource::ui,
                                             saveOptions);
        }
        if (env_.closeLoading) env_.closeLoading();
        if (!self) co_return;
        if (result.isSuccess) {
            paid_ = true;
            drafts_.clearDraft();
            if (result.order) {
                AfterPaymentPrints::Input input;
                input.saved = *result.order;
                input.qrData = qrData;
                input.printServiceTicket = printServiceTicket;
                input.printBill = printBill;
                input.printKitchen = printKitchen;
                input.printStamp = s.printStamp;
                input.printLaundryTicket = s.printLaundryTicket;
                input.autoIssueCardSelling = working.autoIssueCardSelling.value_or(0) == 1;
                // The prints and their record run on; the page closes meanwhile.
                auto printing = AfterPaymentPrints::run(env_, std::move(input));
                Q_UNUSED(printing);
            }
            if (onSaved) onSaved(true);
            if (env_.closeLoading) env_.closeLoading();
            co_return;
        }
        if (result.isOldVersion && result.order) {
            if (env_.startWatching) env_.startWatching(result.order->localId);
            if (env_.storeOrderLocally) env_.storeOrderLocally(*result.order);
        } else {
            toastError(result.errorDetails.value_or(S::current().errorHasOccurred()));
        }
        stopCommit();
    } catch (const std::exception& e) {
        if (env_.log) env_.log(QStringLiteral("Payment Failed: %1").arg(e.what()));
        // Only the order's id and the error leave the device: the order itself holds customer
        // details and payment references that a chat room must not receive.
        if (env_.reportToChat) {
            Json details = Json::object();
            details["orderLocalId"] = s.order().localId.toStdString();
            env_.reportToChat(QStringLiteral("Payment Failed"), QString::fromUtf8(e.what()),
                              details);
        }
        if (self) stopCommit();
    }
}
