// The edits the cashier makes while paying: order discounts, surcharges and tax, the automatic
// entries of a payment method, tips, tags, note, line removal, the card-issue switch, the
// commission and the print switches. Every change of the order is one update of the holder (the
// version rises by one); a change of an amount is recalculated, logged and ends with the amount
// field showing what is left to pay.

#include <QCoro/QCoroTask>

#include <algorithm>

#include "data/entities/order/order_info_ext.h"
#include "data/entities/shop/shop_options_ext.h"
#include "domain/order_engine/order_logging_service.h"
#include "domain/order_engine/order_recalculation.h"
#include "order_payment/bloc/order_payment_bloc.h"
#include "resources/s.h"

namespace {

QList<DischargeDto> adjustmentEntriesOfType(const QList<DischargeDto>& entries,
                                            std::int64_t type) {
    QList<DischargeDto> kept;
    for (const DischargeDto& e : entries) {
        if (e.type == type) kept << e;
    }
    return kept;
}

// The automatic entries that belong to another payment method than `assetId`; without an id,
// those of a method that is no longer recorded, added or current.
bool adjustmentEntryOfOtherMethod(const DischargeDto& e, std::optional<std::int64_t> assetId,
                                  const std::vector<std::int64_t>& stateIds) {
    if (e.optionApply != DischargeApplyType::specificAsset) return false;
    const std::int64_t id = e.assetId.value_or(0);
    if (assetId) return id != *assetId;
    return std::find(stateIds.begin(), stateIds.end(), id) == stateIds.end();
}

QList<DischargeDto> adjustmentPresetsFor(const QList<DischargeDto>& presets,
                                         std::optional<std::int64_t> assetId) {
    QList<DischargeDto> kept;
    for (const DischargeDto& p : presets) {
        if (p.optionApply == DischargeApplyType::all ||
            (p.optionApply == DischargeApplyType::specificAsset && assetId &&
             p.assetId.value_or(0) == *assetId))
            kept << p;
    }
    return kept;
}

void adjustmentWriteTips(Order& order, const QList<TipInfo>& tips) {
    if (tips.isEmpty()) {
        order.tip.reset();
        order.tipPrice = 0;
        return;
    }
    Json list = Json::array();
    double sum = 0;
    for (const TipInfo& t : tips) {
        list.push_back(t.toJson());
        sum += t.tipPrice.value_or(0);
    }
    order.tip = QString::fromStdString(list.dump());
    order.tipPrice = sum;
}

}  // namespace

