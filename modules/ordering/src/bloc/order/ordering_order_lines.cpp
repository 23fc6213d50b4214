// The handlers that change the order's lines, gifts and promotions.

#include <QCoro/QCoroTask>

#include <algorithm>

#include "data/entities/order/order_item.h"
#include "data/entities/promotion/promotion_ext.h"
#include "domain/order_engine/order_item_factory.h"
#include "domain/order_engine/order_logging_service.h"
#include "domain/order_engine/order_money_context.h"
#include "domain/order_engine/promotion/promotion_helper.h"
#include "ordering/order/ordering_order_bloc.h"
#include "resources/s.h"

namespace {

bool orderLinesMayTakeMore(const OrderItem& line) {
    const std::int64_t type = line.productType.value_or(0);
    return type != 3 && type != 5 && type != 10;
}

void orderLinesDropWithChildren(std::vector<OrderItem>& lines, const QString& localId) {
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [&](const OrderItem& line) {
                                   return line.orderProductLocalId == localId ||
                                          line.orderProductParentId.value_or(QString()) == localId;
                               }),
                lines.end());
}

// "extra" with the promotion keys of a gift merged in; an unreadable text starts afresh.
QString orderLinesGiftExtra(const std::optional<QString>& extra, const Promotion& promotion) {
    Json object = Json::object();
    if (extra && !extra->isEmpty()) {
        try {
            Json parsed = Json::parse(extra->toStdString());
            if (parsed.is_object()) object = std::move(parsed);
        } catch (const Json::exception&) {
        }
    }
    object["promotion_id"] = promotion.promotionId.value_or(0);
    object["promotion_type"] = promotion.promotionType.value_or(0);
    object["promotion_name"] = promotion.promotionName.value_or(QString()).toStdString();
    object["main_promotion_id"] = promotion.mainPromotionId ? Json(*promotion.mainPromotionId)
                                                            : Json(nullptr);
    return QString::fromStdString(object.dump());
}

}  // namespace

void OrderingOrderBloc::onAddOrderItem(const OnAddOrderItem& event, Emit& emitter) {
    const OrderSession who = session();
    const bool split = state().isSplitItem;
    std::optional<ApplyPromotionResult> pass;
    ObjectState<Order> holder = changeOrder([&](Order& order) {
        std::vector<OrderItem>& lines = order.orderItems.edit();
        for (const PickedProduct& pick : event.items) {
            OrderItem line = OrderItemFactory::create(pick.product, order.localId, who);
            auto existing = lines.end();
            if (!split && orderLinesMayTakeMore(line)) {
                for (auto it = lines.begin(); it != lines.end(); ++it) {
                    if (!orderLinesMayTakeMore(*it) || it->status.value_or(-1) != -1 ||
                        OrderingLines::isChild(*it) || OrderingLines::promotionTypeOf(*it) == 0 ||
                        it->productId != line.productId)
                        continue;
                    if (pick.setup && !OrderItemSpec::fromOrderItem(*it).equals(*pick.setup, true))
                        continue;
                    existing = it;  // the last one that fits
                }
            }
            if (existing != lines.end()) {
                const OrderItem before = *existing;
                existing->number += pick.setup ? pick.setup->quantity : 1;
                OrderLoggingService::updateItems(order, who, *existing, before);
                if (counter_) counter_->updateOrderItem(before, *existing);
            } else {
                if (pick.setup) line = OrderItemFactory::applySpec(line, *pick.setup, pick.product, who);
                OrderLoggingService::addItems(order, who, {line});
                if (counter_) counter_->addOrderItem(line);
                order.orderItems.edit().push_back(line);
            }
            if (counter_) counter_->notifyListeners();
        }
        pass = autoApplyPromotion(order, state().appliedPromotions, state().customer,
                                  state().offAutoIds);
        order = pass->order;
        return true;
    });
    emitAfterPass(emitter, holder, pass);
    restartHourlyTimer(state().order());
    if (addedCallback) addedCallback();
    if (event.onCompleted) event.onCompleted();
}

