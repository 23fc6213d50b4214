// Promotions at checkout, the card-rank discount, the customer change and the limits that keep
// points and vouchers within what the order owes.

#include <QCoro/QCoroTask>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/order_bill_info.h"
#include "domain/order_engine/order_logging_service.h"
#include "domain/order_engine/order_recalculation.h"
#include "common/utils/number_format_utils.h"
#include "domain/order_engine/promotion/promotion_helper.h"
#include "data/entities/promotion/promotion_ext.h"
#include "domain/promotion_use_case.h"
#include "order_payment/bloc/order_payment_bloc.h"
#include "resources/s.h"
#include "sales_core/utils/sales_utils.h"

namespace {

std::unordered_set<std::int64_t> promotionsOffSet(const std::set<std::int64_t>& ids) {
    return {ids.begin(), ids.end()};
}

std::optional<std::int64_t> promotionsCustomerId(const std::optional<OrderCustomer>& c) {
    return c ? std::optional<std::int64_t>(c->id) : std::nullopt;
}

}  // namespace

ApplyPromotionResult OrderPaymentBloc::autoApplyPromotion(
    const Order& order, const std::vector<Promotion>& applied,
    const std::optional<OrderCustomer>& customer, const std::set<std::int64_t>& offAutoIds) const {
    if (!env_.promotions || !env_.moneyContext) {
        ApplyPromotionResult result;
        result.order = recalculated(order);
        result.appliedPromotions = applied;
        result.freeGiftPromotions = state().freeGiftPromotions;
        return result;
    }
    const OrderMoneyContext money = env_.moneyContext();
    const OrderSession who = adjustmentSession();
    const PromotionEngineContext context{money, who, *env_.promotions};
    return PromotionHelper::autoApplyPromotionToOrder(
        context, applied, promotionsCustomerId(customer),
        customer ? customer->groupId : std::nullopt, promotionsOffSet(offAutoIds), order);
}

std::vector<Promotion> OrderPaymentBloc::promotionsAppliedFrom(const Order& order) const {
    if (!env_.promotions || !env_.moneyContext) return {};
    const OrderMoneyContext money = env_.moneyContext();
    const OrderSession who = adjustmentSession();
    const PromotionEngineContext context{money, who, *env_.promotions};
    return PromotionHelper::getPromotionsAppliedFromOrder(context, order).promotions;
}

void OrderPaymentBloc::saveOffAutoIds(const std::set<std::int64_t>& ids) {
    Json list = Json::array();
    for (std::int64_t id : ids) list.push_back(id);
    saveDraft(QStringLiteral("offAutoIds"), list);
}

void OrderPaymentBloc::onApplyPromotions(const OnApplyPromotionsPayment& event, E& emitter) {
    const OrderPaymentState& s = state();
    // The picked list replaces the applied one; what was applied and is left out stays off.
    std::set<std::int64_t> off = s.offAutoIds;
    for (const Promotion& p : s.appliedPromotions) {
        if (p.promotionId) off.insert(*p.promotionId);
    }
    for (const Promotion& p : event.promotions) {
        if (p.promotionId) off.erase(*p.promotionId);
    }
    ApplyPromotionResult result;
    result.order = s.order();
    result.appliedPromotions = event.promotions;
    if (env_.promotions && env_.moneyContext) {
        const OrderMoneyContext money = env_.moneyContext();
        const OrderSession who = adjustmentSession();
        const PromotionEngineContext context{money, who, *env_.promotions};
        result = PromotionHelper::applyManualPromotion(
            context, s.appliedPromotions, promotionsCustomerId(s.customer),
            s.customer ? s.customer->groupId : std::nullopt, s.order(), event.promotions);
    }
    const OrderSession who = adjustmentSession();
    std::vector<QString> names;
    for (const Promotion& p : event.promotions) names.push_back(p.promotionName.value_or(QString()));
    const ObjectState<Order> holder = changeOrder([&](Order& order) {
        order = result.order;
        OrderLoggingService::updatePromotion(order, who, names);
    });
    discountReasonText = holder.data->discountReason.value_or(QString());
    surchargeReasonText = holder.data->surchargeReason.value_or(QString());
    emitter(state().copyWith({.rebuildPromotions = true,
                              .rebuildAdjustment = true,
                              .orderState = holder,
                              .appliedPromotions = result.appliedPromotions,
                              .offAutoIds = off}));
    updateRemainAmount(state());
    add(OnValidateVoucherPointAmount{});
    saveOffAutoIds(off);
    if (event.onDone) event.onDone();
}

