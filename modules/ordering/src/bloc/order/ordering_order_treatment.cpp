// Lines paid by a customer's treatment card: one line per use.

#include <QCoro/QCoroTask>

#include <algorithm>

#include "data/entities/order/order_item.h"
#include "domain/order_engine/order_item_factory.h"
#include "domain/order_engine/order_logging_service.h"
#include "domain/order_engine/promotion/promotion_helper.h"
#include "domain/order_engine/promotion/promotion_results.h"
#include "ordering/order/ordering_order_bloc.h"

namespace {

const QString kTreatmentTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

std::optional<TreatmentUsageKey> treatmentKeyOf(const OrderItem& line) {
    const std::int64_t card = line.customerTreatmentCardId.value_or(0);
    if (card == 0 || OrderingLines::isChild(line) || OrderingLines::isClosed(line))
        return std::nullopt;
    return TreatmentUsageKey{card, line.productId};
}

// Writes the card's service subjects into the line's "extra"; whether that changed the line.
bool treatmentMergeServiceSubject(OrderItem& line, const TreatmentInventoryMeta* meta) {
    if (!meta || !meta->serviceSubjectExtra || !meta->serviceSubjectExtra->is_object() ||
        meta->serviceSubjectExtra->empty())
        return false;
    Json extra = Json::object();
    if (line.extra && !line.extra->isEmpty()) {
        try {
            Json parsed = Json::parse(line.extra->toStdString());
            if (parsed.is_object()) extra = std::move(parsed);
        } catch (const Json::exception&) {
        }
    }
    const auto it = extra.find("service_subject");
    if (it != extra.end() && it->dump() == meta->serviceSubjectExtra->dump()) return false;
    extra["service_subject"] = *meta->serviceSubjectExtra;
    line.extra = QString::fromStdString(extra.dump());
    return true;
}

void treatmentTouch(OrderItem& line, const QString& now) {
    line.orderProductVersionCode += 1;
    line.lastUpdate = now;
    line.lastUpdateLocal = now;
}

}  // namespace

void OrderingOrderBloc::onApplyTreatmentUsage(const OnApplyTreatmentUsage& event,
                                              Emit& emitter) {
    if (event.usageByKey.empty()) return;
    const OrderSession who = session();
    const QString now = who.now.toString(kTreatmentTimeFormat);
    std::optional<ApplyPromotionResult> pass;
    ObjectState<Order> holder = changeOrder([&](Order& order) {
        std::vector<OrderItem> lines = order.orderItems.items();
        // The keys in the order first, as first seen; then the wanted ones not there yet.
        std::vector<TreatmentUsageKey> keys;
        for (const OrderItem& line : lines) {
            const auto key = treatmentKeyOf(line);
            if (key && std::find(keys.begin(), keys.end(), *key) == keys.end()) keys.push_back(*key);
        }
        for (const auto& [key, wanted] : event.usageByKey) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
        }
        bool changed = false;
        for (const TreatmentUsageKey& key : keys) {
            const auto wantedIt = event.usageByKey.find(key);
            const int wanted = wantedIt == event.usageByKey.end() ? 0 : wantedIt->second;
            const auto metaIt = event.inventoryMetaByKey.find(key);
            const TreatmentInventoryMeta* meta =
                metaIt == event.inventoryMetaByKey.end() ? nullptr : &metaIt->second;
            std::vector<QString> group;
            for (const OrderItem& line : lines) {
                if (treatmentKeyOf(line) == key) group.push_back(line.orderProductLocalId);
            }
            for (std::size_t i = 0; i < group.size(); ++i) {
                auto it = std::find_if(lines.begin(), lines.end(), [&](const OrderItem& l) {
                    return l.orderProductLocalId == group[i];
                });
                if (static_cast<int>(i) < wanted) {
                    if (treatmentMergeServiceSubject(*it, meta) && it->status.value_or(-1) != -1) {
                        treatmentTouch(*it, now);
                        changed = true;
                    }
                } else if (it->status.value_or(-1) == -1) {
                    if (counter_) counter_->deleteOrderItem(*it);
                    const QString id = it->orderProductLocalId;
                    lines.erase(std::remove_if(lines.begin(), lines.end(),
                                               [&](const OrderItem& l) {
                                                   return l.orderProductLocalId == id ||
                                                          l.orderProductParentId.value_or(QString()) == id;
                                               }),
                                lines.end());
                    changed = true;
                } else {
                    const QString id = it->orderProductLocalId;
                    for (OrderItem& l : lines) {
                        if ((l.orderProductLocalId == id ||
                             l.orderProductParentId.value_or(QString()) == id) &&
                            !OrderingLines::isClosed(l)) {
                            l.status = 5;
                            treatmentTouch(l, now);
                        }
                    }
                    const auto cancelled = std::find_if(lines.begin(), lines.end(),
                                                        [&](const OrderItem& l) {
                                                            return l.orderProductLocalId == id;
                                                        });
                    OrderLoggingService::cancelItem(order, who, *cancelled);
                    changed = true;
                }
            }
            const int missing = wanted - static_cast<int>(group.size());
            if (missing <= 0 || !env_.loadProduct) continue;
            const std::optional<Product> product = env_.loadProduct(key.productId);
            if (!product) continue;
            for (int n = 0; n < missing; ++n) {
                OrderItem line = OrderItemFactory::create(*product, order.localId, who);
                line.customerTreatmentCardId = key.cardId;
                line.customerTreatmentCardUseFlg = 1;
                line.customerTreatmentCardUseQuantity = 1;
                line.cardDiscountPercent = meta ? meta->cardDiscountPercent : std::nullopt;
                line.cardDecreaseCommissionFlg =
                    meta ? std::optional<std::int64_t>(meta->cardDecreaseCommissionFlg) : std::nullopt;
                line.noteProduct = (QStringLiteral("Dùng thẻ dịch vụ ") +
                                    (meta ? meta->parentProductName.value_or(QString()) : QString()))
                                       .trimmed();
                std::optional<Unit> unit;
                if (env_.moneyContext) {
                    const OrderMoneyContext money = env_.moneyContext();
                    if (money.unitById) unit = money.unitById(line.unitId.value_or(0));
                }
                line.fromTime = now;
                line.toTime = OrderItemFactory::addToTimeTreatment(
                    who.now, unit ? &*unit : nullptr, product->productType.value_or(0) == 2 ? 30 : 0);
                treatmentMergeServiceSubject(line, meta);
                if (counter_) counter_->addOrderItem(line);
                lines.push_back(line);
            }
        }
        order.orderItems.set(std::move(lines));
        if (changed) {
            order.updateTime(false, who.now);
            order.synFlag = 1;
        }
        if (counter_) counter_->notifyListeners();
        pass = autoApplyPromotion(order, state().appliedPromotions, state().customer,
                                  state().offAutoIds);
        order = pass->order;
        return true;
    });
    emitAfterPass(emitter, std::move(holder), pass);
}