void OrderingOrderBloc::onUpdateOrderItem(const OnUpdateOrderItem& event, Emit& emitter) {
    if (!shiftGate()) return;
    double difference = 0;
    bool found = false;
    std::optional<ApplyPromotionResult> pass;
    const OrderSession who = session();
    // Lowering a saved line takes back what the kitchen may already have made.
    for (const OrderItem& line : state().order().orderItems) {
        if (line.orderProductLocalId != event.line.orderProductLocalId) continue;
        if (!OrderingLines::isUnsaved(line) && event.line.number < line.number &&
            !permitted(QStringLiteral("allowCancelAddedItems"))) {
            if (event.onUpdated) event.onUpdated(0);
            return;
        }
    }
    ObjectState<Order> holder = changeOrder([&](Order& order) {
        std::vector<OrderItem>& lines = order.orderItems.edit();
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const OrderItem& line) {
            return line.orderProductLocalId == event.line.orderProductLocalId;
        });
        if (it == lines.end()) return false;
        found = true;
        const OrderItem before = *it;
        OrderItem edited = event.line;
        if (event.setup) edited = OrderItemFactory::applySpec(edited, *event.setup, event.product, who);
        *it = edited;
        if (counter_) {
            counter_->updateOrderItem(before, edited);
            counter_->notifyListeners();
        }
        difference = edited.number - before.number;
        pass = autoApplyPromotion(order, state().appliedPromotions, state().customer,
                                  state().offAutoIds);
        order = pass->order;
        OrderLoggingService::updateItems(order, who, edited, before);
        return true;
    });
    if (found) {
        changedItemIds_.insert(event.line.orderProductLocalId);
        writeChangedItemIds();
        emitAfterPass(emitter, holder, pass);
        restartHourlyTimer(state().order());
    }
    if (event.onUpdated) event.onUpdated(difference);
}

void OrderingOrderBloc::onDecreaseOrderItem(const OnDecreaseOrderItem& event, Emit& emitter) {
    if (!event.productId) return;
    double difference = 0;
    std::optional<ApplyPromotionResult> pass;
    ObjectState<Order> holder = changeOrder([&](Order& order) {
        std::vector<OrderItem>& lines = order.orderItems.edit();
        // The grid's minus takes back what was added here: never a saved, cancelled or child
        // line, and never a free gift.
        auto target = lines.end();
        for (auto it = lines.begin(); it != lines.end(); ++it) {
            if (it->productId == *event.productId && it->status.value_or(-1) == -1 &&
                !OrderingLines::isChild(*it) && OrderingLines::promotionTypeOf(*it) != 0)
                target = it;
        }
        if (target == lines.end()) return false;
        if (target->number > 1) {
            const OrderItem before = *target;
            const double oldNumber = target->number;
            target->number -= 1;
            const double ratio = target->number / oldNumber;
            for (OrderItem& line : lines) {
                if (line.orderProductParentId.value_or(QString()) == target->orderProductLocalId &&
                    !OrderingLines::isClosed(line))
                    line.number *= ratio;
            }
            for (OrderItem& child : target->comboChild) child.number *= ratio;
            difference = -1;
            if (counter_) counter_->updateOrderItem(before, *target);
        } else {
            difference = -target->number;
            if (counter_) counter_->deleteOrderItem(*target);
            orderLinesDropWithChildren(lines, QString(target->orderProductLocalId));
        }
        if (counter_) counter_->notifyListeners();
        pass = autoApplyPromotion(order, state().appliedPromotions, state().customer,
                                  state().offAutoIds);
        order = pass->order;
        return true;
    });
    if (event.onDecreased) event.onDecreased(difference);
    if (!pass) return;
    emitAfterPass(emitter, holder, pass);
    restartHourlyTimer(state().order());
}

