#include "data/entities/shop/branch.h"

#include "../order/entity_table.h"
#include "data/store/box.h"

namespace {

using store::PropertyFlags::kLongKey;
using store::PropertyFlags::kObjectId;

const entity_table::Table<Branch>& branchTable() {
    using B = Branch;
    static const entity_table::Table<B> table(
        "Branch",
        {
            TABLE_FIELD(B, id, nullptr).store(1, 3664246010668902235ULL, kObjectId),
            TABLE_FIELD(B, shopId, nullptr).store(2, 4963613839738152121ULL, kLongKey),
            TABLE_FIELD(B, name, nullptr).store(3, 6286574147273258318ULL),
            TABLE_FIELD(B, token, nullptr).store(4, 6426357844948594591ULL),
            TABLE_FIELD(B, shopLogoImage, nullptr).store(5, 2695318408836401405ULL),
            TABLE_FIELD(B, address, nullptr).store(6, 546442764936901686ULL),
            TABLE_FIELD(B, tel, nullptr).store(7, 5961651745125531354ULL),
            TABLE_FIELD(B, spareText, nullptr).store(8, 1551509149947015773ULL),
        });
    return table;
}

}  // namespace

bool operator==(const Branch& a, const Branch& b) {
    return branchTable().equal(a, b);
}

const store::EntityDef<Branch>& Branch::storeEntity() {
    static const store::EntityDef<Branch> def{"Branch", 5, branchTable().storeFields(), {}};
    return def;
}