void OrderPaymentBloc::registerAdjustmentHandlers() {
    on<OnChangeOrderDiscountPayment>(&OrderPaymentBloc::onChangeOrderDiscount);
    on<OnChangeOrderSurchargePayment>(&OrderPaymentBloc::onChangeOrderSurcharge);
    on<OnChangeOrderTaxPayment>(&OrderPaymentBloc::onChangeOrderTax);
    on<OnToggleOrderDiscountPercent>(&OrderPaymentBloc::onToggleDiscountPercent);
    on<OnToggleOrderSurchargePercent>(&OrderPaymentBloc::onToggleSurchargePercent);
    on<OnRemoveAutoDiscounts>(&OrderPaymentBloc::onRemoveAutoDiscounts);
    on<OnAddTipPayment>(&OrderPaymentBloc::onAddTip);
    on<OnDeleteTipPayment>(&OrderPaymentBloc::onDeleteTip);
    on<OnDeleteAllTipsPayment>(&OrderPaymentBloc::onDeleteAllTips);
    on<OnApplyPromotionsPayment>(&OrderPaymentBloc::onApplyPromotions);
    on<OnDeleteOrderPromotion>(&OrderPaymentBloc::onDeleteOrderPromotion);
    on<OnScanPromotionCode>(&OrderPaymentBloc::onScanPromotionCode);
    on<OnScanCustomerCode>(&OrderPaymentBloc::onScanCustomerCode);
    on<OnAddFreeGiftPayment>(&OrderPaymentBloc::onAddFreeGift);
    on<OnApplyTreatmentUsagePayment>(&OrderPaymentBloc::onApplyTreatmentUsage);
    on<OnApplyMemberCardDiscount>(&OrderPaymentBloc::onApplyMemberCardDiscount);
    on<OnChangeCustomerPayment>(&OrderPaymentBloc::onChangeCustomer);
    on<OnGetEarnsPoints>(&OrderPaymentBloc::onGetEarnsPoints);
    on<OnValidateVoucherPointAmount>(&OrderPaymentBloc::onValidateVoucherPointAmount);
    on<OnChangeCommissionType>(&OrderPaymentBloc::onChangeCommissionType);
    on<OnChangeCommissionAmount>(&OrderPaymentBloc::onChangeCommissionAmount);
    on<OnChangeStaffOrPartner>(&OrderPaymentBloc::onChangeStaffOrPartner);
    on<OnPrintProvisionalPayment>(&OrderPaymentBloc::onPrintProvisional);
    on<OnChangePrintFlagWithType>(&OrderPaymentBloc::onChangePrintFlag);
    on<OnChangeOrderTags>(&OrderPaymentBloc::onChangeOrderTags);
    on<OnChangeOrderNotePayment>(&OrderPaymentBloc::onChangeOrderNote);
    on<OnDeleteOrderItemPayment>(&OrderPaymentBloc::onDeleteOrderItems);
    on<OnChangeAutoIssueCardSelling>(&OrderPaymentBloc::onChangeAutoIssueCardSelling);
}

void OrderPaymentBloc::loadAdjustmentSetup(const ShopOptions& options) {
    discountPresets_ = ShopOptionsExt::getDiscounts(options);
    surchargePresets_ = ShopOptionsExt::getSurcharges(options);
}

OrderSession OrderPaymentBloc::adjustmentSession() const {
    return env_.session ? env_.session() : OrderSession{};
}

Order OrderPaymentBloc::recalculated(const Order& order) const {
    return env_.moneyContext ? recalculate(order, env_.moneyContext()) : order;
}

ObjectState<Order> OrderPaymentBloc::changeOrder(const std::function<void(Order&)>& change) const {
    return state().orderState.update([&](const std::shared_ptr<Order>& current) {
        // The held order is shared with earlier states and the page: change a copy.
        auto next = std::make_shared<Order>(*current);
        change(*next);
        return next;
    });
}

bool OrderPaymentBloc::permitted(const char* permission) const {
    return !env_.hasPermission || env_.hasPermission(QString::fromLatin1(permission));
}

void OrderPaymentBloc::changeDischarge(bool discount,
                                       const std::optional<OrderAdjustmentConfig>& config,
                                       const std::optional<QList<DischargeDto>>& entries,
                                       const std::function<void()>& onDone, E& emitter) {
    QList<DischargeDto> list;
    if (config) {
        // NaN fails the comparison too: nothing typed is nothing applied.
        if (config->value > 0) {
            DischargeDto e;
            e.type = DischargeDto::kManualType;
            e.isPercent = config->isPercent;
            e.percent = config->isPercent ? config->value : 0;
            e.price = config->isPercent ? 0 : config->value;
            e.priceBeforeTax = e.price;
            e.reason = config->reason.value_or(QString());
            // A surcharge always applies to the original price.
            e.applyOnOriginalPriceFlg = discount && config->afterFlg ? 0 : 1;
            list << e;
        }
    } else if (entries) {
        list = *entries;
    }
    const OrderSession who = adjustmentSession();
    const ObjectState<Order> holder = changeOrder([&](Order& order) {
        const QList<DischargeDto> present =
            discount ? OrderExtraDiscountSurchargeExt::getExtraDiscounts(order)
                     : OrderExtraDiscountSurchargeExt::getExtraSurcharges(order);
        if (!list.isEmpty()) {
            OrderLoggingService::changeOrderDiscountSurcharge(
                order, who, std::vector<DischargeDto>(list.begin(), list.end()), discount);
        } else if (!present.isEmpty()) {
            OrderLoggingService::removeOrderDiscountSurcharge(order, who, present.first(),
                                                              discount);
        }
        // Only the counter's own entries are replaced; promotions and the card-rank discount
        // stay.
        QList<DischargeDto> kept;
        for (const DischargeDto& e : present) {
            if (e.type != DischargeDto::kManualType) kept << e;
        }
        for (DischargeDto e : list) {
            e.type = DischargeDto::kManualType;
            kept << e;
        }
        if (discount) OrderExtraDiscountSurchargeExt::setExtraDiscounts(order, kept);
        else OrderExtraDiscountSurchargeExt::setExtraSurcharges(order, kept);
        order = recalculated(order);
    });
    if (discount) discountReasonText = holder.data->discountReason.value_or(QString());
    else surchargeReasonText = holder.data->surchargeReason.value_or(QString());
    emitter(state().copyWith({.rebuildAdjustment = true, .orderState = holder}));
    updateRemainAmount(state());
    if (onDone) onDone();
    // A lower total may leave points or a voucher paying more than is owed.
    if (discount) add(OnValidateVoucherPointAmount{});
}