void OrderingOrderBloc::onDeleteOrderItem(const OnDeleteOrderItem& event, Emit& emitter) {
    if (!shiftGate()) return;
    std::vector<OrderItem> doomed;
    if (event.lines) {
        doomed = *event.lines;
    } else if (event.productIds) {
        for (const OrderItem& line : state().getUnsavedOrderItems()) {
            if (std::find(event.productIds->begin(), event.productIds->end(), line.productId) !=
                event.productIds->end())
                doomed.push_back(line);
        }
    }
    if (doomed.empty()) return;
    const bool touchesSaved = std::any_of(doomed.begin(), doomed.end(), [](const OrderItem& l) {
        return !OrderingLines::isUnsaved(l);
    });
    if (touchesSaved && !permitted(QStringLiteral("allowCancelAddedItems"))) return;
    std::optional<ApplyPromotionResult> pass;
    ObjectState<Order> holder = changeOrder([&](Order& order) {
        std::vector<OrderItem>& lines = order.orderItems.edit();
        for (const OrderItem& gone : doomed) {
            const auto it = std::find_if(lines.begin(), lines.end(), [&](const OrderItem& l) {
                return l.orderProductLocalId == gone.orderProductLocalId;
            });
            if (it == lines.end()) continue;
            if (counter_) {
                counter_->deleteOrderItem(*it);
                counter_->notifyListeners();
            }
            orderLinesDropWithChildren(lines, gone.orderProductLocalId);
        }
        pass = autoApplyPromotion(order, state().appliedPromotions, state().customer,
                                  state().offAutoIds);
        order = pass->order;
        return true;
    });
    emitAfterPass(emitter, holder, pass);
    restartHourlyTimer(state().order());
}

void OrderingOrderBloc::onAddFreeGift(const OnAddFreeGift& event, Emit& emitter) {
    const OrderSession who = session();
    const std::int64_t promotionId = event.promotion.promotionId.value_or(0);
    ObjectState<Order> holder = changeOrder([&](Order& order) {
        std::vector<OrderItem>& lines = order.orderItems.edit();
        // The promotion's earlier gifts give way to the new pick; the counter gives them back.
        for (auto it = lines.begin(); it != lines.end();) {
            if (it->discountId.value_or(-1) == promotionId) {
                if (counter_) counter_->deleteOrderItem(*it);
                it = lines.erase(it);
            } else {
                ++it;
            }
        }
        for (const PickedProduct& gift : event.gifts) {
            OrderItem line = OrderItemFactory::create(gift.product, order.localId, who);
            if (gift.setup) line = OrderItemFactory::applySpec(line, *gift.setup, gift.product, who);
            line.price = 0;
            line.promotionDetailId = promotionId;
            line.discountId = promotionId;
            line.extra = orderLinesGiftExtra(line.extra, event.promotion);
            if (event.promotion.toppingFlg.value_or(0) == 1) {
                std::vector<ProductOptionItem> options = line.options.items();
                for (ProductOptionItem& option : options) option.price = 0;
                line.options.set(std::move(options));
            }
            order.orderItems.edit().push_back(line);
            OrderLoggingService::selectPromotionItems(order, who, {line});
            if (counter_) counter_->addOrderItem(line);
        }
        if (counter_) counter_->notifyListeners();
        order = recalculated(order);
        return true;
    });
    std::vector<Promotion> applied = state().appliedPromotions;
    const bool known = std::any_of(applied.begin(), applied.end(), [&](const Promotion& p) {
        return PromotionExt::isSameApplyInstanceAs(p, event.promotion);
    });
    if (!known) applied.push_back(event.promotion);
    OrderingOrderState::Changes changes;
    changes.orderState = std::move(holder);
    changes.appliedPromotions = std::move(applied);
    changes.rebuildItems = changes.rebuildSummary = changes.rebuildActions =
        changes.rebuildFreeGift = true;
    emitter(state().copyWith(std::move(changes)));
    restartHourlyTimer(state().order());
}

