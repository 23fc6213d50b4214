#include "data/entities/order/tip_info.h"

#include "entity_table.h"

namespace {

const entity_table::Table<TipInfo>& tipTable() {
    using T = TipInfo;
    static const entity_table::Table<T> table("TipInfo",
                                              {
                                                  TABLE_FIELD(T, staffId, "staff_id"),
                                                  TABLE_FIELD(T, staffName, "staff_name"),
                                                  TABLE_FIELD(T, staffGroupId, "staff_group_id"),
                                                  TABLE_FIELD(T, tipPercent, "tip_percent"),
                                                  TABLE_FIELD(T, tipPrice, "tip_price"),
                                              });
    return table;
}

}  // namespace

TipInfo TipInfo::fromJson(const Json& map) {
    TipInfo tip;
    tipTable().read(map, tip);
    return tip;
}

Json TipInfo::toJson() const {
    Json out = Json::object();
    tipTable().write(*this, out, false);
    return out;
}

bool operator==(const TipInfo& a, const TipInfo& b) {
    return tipTable().equal(a, b);
}