void OrderPaymentBloc::onChangeOrderDiscount(const OnChangeOrderDiscountPayment& event,
                                             E& emitter) {
    changeDischarge(true, event.config, event.entries, event.onDone, emitter);
}

void OrderPaymentBloc::onChangeOrderSurcharge(const OnChangeOrderSurchargePayment& event,
                                              E& emitter) {
    changeDischarge(false, event.config, event.entries, event.onDone, emitter);
}

void OrderPaymentBloc::applyInitialTax(const Order& order, const ShopOptions& options,
                                       E& emitter) {
    // An untaxed order takes the shop's tax when the shop taxes whole orders.
    bool ok = false;
    const double shopTax = options.taxPercent.trimmed().toDouble(&ok);
    if (order.taxPercent > 0 || !ok || shopTax <= 0 || options.typeTaxCalculation != 1 ||
        options.notTaxable || order.isPaid())
        return;
    onChangeOrderTax(OnChangeOrderTaxPayment{shopTax}, emitter);
}

void OrderPaymentBloc::onChangeOrderTax(const OnChangeOrderTaxPayment& event, E& emitter) {
    const OrderSession who = adjustmentSession();
    const ObjectState<Order> holder = changeOrder([&](Order& order) {
        order.taxPercent = event.taxPercent;
        order = recalculated(order);
        OrderLoggingService::changeTax(order, who, event.taxPercent);
    });
    emitter(state().copyWith({.rebuildAdjustment = true, .orderState = holder}));
    updateRemainAmount(state());
}

void OrderPaymentBloc::togglePercent(bool discount, bool isPercent, E& emitter) {
    // Only which stored value the panel shows and edits changes: no recalculation, no log.
    const ObjectState<Order> holder = changeOrder([&](Order& order) {
        QList<DischargeDto> list = discount
                                       ? OrderExtraDiscountSurchargeExt::getExtraDiscounts(order)
                                       : OrderExtraDiscountSurchargeExt::getExtraSurcharges(order);
        for (DischargeDto& e : list) {
            if (e.type == DischargeDto::kManualType) e.isPercent = isPercent;
        }
        if (discount) OrderExtraDiscountSurchargeExt::setExtraDiscounts(order, list);
        else OrderExtraDiscountSurchargeExt::setExtraSurcharges(order, list);
    });
    emitter(state().copyWith({.rebuildAdjustment = true, .orderState = holder}));
}

void OrderPaymentBloc::onToggleDiscountPercent(const OnToggleOrderDiscountPercent& event,
                                               E& emitter) {
    togglePercent(true, event.isPercent, emitter);
}

void OrderPaymentBloc::onToggleSurchargePercent(const OnToggleOrderSurchargePercent& event,
                                                E& emitter) {
    togglePercent(false, event.isPercent, emitter);
}