void OrderPaymentBloc::onDeleteOrderPromotion(const OnDeleteOrderPromotion& event, E& emitter) {
    if (!event.entry.promotionId) return;
    const OrderPaymentState& s = state();
    std::set<std::int64_t> off = s.offAutoIds;
    // Never brought back automatically during this checkout.
    off.insert(*event.entry.promotionId);
    std::vector<Promotion> applied = s.appliedPromotions;
    const ObjectState<Order> holder = changeOrder([&](Order& order) {
        if (env_.promotions && env_.moneyContext) {
            const OrderMoneyContext money = env_.moneyContext();
            const OrderSession who = adjustmentSession();
            const PromotionEngineContext context{money, who, *env_.promotions};
            const std::optional<Promotion> target =
                PromotionHelper::resolveRemovePromotionTarget(applied, &event.entry);
            RemovePromotionResult removed = PromotionHelper::removePromotionByType(
                context, order, event.entry.type, *event.entry.promotionId, target, applied);
            order = removed.order;
            applied = removed.appliedPromotions;
        }
        // An entry no applied promotion stands for (the card-rank discount) is taken off here.
        QList<DischargeDto> list = OrderExtraDiscountSurchargeExt::getExtraDiscounts(order);
        const qsizetype before = list.size();
        list.removeIf([&](const DischargeDto& e) {
            return e.type == event.entry.type && e.promotionId == event.entry.promotionId;
        });
        if (list.size() != before) {
            OrderExtraDiscountSurchargeExt::setExtraDiscounts(order, list);
            order = recalculated(order);
        }
    });
    discountReasonText = holder.data->discountReason.value_or(QString());
    surchargeReasonText = holder.data->surchargeReason.value_or(QString());
    emitter(state().copyWith({.rebuildPromotions = true,
                              .rebuildAdjustment = true,
                              .orderState = holder,
                              .appliedPromotions = applied,
                              .offAutoIds = off}));
    updateRemainAmount(state());
    saveOffAutoIds(off);
}

void OrderPaymentBloc::onAddFreeGift(const OnAddFreeGiftPayment& event, E& emitter) {
    const Promotion& gift = event.promotion;
    const std::optional<std::int64_t> giftId = gift.promotionId;
    const ObjectState<Order> holder = changeOrder([&](Order& order) {
        std::vector<OrderItem> items = order.orderItems.items();
        // Choosing again replaces the gifts chosen for this promotion before.
        std::erase_if(items, [&](const OrderItem& l) { return giftId && l.discountId == giftId; });
        const Json mark = {{"promotion_id", giftId ? Json(*giftId) : Json()},
                           {"promotion_type", gift.promotionType ? Json(*gift.promotionType) : Json()},
                           {"promotion_name", gift.promotionName.value_or(QString()).toStdString()},
                           {"main_promotion_id",
                            gift.mainPromotionId ? Json(*gift.mainPromotionId) : Json()}};
        for (OrderItem line : event.gifts) {
            line.promotionDetailId = giftId;
            line.discountId = giftId;
            line.price = 0;
            if (gift.toppingFlg.value_or(0) == 1) {
                std::vector<ProductOptionItem> options = line.options.items();
                for (ProductOptionItem& o : options) o.price = 0;
                line.options.set(std::move(options));
            }
            line.extra = QString::fromStdString(mark.dump());
            items.push_back(std::move(line));
        }
        order.orderItems.set(std::move(items));
        order = recalculated(order);
    });
    std::vector<Promotion> applied;
    bool present = false;
    for (const Promotion& p : state().appliedPromotions) {
        applied.push_back(p.clone());
        present = present || PromotionExt::isSameApplyInstanceAs(p, gift);
    }
    if (!present) applied.push_back(gift);
    std::vector<Promotion> gifts;
    for (const Promotion& g : state().freeGiftPromotions) {
        Promotion copy = g.clone();
        std::vector<Promotion> others = applied;
        auto same = std::find_if(others.begin(), others.end(), [&](const Promotion& p) {
            return PromotionExt::isSameApplyInstanceAs(p, g);
        });
        if (same != others.end()) others.erase(same);
        copy.giftAvailable = others.empty() || PromotionExt::canCoexistWith(copy, others);
        gifts.push_back(std::move(copy));
    }
    emitter(state().copyWith({.rebuildAdjustment = true,
                              .rebuildFreeGift = true,
                              .orderState = holder,
                              .appliedPromotions = applied,
                              .freeGiftPromotions = gifts}));
}

