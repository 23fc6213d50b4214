#include "data/entities/catalogue/unit.h"

#include "catalogue_fields.h"
#include "data/store/box.h"

namespace {

const entity_table::Table<Unit>& unitTable() {
    using store::PropertyFlags::kLongKey;
    using store::PropertyFlags::kObjectId;
    using U = Unit;
    static const entity_table::Table<U> table(
        "Unit", {
                    TABLE_FIELD(U, id, nullptr).store(1, 3078763731160024594ULL, kObjectId),
                    TABLE_FIELD(U, unitId, "id").store(2, 8274624982171181053ULL, kLongKey),
                    TABLE_FIELD(U, shopId, nullptr).store(3, 8232649767614220096ULL),
                    TABLE_FIELD(U, unitname, "unitname").store(4, 3137857623016103115ULL),
                    TABLE_FIELD(U, unitType, "unit_type").store(5, 1725523812206286012ULL),
                    TABLE_FIELD(U, unitMasterRootId, "unit_master_root_id")
                        .store(6, 5445887096759848402ULL),
                    TABLE_FIELD(U, unitValue, "unit_value").store(7, 6631441792724599932ULL),
                    TABLE_FIELD(U, unitTime, "unit_time").store(8, 9213918113911216698ULL),
                    TABLE_FIELD(U, unitCode, "unit_code").store(9, 7881238413140663407ULL),
                });
    return table;
}

}  // namespace

Unit Unit::fromResponse(const Json& map) {
    Unit unit;
    unitTable().read(map, unit);
    return unit;
}

bool operator==(const Unit& a, const Unit& b) {
    return unitTable().equal(a, b);
}

const store::EntityDef<Unit>& Unit::storeEntity() {
    static const store::EntityDef<Unit> def{"Unit", 43, unitTable().storeFields(), {}};
    return def;
}