Completer<void>::Future OrderPaymentBloc::autoApplyDisSur(std::optional<std::int64_t> assetId) {
    Completer<void> done;
    const QList<DischargeDto> discounts = adjustmentPresetsFor(discountPresets_, assetId);
    const QList<DischargeDto> surcharges = adjustmentPresetsFor(surchargePresets_, assetId);
    // Handlers run side by side: each step is queued only once the step before it finished, so
    // a waiting caller sees every automatic entry in place.
    // Copies of a completer share its state: each callback finishes its own copy.
    auto finish = [done] {
        Completer<void> last = done;
        last.tryComplete();
    };
    auto applySurcharges = [this, surcharges, finish]() {
        if (surcharges.isEmpty()) {
            finish();
            return;
        }
        add(OnChangeOrderSurchargePayment{{}, surcharges, finish});
    };
    add(OnRemoveAutoDiscounts{assetId, [this, discounts, applySurcharges]() {
                                  if (discounts.isEmpty()) {
                                      applySurcharges();
                                      return;
                                  }
                                  add(OnChangeOrderDiscountPayment{{}, discounts, applySurcharges});
                              }});
    return done.future();
}

void OrderPaymentBloc::onRemoveAutoDiscounts(const OnRemoveAutoDiscounts& event, E& emitter) {
    const OrderPaymentState& s = state();
    const std::vector<std::int64_t> ids = s.assetIds();
    std::optional<ApplyPromotionResult> pass;
    const ObjectState<Order> holder = changeOrder([&](Order& order) {
        auto drop = [&](QList<DischargeDto> list) {
            const qsizetype before = list.size();
            list.removeIf([&](const DischargeDto& e) {
                return adjustmentEntryOfOtherMethod(e, event.assetId, ids);
            });
            return std::make_pair(list, list.size() != before);
        };
        auto [discounts, discountsGone] =
            drop(OrderExtraDiscountSurchargeExt::getExtraDiscounts(order));
        if (discountsGone) {
            OrderExtraDiscountSurchargeExt::setExtraDiscounts(order, discounts);
            order = recalculated(order);
        }
        auto [surcharges, surchargesGone] =
            drop(OrderExtraDiscountSurchargeExt::getExtraSurcharges(order));
        if (surchargesGone) {
            OrderExtraDiscountSurchargeExt::setExtraSurcharges(order, surcharges);
            order = recalculated(order);
        }
        if (s.shouldCompleteOrderAfterPayment) {
            pass = autoApplyPromotion(order, s.appliedPromotions, s.customer, s.offAutoIds);
            order = pass->order;
        }
    });
    OrderPaymentState::Changes changes{.rebuildPromotions = true,
                                       .rebuildAdjustment = true,
                                       .orderState = holder};
    if (pass) {
        changes.appliedPromotions = pass->appliedPromotions;
        changes.freeGiftPromotions = pass->freeGiftPromotions;
        changes.rebuildFreeGift = true;
    }
    emitter(state().copyWith(changes));
    if (event.onDone) event.onDone();
}

void OrderPaymentBloc::emitTips(ObjectState<Order> holder, E& emitter) {
    emitter(state().copyWith({.rebuildAdjustment = true,
                              .rebuildMethods = true,
                              .rebuildTipPaymentInfo = true,
                              .orderState = std::move(holder)}));
    updateRemainAmount(state());
}

void OrderPaymentBloc::onAddTip(const OnAddTipPayment& event, E& emitter) {
    QList<TipInfo> tips = OrderInfoExt::tipInfos(state().order());
    TipInfo tip;
    tip.staffId = event.staff.customerSupplierId;
    tip.staffName = event.staff.fullName;
    tip.staffGroupId = event.staff.customerSupplierGroupId;
    tip.tipPercent = event.percent;
    tip.tipPrice = event.amount;
    tips << tip;
    emitTips(changeOrder([&](Order& order) {
                 adjustmentWriteTips(order, tips);
                 order = recalculated(order);
             }),
             emitter);
}

