// The crash draft, the change check and the merge of a stored order changed elsewhere.

#include <QCoro/QCoroTask>

#include <algorithm>
#include <map>

#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/order_item.h"
#include "domain/order_engine/order_money_context.h"
#include "domain/order_engine/promotion/promotion_helper.h"
#include "ordering/order/ordering_order_bloc.h"

namespace {

std::optional<QString> orderDraftText(const DraftMixin::DraftMap& values, const char* key) {
    const auto it = values.find(QString::fromLatin1(key));
    if (it == values.end() || !it->second.is_string()) return std::nullopt;
    return QString::fromStdString(it->second.get<std::string>());
}

std::set<std::int64_t> orderDraftIds(const DraftMixin::DraftMap& values, const char* key) {
    std::set<std::int64_t> out;
    const auto it = values.find(QString::fromLatin1(key));
    if (it == values.end()) return out;
    Json list = it->second;
    if (list.is_string()) {
        const QString text = QString::fromStdString(list.get<std::string>()).trimmed();
        try {
            list = Json::parse(text.toStdString());
        } catch (const Json::exception&) {
            for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                const qint64 id = part.trimmed().toLongLong(&ok);
                if (ok) out.insert(id);
            }
            return out;
        }
    }
    if (list.is_array()) {
        for (const Json& item : list) {
            if (item.is_number_integer()) out.insert(item.get<std::int64_t>());
        }
    }
    return out;
}

QString orderDraftBlank(const std::optional<QString>& text) { return text.value_or(QString()); }

// The order values the change check and the merge look at. Each entry compares one value of two
// orders and copies it from one to the other.
struct OrderDraftValue {
    bool (*same)(const Order&, const Order&);
    void (*copy)(Order& to, const Order& from);
};

#define ORDER_DRAFT_VALUE(member) \
    OrderDraftValue{[](const Order& a, const Order& b) { return a.member == b.member; }, \
                    [](Order& to, const Order& from) { to.member = from.member; }}
#define ORDER_DRAFT_TEXT(member)                                                           \
    OrderDraftValue{[](const Order& a, const Order& b) {                                   \
                        return orderDraftBlank(a.member) == orderDraftBlank(b.member);     \
                    },                                                                     \
                    [](Order& to, const Order& from) { to.member = from.member; }}

const std::vector<OrderDraftValue>& orderDraftValues() {
    static const std::vector<OrderDraftValue> values = {
        ORDER_DRAFT_TEXT(note),
        ORDER_DRAFT_VALUE(customerId),
        ORDER_DRAFT_VALUE(discountPercent),
        ORDER_DRAFT_VALUE(discountPrice),
        ORDER_DRAFT_TEXT(discountReason),
        ORDER_DRAFT_VALUE(surchargePercent),
        ORDER_DRAFT_VALUE(surchargePrice),
        ORDER_DRAFT_TEXT(surchargeReason),
        ORDER_DRAFT_VALUE(taxPercent),
        ORDER_DRAFT_VALUE(taxPrice),
        ORDER_DRAFT_VALUE(channelId),
        ORDER_DRAFT_VALUE(partnerDiscountPercent),
        ORDER_DRAFT_VALUE(partnerDiscount),
        ORDER_DRAFT_VALUE(personNum),
        ORDER_DRAFT_VALUE(bookingTime),
        // Where the order is and how it is taken: a move or a take-away switch is a change too.
        ORDER_DRAFT_VALUE(tableId),
        ORDER_DRAFT_TEXT(tableName),
        ORDER_DRAFT_VALUE(areaId),
        ORDER_DRAFT_TEXT(areaName),
        ORDER_DRAFT_VALUE(type),
        // Values the merge keeps from the screen when only the screen changed them.
        ORDER_DRAFT_TEXT(extraDiscount),
        ORDER_DRAFT_TEXT(extraSurcharge),
        ORDER_DRAFT_VALUE(customerName),
        ORDER_DRAFT_VALUE(customerPhoneNumber),
        ORDER_DRAFT_VALUE(customerAddress),
        ORDER_DRAFT_VALUE(customeEmail),
        ORDER_DRAFT_VALUE(typeName),
        ORDER_DRAFT_VALUE(commissionPriceId),
        ORDER_DRAFT_VALUE(channelName),
        ORDER_DRAFT_VALUE(shiftId),
        ORDER_DRAFT_VALUE(shiftName),
        ORDER_DRAFT_VALUE(shiftLocalId),
    };
    return values;
}