QCoro::Task<void> OrderPaymentBloc::onScanPromotionCode(const OnScanPromotionCode& event, E&) {
    if (state().order().orderItems.items().empty()) {
        toastError(S::current().noProductInOrder());
        co_return;
    }
    if (!env_.promotions) co_return;
    QPointer<OrderPaymentBloc> self(this);
    if (env_.showLoading) env_.showLoading();
    try {
        const std::optional<OrderCustomer> ours = state().customer;
        const ValidatedPromotionCode found = co_await env_.promotions->validatePromotionCode(
            event.code, promotionsCustomerId(ours), state().order().localId);
        if (!self) co_return;
        if (!found.promotion || !found.promotion->promotionId) {
            toastError(S::current().promotionCodeNotFound());
        } else {
            Promotion promotion = *found.promotion;
            std::optional<OrderCustomer> bound;
            if (found.customerId.value_or(0) != 0) {
                promotion.promotionCodeCustomerId = found.customerId;
                OrderCustomer c;
                c.id = *found.customerId;
                c.groupId = found.customerGroupId;
                if (found.customer) {
                    if (std::optional<OrderCustomer> sent = OrderCustomer::fromJson(*found.customer))
                        c = *sent;
                }
                bound = c;
            }
            const Order& order = state().order();
            const std::optional<std::int64_t> customerId =
                bound ? std::optional<std::int64_t>(bound->id) : promotionsCustomerId(ours);
            const std::optional<std::int64_t> groupId =
                bound ? bound->groupId : (ours ? ours->groupId : std::nullopt);
            ValidPromotionResult valid;
            if (env_.moneyContext) {
                const OrderMoneyContext money = env_.moneyContext();
                const OrderSession who = adjustmentSession();
                const PromotionEngineContext context{money, who, *env_.promotions};
                ValidatePromotionOptions options;
                // The same promotion applied twice by one code is refused.
                options.allowExistingAppliedInstance = false;
                valid = PromotionHelper::validatePromotion(
                    context, state().appliedPromotions, order.channelId.value_or(10), customerId,
                    groupId, order.orderDate.value_or(QString()), order.orderItems.items(),
                    order.grandTotal, promotion, options);
            }
            if (!valid.isValid) {
                toastError(valid.message);
            } else {
                if (promotion.promotionCode.value_or(QString()).isEmpty())
                    promotion.promotionCode = event.code;
                promotion.promotionCodeCacheFlg = true;
                PromotionExt::refreshCompositeId(promotion);
                if (env_.lockPromotionCode) {
                    co_await env_.lockPromotionCode(bound ? bound : ours, order, promotion);
                    if (!self) co_return;
                }
                env_.promotions->insertPromotions({promotion});
                if (event.onFound) event.onFound(promotion, bound);
            }
        }
    } catch (const std::exception& e) {
        // Nothing is applied; the user sees why when the error is meant for him.
        if (self) toastError(QString::fromUtf8(e.what()));
    }
    if (self && env_.closeLoading) env_.closeLoading();
}

