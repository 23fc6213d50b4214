#include "data/entities/order/commission_item.h"

#include "bounded_json.h"
#include "embedded_record.h"
#include "entity_table.h"

namespace {

const entity_table::Table<CommissionItem>& commissionTable() {
    using C = CommissionItem;
    static const entity_table::Table<C> table(
        "CommissionItem",
        {
            TABLE_FIELD(C, staffId, "staff_id"),
            TABLE_FIELD(C, staffName, "staff_name"),
            TABLE_FIELD(C, staffGroupId, "staff_group_id"),
            TABLE_FIELD(C, productId, "product_id"),
            TABLE_FIELD(C, productName, "product_name"),
            TABLE_FIELD(C, productPrice, "product_price"),
            TABLE_FIELD(C, productAmount, "product_amount"),
            TABLE_FIELD(C, productQuantity, "product_quantity"),
            TABLE_FIELD(C, commissionMasterId, "commission_master_id"),
            TABLE_FIELD(C, commissionPercent, "commission_percent"),
            TABLE_FIELD(C, commissionPrice, "commission_price"),
            TABLE_FIELD(C, afterDiscountFlg, "after_discount_flg"),
            TABLE_FIELD(C, applyOrderStatus, "apply_order_status"),
            TABLE_FIELD(C, afterPartnerCommissionFlg, "after_partner_commission_flg"),
            TABLE_FIELD(C, partnerFlg, "partner_flg"),
        });
    return table;
}

}  // namespace

CommissionItem CommissionItem::fromJson(const Json& map) {
    CommissionItem item;
    commissionTable().read(map, item);
    return item;
}

Json CommissionItem::toJson() const {
    Json out = Json::object();
    commissionTable().write(*this, out, false);
    return out;
}

CommissionItem CommissionItem::copyWith(std::optional<std::int64_t> masterId,
                                        std::optional<double> percent,
                                        std::optional<double> price) const {
    CommissionItem copy = *this;
    if (masterId) copy.commissionMasterId = masterId;
    if (percent) copy.commissionPercent = percent;
    if (price) copy.commissionPrice = price;
    return copy;
}

bool operator==(const CommissionItem& a, const CommissionItem& b) {
    return commissionTable().equal(a, b);
}

QList<CommissionItem> CommissionItem::listFromText(const std::optional<QString>& text) {
    QList<CommissionItem> items;
    const EmbeddedRecord::Parsed parsed = EmbeddedRecord::parseArray(text);
    if (parsed.state != EmbeddedRecord::State::Readable) return items;
    for (const Json& element : EmbeddedRecord::objectElements(parsed.value)) {
        items.push_back(fromJson(element));
    }
    return items;
}

QString CommissionItem::listToText(const QList<CommissionItem>& items) {
    Json list = Json::array();
    for (const CommissionItem& item : items) list.push_back(item.toJson());
    return BoundedJson::dumpText(list);
}