#undef ORDER_DRAFT_VALUE
#undef ORDER_DRAFT_TEXT

const OrderItem* orderDraftFind(const std::vector<OrderItem>& lines, const QString& localId) {
    const auto it = std::find_if(lines.begin(), lines.end(), [&](const OrderItem& line) {
        return line.orderProductLocalId == localId;
    });
    return it == lines.end() ? nullptr : &*it;
}

Json orderDraftLog(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return Json::array();
    try {
        Json log = Json::parse(text->toStdString());
        if (log.is_array()) return log;
    } catch (const Json::exception&) {
    }
    return Json::array({text->toStdString()});
}

}  // namespace

Order StoredOrderMerge::merge(const Order& held, const std::optional<Order>& baseline,
                              const Order& stored) {
    Order merged = stored.clone();
    const std::vector<OrderItem>& heldLines = held.orderItems.items();
    const std::vector<OrderItem> noLines;
    const std::vector<OrderItem>& baseLines = baseline ? baseline->orderItems.items() : noLines;

    std::vector<OrderItem> lines = merged.orderItems.items();
    for (OrderItem& line : lines) {
        const OrderItem* mine = orderDraftFind(heldLines, line.orderProductLocalId);
        const OrderItem* base = orderDraftFind(baseLines, line.orderProductLocalId);
        // The other writer left this line as the screen last saw it: the screen's edit stands.
        if (mine && base && line.equalStoredFields(*base) && !mine->equalStoredFields(*base))
            line = *mine;
    }
    for (const OrderItem& mine : heldLines) {
        if (orderDraftFind(lines, mine.orderProductLocalId)) continue;
        // Lines added here and never saved stay; a saved line the other writer dropped goes.
        if (mine.status.value_or(-1) == -1 || !orderDraftFind(baseLines, mine.orderProductLocalId))
            lines.push_back(mine);
    }
    merged.orderItems.set(std::move(lines));

    if (baseline) {
        for (const OrderDraftValue& value : orderDraftValues()) {
            if (value.same(stored, *baseline) && !value.same(held, *baseline))
                value.copy(merged, held);
        }
    }

    // The stored log is the other writer's record: keep it, then the entries this screen wrote
    // since the baseline.
    Json log = orderDraftLog(stored.logOrder);
    const Json mine = orderDraftLog(held.logOrder);
    const std::size_t seen = baseline ? orderDraftLog(baseline->logOrder).size() : mine.size();
    for (std::size_t i = seen; i < mine.size(); ++i) log.push_back(mine[i]);
    merged.logOrder = QString::fromStdString(log.dump());
    if (held.action && held.logOrder != (baseline ? baseline->logOrder : held.logOrder))
        merged.action = held.action;
    return merged;
}

bool OrderingOrderBloc::checkOrderHasChanges() const {
    if (!state().getUnsavedOrderItems().empty()) return true;
    if (!changedItemIds_.empty()) return true;
    if (!baseline_) return true;
    const Order& held = state().order();
    const auto& values = orderDraftValues();
    // The first twenty values are the ones a user changes on this screen.
    for (std::size_t i = 0; i < 20 && i < values.size(); ++i) {
        if (!values[i].same(*baseline_, held)) return true;
    }
    const std::vector<OrderItem>& baseLines = baseline_->orderItems.items();
    const std::vector<OrderItem>& heldLines = held.orderItems.items();
    if (baseLines.size() != heldLines.size()) return true;
    for (const OrderItem& line : heldLines) {
        const OrderItem* base = orderDraftFind(baseLines, line.orderProductLocalId);
        if (!base || !base->equalStoredFields(line)) return true;
    }
    return false;
}