QCoro::Task<void> OrderPaymentBloc::onScanCustomerCode(const OnScanCustomerCode& event, E&) {
    if (OrderInfoExt::isExternalOrder(state().order()) || !env_.findCustomerByCode) co_return;
    QPointer<OrderPaymentBloc> self(this);
    if (env_.showLoading) env_.showLoading();
    QString code = event.code;
    code.remove(QLatin1Char(' '));
    try {
        const std::optional<OrderCustomer> found = co_await env_.findCustomerByCode(code);
        if (!self) co_return;
        if (!found) toastError(S::current().notFoundCustomer());
        else add(OnChangeCustomerPayment{found, {}});
    } catch (const std::exception& e) {
        if (self && env_.log) env_.log(QStringLiteral("customer lookup: %1").arg(e.what()));
    }
    if (self && env_.closeLoading) env_.closeLoading();
}

void OrderPaymentBloc::applyCommissionDiscount(std::optional<double> percent, E& emitter) {
    // NaN counts as given, as a percent above 0 does.
    const bool apply = percent && !(*percent <= 0);
    const Json bill = OrderBillInfoExt::mapBillInfo(state().order());
    if (!apply && !bill.contains("treatment_card")) return;
    const ObjectState<Order> holder = changeOrder([&](Order& order) {
        Json map = OrderBillInfoExt::mapBillInfo(order);
        if (env_.moneyContext)
            OrderUtils::applyDiscountToCommission(order, apply ? 1 - *percent / 100 : 1, env_.moneyContext());
        if (apply) {
            map["treatment_card"] = {{"treatment_card_id", nullptr},
                                     {"card_decrease_commission_flg", 1},
                                     {"card_discount_percent", *percent}};
        } else {
            map.erase("treatment_card");
        }
        order.billInfo = QString::fromStdString(map.dump());
    });
    emitter(state().copyWith({.orderState = holder}));
}

void OrderPaymentBloc::onApplyTreatmentUsage(const OnApplyTreatmentUsagePayment& event,
                                             E& emitter) {
    constexpr std::int64_t kTreatment = 6;
    std::optional<Asset> treatment;
    if (env_.assets) {
        for (const Asset& a : env_.assets()) {
            if (a.type.value_or(-1) == kTreatment) {
                treatment = a;
                break;
            }
        }
    }
    if (!treatment) {
        toastError(S::current().prepaidCardNotExist());
        return;
    }
    std::vector<std::pair<std::int64_t, double>> usage;
    for (const auto& [card, amount] : event.usage) {
        // Only amounts known to be 0 or less are dropped: a NaN fails the test and stays.
        if (card <= 0 || amount <= 0) continue;
        usage.emplace_back(card, amount);
    }
    const OrderPaymentState& s = state();
    QList<PaymentMethodDto> methods = s.addedMethods;
    methods.removeIf([](const PaymentMethodDto& m) { return m.assetType == kTreatment; });
    std::optional<Asset> current = s.currentAsset;
    if (current && current->type.value_or(0) == kTreatment) current.reset();
    std::optional<Asset> fallback = findDefaultAsset(true);
    if (fallback && fallback->needPaymentProcess()) fallback.reset();
    auto sumOf = [](const QList<PaymentMethodDto>& lines) {
        double sum = 0;
        for (const PaymentMethodDto& l : lines) sum += l.pay;
        return sum;
    };
    auto wrap = [](const std::optional<Asset>& a) {
        return a ? Wrapped<Asset>::of(*a) : Wrapped<Asset>::null();
    };
    if (usage.empty()) {
        applyCommissionDiscount(std::nullopt, emitter);
        if (fallback) {
            const double rest = std::max(0.0, precise(state().getTotalAmount() -
                                                      state().oldAmount() - sumOf(methods)));
            current.reset();
            if (rest > 0) {
                current = fallback;
                current->pay = rest;
            }
        }
        emitter(state().copyWith(
            {.rebuildMethods = true, .addedMethods = methods, .currentAsset = wrap(current)}));
        updateRemainAmount(state());
        return;
    }
    if (std::optional<PaymentMethodDto> typed = currentPaymentMethod();
        typed && typed->assetType != kTreatment &&
        s.oldAmount() + s.addedAmount() + currentAmount() < s.getTotalAmount())
        methods << *typed;
    const std::optional<OrderCustomer> customer = s.customer;
    for (std::size_t i = 0; i < usage.size(); ++i) {
        Asset card = *treatment;
        card.pay = precise(usage[i].second);
        card.cardId = usage[i].first;
        card.customerId = customer ? std::optional<std::int64_t>(customer->id) : std::nullopt;
        card.customerName = customer ? std::optional<QString>(customer->name) : std::nullopt;
        if (i + 1 < usage.size()) {
            if (auto line = currentPaymentMethod(card)) methods << *line;
        } else {
            current = card;
        }
    }
    applyCommissionDiscount(event.cardDiscountPercent, emitter);
    const double rest = std::max(
        0.0, precise(state().getTotalAmount() - state().oldAmount() - sumOf(methods) -
                     (current ? current->pay.value_or(0) : 0)));
    if (rest > 0 && fallback) {
        if (current) {
            if (auto line = currentPaymentMethod(current)) methods << *line;
        }
        current = fallback;
        current->pay = rest;
        writeAmount(rest);
    } else if (current && current->pay) {
        writeAmount(*current->pay);
    }
    emitter(state().copyWith(
        {.rebuildMethods = true, .addedMethods = methods, .currentAsset = wrap(current)}));
    saveDraft(QStringLiteral("currentAmount"), currentAmount());
    updateChangeAmount();
}