void OrderingOrderBloc::onDeletePromotion(const OnDeletePromotion& event, Emit& emitter) {
    std::optional<std::int64_t> type;
    std::optional<std::int64_t> id;
    if (event.entry) {
        if (event.entry->type >= 0) type = event.entry->type;
        id = event.entry->promotionId;
    } else if (event.line) {
        const std::int64_t lineType = OrderingLines::promotionTypeOf(*event.line);
        if (lineType >= 0) type = lineType;
        id = lineType == 4 ? event.line->surchargeId : event.line->discountId;
    }
    if (!type || !id || !env_.promotions || !env_.moneyContext) return;
    std::set<std::int64_t> offAutoIds = state().offAutoIds;
    offAutoIds.insert(*id);
    std::optional<ApplyPromotionResult> pass;
    std::vector<OrderItem> removed;
    ObjectState<Order> holder = changeOrder([&](Order& order) {
        const OrderMoneyContext money = env_.moneyContext();
        const OrderSession who = session();
        const PromotionEngineContext context{money, who, *env_.promotions};
        const std::optional<Promotion> target = PromotionHelper::resolveRemovePromotionTarget(
            state().appliedPromotions, event.entry ? &*event.entry : nullptr,
            event.line ? &*event.line : nullptr);
        const RemovePromotionResult result = PromotionHelper::removePromotionByType(
            context, order, *type, *id, target, state().appliedPromotions);
        removed = result.removedItems;
        pass = autoApplyPromotion(result.order, result.appliedPromotions, state().customer,
                                  offAutoIds);
        order = pass->order;
        return true;
    });
    if (counter_) {
        for (const OrderItem& line : removed) counter_->deleteOrderItem(line);
        counter_->notifyListeners();
    }
    OrderingOrderState::Changes changes;
    changes.orderState = std::move(holder);
    changes.appliedPromotions = pass->appliedPromotions;
    changes.freeGiftPromotions = pass->freeGiftPromotions;
    changes.spcbPromotions = pass->spcbPromotions;
    changes.offAutoIds = offAutoIds;
    changes.rebuildItems = event.line.has_value();
    changes.rebuildSummary = changes.rebuildActions = changes.rebuildFreeGift = true;
    emitter(state().copyWith(std::move(changes)));
    writeOffAutoIds(offAutoIds);
}

void OrderingOrderBloc::onApplyPromotions(const OnApplyPromotions& event, Emit& emitter) {
    const std::vector<Promotion> picked = PromotionHelper::dedupeByApplyInstance(event.promotions);
    if (state().order().orderItems.empty() && !picked.empty()) {
        if (env_.showToastError) env_.showToastError(S::current().noProductInOrder());
        return;
    }
    if (!env_.promotions || !env_.moneyContext) return;
    // A promotion that was applied and is no longer picked stays off for the automatic pass.
    std::set<std::int64_t> offAutoIds = state().offAutoIds;
    for (const Promotion& p : state().appliedPromotions) {
        if (p.promotionId) offAutoIds.insert(*p.promotionId);
    }
    for (const Promotion& p : picked) {
        if (p.promotionId) offAutoIds.erase(*p.promotionId);
    }
    const OrderMoneyContext money = env_.moneyContext();
    const OrderSession who = session();
    const PromotionEngineContext context{money, who, *env_.promotions};
    const std::optional<OrderCustomer>& customer = state().customer;
    const ApplyPromotionResult result = PromotionHelper::applyManualPromotion(
        context, state().appliedPromotions,
        customer ? std::optional<std::int64_t>(customer->id) : std::nullopt,
        customer ? customer->groupId : std::nullopt, state().order(), picked);
    if (counter_) {
        for (const OrderItem& line : result.removedItems) counter_->deleteOrderItem(line);
        counter_->notifyListeners();
    }
    std::vector<QString> names;
    for (const Promotion& p : picked) names.push_back(p.promotionName.value_or(QString()));
    OrderingOrderState::Changes changes;
    changes.orderState = changeOrder([&](Order& order) {
        order = result.order;
        OrderLoggingService::updatePromotion(order, who, names);
        return true;
    });
    changes.appliedPromotions = result.appliedPromotions;
    changes.freeGiftPromotions = result.freeGiftPromotions;
    changes.spcbPromotions = result.spcbPromotions;
    changes.offAutoIds = offAutoIds;
    changes.rebuildItems = changes.rebuildSummary = changes.rebuildActions =
        changes.rebuildFreeGift = true;
    emitter(state().copyWith(std::move(changes)));
    writeOffAutoIds(offAutoIds);
    restartHourlyTimer(state().order());
    if (event.onRemoved) event.onRemoved(result.removedItems);
}