std::optional<OrderingOrderState> OrderingOrderBloc::draftExtractor(
    const DraftMixin::DraftMap& values) {
    const std::optional<QString> orderText = orderDraftText(values, "order");
    if (!orderText) return std::nullopt;
    const Order order = Order::fromJson(*orderText);

    std::optional<OrderCustomer> customer;
    if (const auto it = values.find(QStringLiteral("customer")); it != values.end())
        customer = OrderCustomer::fromJson(it->second);
    std::vector<Promotion> applied = promotionsAppliedFrom(order);
    const std::set<std::int64_t> offAutoIds = orderDraftIds(values, "offAutoIds");
    const ApplyPromotionResult pass = autoApplyPromotion(order, applied, customer, offAutoIds);

    changedItemIds_.clear();
    releasedCodes_.clear();
    if (const auto it = values.find(QStringLiteral("changedItemIds"));
        it != values.end() && it->second.is_array()) {
        for (const Json& id : it->second) {
            if (id.is_string()) changedItemIds_.insert(QString::fromStdString(id.get<std::string>()));
        }
    }
    const ShopOptions options = env_.shopOptions ? env_.shopOptions() : ShopOptions();
    baseline_.reset();
    if (const std::optional<QString> original = orderDraftText(values, "originalOrder")) {
        try {
            baseline_ = Order::fromJson(*original);
        } catch (...) {
            baseline_.reset();
        }
    }
    if (counter_) {
        OrderProductCounter::Quantities quantities;
        if (const std::optional<QString> diff = orderDraftText(values, "productDiff")) {
            try {
                const Json map = Json::parse(diff->toStdString());
                if (map.is_object()) {
                    for (const auto& [key, qty] : map.items()) {
                        bool ok = false;
                        const qint64 id = QString::fromStdString(key).toLongLong(&ok);
                        if (ok && qty.is_number()) quantities[id] = qty.get<double>();
                    }
                }
            } catch (const Json::exception&) {
            }
        }
        counter_->setValues(std::move(quantities));
    }
    bool allowChangePolicy = true;
    if (const auto it = values.find(QStringLiteral("allowChangePolicy"));
        it != values.end() && it->second.is_boolean())
        allowChangePolicy = it->second.get<bool>();
    allowChangePolicy = allowChangePolicy && !OrderInfoExt::isExternalOrder(order);
    std::optional<QDateTime> bookingTime;
    if (const std::optional<QString> text = orderDraftText(values, "bookingTime")) {
        const QDateTime parsed = QDateTime::fromString(*text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (parsed.isValid()) bookingTime = parsed;
    }
    std::optional<std::int64_t> defaultStaffId;
    if (const auto it = values.find(QStringLiteral("defaultStaffId"));
        it != values.end() && it->second.is_number_integer())
        defaultStaffId = it->second.get<std::int64_t>();

    OrderingOrderState restored;
    restored.orderState = createOrderState(order);
    restored.isInited = true;
    restored.rebuildItems = restored.rebuildSummary = restored.rebuildActions =
        restored.rebuildFreeGift = true;
    restored.customer = customer;
    restored.appliedPromotions = applied;
    restored.offAutoIds = offAutoIds;
    restored.freeGiftPromotions = pass.freeGiftPromotions;
    restored.spcbPromotions = pass.spcbPromotions;
    if (const auto it = values.find(QStringLiteral("isSplitItem"));
        it != values.end() && it->second.is_boolean())
        restored.isSplitItem = it->second.get<bool>();
    restored.shopOptions = options;
    restored.allowChangePolicy = allowChangePolicy;
    restored.bookingTime = bookingTime;
    restored.defaultStaffId = defaultStaffId;
    return restored;
}