void OrderPaymentBloc::onApplyMemberCardDiscount(const OnApplyMemberCardDiscount& event,
                                                 E& emitter) {
    constexpr std::int64_t kCardRankType = 100;
    for (const DischargeDto& e : OrderExtraDiscountSurchargeExt::getExtraDiscounts(state().order())) {
        if (e.type == kCardRankType) return;  // one per order
    }
    const double value = event.card.discountValue.value_or(0);
    if (value == 0) return;
    DischargeDto e;
    e.type = kCardRankType;
    const bool percent = event.card.discountType == 0;
    e.isPercent = percent;
    e.percent = percent ? value : 0;
    e.price = e.priceBeforeTax = percent ? 0 : value;
    e.reason = S::current().rankTreatmentCardDiscount() + QLatin1Char(' ') +
               event.card.cardName.toLower();
    e.applyOnOriginalPriceFlg = 1;
    e.promotionId = 0;
    const ObjectState<Order> holder = changeOrder([&](Order& order) {
        OrderExtraDiscountSurchargeExt::addExtraDiscounts(order, {e});
        order = recalculated(order);
    });
    discountReasonText = holder.data->discountReason.value_or(QString());
    emitter(state().copyWith(
        {.rebuildPromotions = true, .rebuildAdjustment = true, .orderState = holder}));
    updateRemainAmount(state());
}

QCoro::Task<void> OrderPaymentBloc::onChangeCustomer(const OnChangeCustomerPayment& event,
                                                     E& emitter) {
    // Orders of outside channels keep the customer they came with.
    if (OrderInfoExt::isExternalOrder(state().order())) co_return;
    const std::function<void()> onDone = event.onDone;
    const std::optional<OrderCustomer> previous = state().customer;
    const std::optional<OrderCustomer> next = event.customer;
    const OrderPaymentState& s = state();
    const OrderSession who = adjustmentSession();
    std::optional<ApplyPromotionResult> pass;
    const ObjectState<Order> holder = changeOrder([&](Order& order) {
        OrderLoggingService::changeCustomer(order, who, next ? next->name : QString(),
                                            promotionsCustomerId(next),
                                            order.customerName.value_or(QString()),
                                            order.customerId);
        order.customerId = promotionsCustomerId(next);
        order.customerName = next ? std::optional(next->name) : std::nullopt;
        order.customeEmail = next ? next->email : std::nullopt;
        order.customerPhoneNumber = next ? next->phoneNumber : std::nullopt;
        order.customerAddress = next ? next->address : std::nullopt;
        if (s.shouldCompleteOrderAfterPayment) {
            pass = autoApplyPromotion(order, s.appliedPromotions, next, s.offAutoIds);
            order = pass->order;
        }
    });
    emitter(state().copyWith(
        {.rebuildAppBar = true,
         .rebuildPromotions = true,
         .rebuildAdjustment = true,
         .rebuildFreeGift = true,
         .rebuildEInvoiceInfo = true,
         .orderState = holder,
         .customer = next ? Wrapped<OrderCustomer>::of(*next) : Wrapped<OrderCustomer>::null(),
         .appliedPromotions = pass ? pass->appliedPromotions : std::vector<Promotion>{},
         .freeGiftPromotions = pass ? pass->freeGiftPromotions : std::vector<Promotion>{},
         .customerLoyalty = next ? std::optional<Wrapped<CustomerLoyalty>>()
                                 : Wrapped<CustomerLoyalty>::null()}));
    saveDraft(QStringLiteral("customer"), next ? next->toJson() : Json());
    saveDraft(QStringLiteral("eInvoiceState"), state().eInvoiceState.toJson());
    if (!next) {
        for (const DischargeDto& e :
             OrderExtraDiscountSurchargeExt::getExtraDiscounts(state().order())) {
            if (e.type == 100) {
                onDeleteOrderPromotion(OnDeleteOrderPromotion{e}, emitter);
                break;
            }
        }
        removeAssetWhenCustomerChanged(promotionsCustomerId(previous), emitter);
    } else if (!previous || previous->id != next->id) {
        QPointer<OrderPaymentBloc> self(this);
        co_await refreshEarnPoints(emitter);
        if (!self) co_return;
    }
    if (onDone) onDone();
    updateRemainAmount(state());
}