void OrderPaymentBloc::onDeleteTip(const OnDeleteTipPayment& event, E& emitter) {
    QList<TipInfo> tips = OrderInfoExt::tipInfos(state().order());
    tips.removeIf([&](const TipInfo& t) { return t.staffId == event.tip.staffId; });
    emitTips(changeOrder([&](Order& order) {
                 adjustmentWriteTips(order, tips);
                 order = recalculated(order);
             }),
             emitter);
}

void OrderPaymentBloc::onDeleteAllTips(const OnDeleteAllTipsPayment&, E& emitter) {
    emitTips(changeOrder([&](Order& order) {
                 adjustmentWriteTips(order, {});
                 order = recalculated(order);
             }),
             emitter);
}

void OrderPaymentBloc::onChangeOrderTags(const OnChangeOrderTags& event, E& emitter) {
    const ObjectState<Order> holder =
        changeOrder([&](Order& order) { order.tags = QStringList{event.tag}; });
    emitter(state().copyWith({.rebuildTags = true, .orderState = holder}));
}

void OrderPaymentBloc::onChangeOrderNote(const OnChangeOrderNotePayment& event, E& emitter) {
    const OrderSession who = adjustmentSession();
    const ObjectState<Order> holder = changeOrder([&](Order& order) {
        const QString old = order.note.value_or(QString());
        if (old == event.note) return;
        OrderLoggingService::changeNote(order, who, old, event.note);
        order.note = event.note;
    });
    emitter(state().copyWith({.rebuildAppBar = true, .orderState = holder}));
}

void OrderPaymentBloc::onDeleteOrderItems(const OnDeleteOrderItemPayment& event, E& emitter) {
    if (event.lines.isEmpty() || (env_.canOrder && !env_.canOrder())) return;
    const OrderPaymentState& s = state();
    std::optional<ApplyPromotionResult> pass;
    const ObjectState<Order> holder = changeOrder([&](Order& order) {
        std::vector<OrderItem> items = order.orderItems.items();
        for (const OrderItem& gone : event.lines) {
            // Toppings and parts hang under their line and go with it.
            std::erase_if(items, [&](const OrderItem& l) {
                return l.orderProductLocalId == gone.orderProductLocalId ||
                       l.orderProductParentId.value_or(QString()) == gone.orderProductLocalId;
            });
        }
        order.orderItems.set(std::move(items));
        if (s.shouldCompleteOrderAfterPayment) {
            pass = autoApplyPromotion(order, s.appliedPromotions, s.customer, s.offAutoIds);
            order = pass->order;
        }
    });
    OrderPaymentState::Changes changes{.orderState = holder};
    if (pass) {
        changes.appliedPromotions = pass->appliedPromotions;
        changes.freeGiftPromotions = pass->freeGiftPromotions;
        changes.rebuildFreeGift = true;
    }
    emitter(state().copyWith(changes));
}

void OrderPaymentBloc::onChangeAutoIssueCardSelling(const OnChangeAutoIssueCardSelling&,
                                                    E& emitter) {
    emitter(state().copyWith({.autoIssueCardSelling = !state().autoIssueCardSelling}));
}

CommisionExpenseState OrderPaymentBloc::commissionExpenseInfo(const ShopOptions& options) const {
    CommisionExpenseState info;
    if (options.displayPartnerPayment != 1) return info;
    if (env_.staffs) info.staffs = env_.staffs();
    const std::optional<std::int64_t> supplierId =
        env_.userSupplierId ? env_.userSupplierId() : std::nullopt;
    auto mine = std::find_if(info.staffs.begin(), info.staffs.end(), [&](const Staff& st) {
        return st.customerSupplierId == supplierId;
    });
    if (mine != info.staffs.end()) {
        info.currentStaff = *mine;
    } else {
        // A cashier missing from the stored staff can still earn the commission.
        const OrderSession who = adjustmentSession();
        Staff self;
        self.id = who.accountId;
        self.fullName = who.accountName;
        self.customerSupplierId = supplierId;
        info.staffs << self;
        info.currentStaff = self;
    }
    if (env_.partners) info.partners = env_.partners();
    if (!info.partners.isEmpty()) info.currentPartner = info.partners.first();
    const ShopOptionsExt::CommissionExpenseConfig config =
        ShopOptionsExt::commissionExpenseConfig(options);
    info.allowInput = config.allowInput;
    info.suggestions = config.suggestions;
    return info;
}

