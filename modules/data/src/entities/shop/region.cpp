#include "data/entities/shop/region.h"

#include "../order/entity_table.h"
#include "data/store/box.h"

namespace {

using store::PropertyFlags::kLongKey;
using store::PropertyFlags::kObjectId;

const entity_table::Table<Region>& regionTable() {
    using G = Region;
    static const entity_table::Table<G> table(
        "Region",
        {
            TABLE_FIELD(G, id, nullptr).store(1, 3888914783910916535ULL, kObjectId),
            TABLE_FIELD(G, regionId, nullptr).store(2, 907273724064660674ULL, kLongKey),
            TABLE_FIELD(G, name, nullptr).store(3, 4933345686887916084ULL),
            TABLE_FIELD(G, slug, nullptr).store(4, 3601094420179294247ULL),
            TABLE_FIELD(G, countryId, nullptr).store(5, 1683604494177134237ULL),
            TABLE_FIELD(G, countryCode, nullptr).store(6, 8614550228399883224ULL),
            TABLE_FIELD(G, countryName, nullptr).store(7, 6759789582173282892ULL),
            TABLE_FIELD(G, wikiDataCountryId, nullptr).store(8, 8033054884534510308ULL),
            TABLE_FIELD(G, fipsCode, nullptr).store(9, 2926205049736253666ULL),
            TABLE_FIELD(G, isoCode, nullptr).store(10, 6345444578289939318ULL),
            TABLE_FIELD(G, wikiDataId, nullptr).store(11, 4361747583492799563ULL),
        });
    return table;
}

}  // namespace

bool operator==(const Region& a, const Region& b) {
    return regionTable().equal(a, b);
}

const store::EntityDef<Region>& Region::storeEntity() {
    static const store::EntityDef<Region> def{"Region", 30, regionTable().storeFields(), {}};
    return def;
}