QCoro::Task<void> OrderPaymentBloc::onGetEarnsPoints(const OnGetEarnsPoints&, E& emitter) {
    co_await refreshEarnPoints(emitter);
}

QCoro::Task<void> OrderPaymentBloc::refreshEarnPoints(E& emitter) {
    const std::optional<OrderCustomer> customer = state().customer;
    if (!customer || customer->id == 0 || !env_.customerPoints) co_return;
    QPointer<OrderPaymentBloc> self(this);
    if (env_.showLoading) env_.showLoading();
    try {
        const Json points = co_await env_.customerPoints(*customer);
        if (!self) co_return;
        const CustomerLoyalty loyalty =
            SalesUtils::calculateAvailablePoints(points, state().remainAmount());
        if (const auto card = points.find("member_card");
            card != points.end() && card->is_object()) {
            MemberCardDiscount rank;
            rank.cardName = QString::fromStdString(card->value("card_name", std::string()));
            const auto value = card->find("discount_value");
            if (value != card->end() && value->is_number()) rank.discountValue = value->get<double>();
            if (value != card->end() && value->is_string())
                rank.discountValue = QString::fromStdString(value->get<std::string>()).toDouble();
            rank.discountType = card->value("discount_type", std::int64_t{0});
            onApplyMemberCardDiscount(OnApplyMemberCardDiscount{rank}, emitter);
        }
        emitter(state().copyWith({.customerLoyalty = Wrapped<CustomerLoyalty>::of(loyalty)}));
    } catch (const std::exception& e) {
        // The points are a help to the cashier: a failed load is only logged.
        if (self && env_.log) env_.log(QStringLiteral("customer points: %1").arg(e.what()));
    }
    if (self && env_.closeLoading) env_.closeLoading();
}

void OrderPaymentBloc::removeAssetWhenCustomerChanged(std::optional<std::int64_t> previousId,
                                                      E& emitter) {
    const bool hasPrevious = previousId.value_or(0) != 0;
    auto belongedToCustomer = [&](std::int64_t type, std::int64_t customerId,
                                  std::int64_t cardId) {
        if (type == 3) return true;
        return type == 6 && ((hasPrevious && customerId == *previousId) || cardId >= 1);
    };
    QList<PaymentMethodDto> methods = state().addedMethods;
    methods.removeIf([&](const PaymentMethodDto& m) {
        return belongedToCustomer(m.assetType, m.customerId, m.customerTreatmentCardId);
    });
    std::optional<Asset> current = state().currentAsset;
    if (current && belongedToCustomer(current->type.value_or(0), current->customerId.value_or(0),
                                      current->cardId.value_or(0)))
        current.reset();
    while (!current && !methods.isEmpty()) {
        const PaymentMethodDto last = methods.takeLast();
        const QList<Asset> all = env_.assets ? env_.assets() : QList<Asset>{};
        auto it = std::find_if(all.begin(), all.end(),
                               [&](const Asset& a) { return a.assetId == last.assetId; });
        if (it != all.end()) current = *it;
        break;
    }
    if (!current) {
        const std::optional<Asset> fallback = findDefaultAsset(true);
        if (fallback && !fallback->needPaymentProcess()) current = fallback;
    }
    emitter(state().copyWith({.addedMethods = methods,
                              .currentAsset = current ? Wrapped<Asset>::of(*current)
                                                      : Wrapped<Asset>::null()}));
    emitter(state().copyWith({.rebuildAdjustment = true,
                              .rebuildMethods = true,
                              .customerLoyalty = Wrapped<CustomerLoyalty>::null()}));
    Json list = Json::array();
    for (const PaymentMethodDto& m : methods) list.push_back(m.toJson());
    saveDraft(QStringLiteral("addedMethods"), list.dump());
    saveDraft(QStringLiteral("currentAsset"), current ? current->toJson() : Json());
    updateRemainAmount(state());
}