void OrderPaymentBloc::onChangeCommissionType(const OnChangeCommissionType& event, E& emitter) {
    CommisionExpenseState next = state().commisionExpenseState;
    next.type = event.type;
    emitter(state().copyWith({.commisionExpenseState = next}));
}

void OrderPaymentBloc::onChangeCommissionAmount(const OnChangeCommissionAmount& event,
                                                E& emitter) {
    CommisionExpenseState next = state().commisionExpenseState;
    next.amount = event.amount;
    emitter(state().copyWith({.commisionExpenseState = next}));
}

void OrderPaymentBloc::onChangeStaffOrPartner(const OnChangeStaffOrPartner& event, E& emitter) {
    CommisionExpenseState next = state().commisionExpenseState;
    if (event.staff) {
        next.currentStaff = event.staff;
        next.accountId = event.staff->customerSupplierId;
        next.accountName = event.staff->fullName.value_or(QString());
    }
    if (event.partner) next.currentPartner = event.partner;
    emitter(state().copyWith({.commisionExpenseState = next}));
}

bool operator==(const CommisionExpenseState& a, const CommisionExpenseState& b) {
    auto staffKey = [](const std::optional<Staff>& s) {
        return s ? std::optional(std::make_pair(s->id, s->customerSupplierId)) : std::nullopt;
    };
    return a.type == b.type && a.accountId == b.accountId && a.accountName == b.accountName &&
           a.amount == b.amount && a.staffs.size() == b.staffs.size() &&
           staffKey(a.currentStaff) == staffKey(b.currentStaff) && a.partners == b.partners &&
           a.currentPartner == b.currentPartner && a.allowInput == b.allowInput &&
           a.suggestions == b.suggestions;
}

void OrderPaymentBloc::onChangePrintFlag(const OnChangePrintFlagWithType& event, E& emitter) {
    const bool on = event.value;
    auto toast = [this](const QString& text) {
        if (env_.showToastSuccess) env_.showToastSuccess(text);
    };
    switch (event.type) {
    case ChangePrintType::printPayment: {
        // The one switch that outlives the checkout: it is this device's shop setting.
        PrintOptionDto print = state().printOption;
        print.isPrintBillWhenPayment = on ? 1 : 0;
        if (env_.saveShopOptions && env_.shopOptions) {
            ShopOptions options = env_.shopOptions();
            options.printOption = print.parseToStringJson();
            env_.saveShopOptions(options);
        }
        emitter(state().copyWith({.rebuildAppBar = true, .printOption = print}));
        toast(on ? S::current().printPaymentEnabled() : S::current().printPaymentDisabled());
        break;
    }
    case ChangePrintType::printKitchen:
        emitter(state().copyWith({.rebuildAppBar = true, .printKitchen = on}));
        saveDraft(QStringLiteral("printKitchen"), on);
        toast(on ? S::current().printKitchenEnabled() : S::current().printKitchenDisabled());
        break;
    case ChangePrintType::printStamp:
        emitter(state().copyWith({.rebuildAppBar = true, .printStamp = on}));
        saveDraft(QStringLiteral("printStamp"), on);
        toast(on ? S::current().printStampEnabled() : S::current().printStampDisabled());
        break;
    case ChangePrintType::printLaundryTicket:
        emitter(state().copyWith({.rebuildAppBar = true, .printLaundryTicket = on}));
        saveDraft(QStringLiteral("printLaundryTicket"), on);
        toast(on ? S::current().printLaundryTicketEnabled()
                 : S::current().printLaundryTicketDisabled());
        break;
    }
}