void OrderPaymentBloc::onValidateVoucherPointAmount(const OnValidateVoucherPointAmount&,
                                                    E& emitter) {
    const OrderPaymentState& s = state();
    const double remain = s.remainAmount();
    if (s.currentAsset) {
        const std::int64_t type = s.currentAsset->type.value_or(0);
        std::optional<double> value;
        if (type == 3 && s.customerLoyalty) value = s.customerLoyalty->applicablePrice;
        if (type == 7 && s.voucherDetail) value = s.voucherDetail->voucherPrice;
        if (value && remain < *value) {
            if (remain <= 0) {
                toastError(type == 3 ? S::current().pointAmountExceedsOrderAmount()
                                     : S::current().voucherAmountExceedsOrderAmount());
                add(OnRemoveCurrentAsset{});
                return;
            }
            if (type == 3) {
                toastError(S::current().pointAmountAdjustedDueToOrderTotalChange());
                const CustomerLoyalty& loyalty = *s.customerLoyalty;
                const double points = loyalty.applicablePoint.value_or(0);
                const double price = loyalty.applicablePrice.value_or(0);
                if (points > 0 && price > 0) {
                    CustomerLoyalty shortened = loyalty;
                    shortened.applicablePoint = std::floor(remain / (price / points));
                    shortened.applicablePrice = remain;
                    emitter(state().copyWith(
                        {.rebuildMethods = true,
                         .customerLoyalty = Wrapped<CustomerLoyalty>::of(shortened)}));
                }
            }
        }
    }
    QList<PaymentMethodDto> loyaltyLines;
    for (const PaymentMethodDto& m : state().addedMethods) {
        if (m.assetType == 3 || m.assetType == 7) loyaltyLines << m;
    }
    if (loyaltyLines.isEmpty()) return;
    double sum = 0;
    bool points = false, voucher = false;
    for (const PaymentMethodDto& m : loyaltyLines) {
        sum += m.pay;
        points = points || m.assetType == 3;
        voucher = voucher || m.assetType == 7;
    }
    if (sum <= state().getTotalAmount() - state().oldAmount()) return;
    toastError(points ? S::current().pointAmountExceedsOrderAmount()
                      : S::current().voucherAmountExceedsOrderAmount());
    if (points != voucher) {
        add(OnRemoveAssetByType{points ? 3 : 7});
        return;
    }
    QList<PaymentMethodDto> methods = state().addedMethods;
    auto last = std::find_if(methods.rbegin(), methods.rend(), [](const PaymentMethodDto& m) {
        return m.assetType == 3 || m.assetType == 7;
    });
    const bool lastWasPoints = last->assetType == 3;
    methods.erase(std::next(last).base());
    OrderPaymentState::Changes changes{.rebuildMethods = true, .addedMethods = methods};
    if (lastWasPoints && state().customerLoyalty) {
        CustomerLoyalty cleared = *state().customerLoyalty;
        cleared.applicablePoint = 0;
        cleared.applicablePrice = 0;
        changes.customerLoyalty = Wrapped<CustomerLoyalty>::of(cleared);
    } else if (!lastWasPoints) {
        changes.voucherDetail = Wrapped<VoucherDetail>::null();
    }
    emitter(state().copyWith(changes));
    updateRemainAmount(state());
}
