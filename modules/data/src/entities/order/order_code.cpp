#include "data/entities/order/order_code.h"

#include "data/store/box.h"

const store::EntityDef<OrderCode>& OrderCode::storeEntity() {
    using store::PropertyFlags::kProgramChosenId;
    static const store::EntityDef<OrderCode> def{
        "OrderCode",
        49,
        {
            STORE_FIELD(OrderCode, id, 1, 1662881391535826546ULL, kProgramChosenId),
            STORE_FIELD(OrderCode, lastCode, 2, 1948307086380372595ULL),
            STORE_FIELD(OrderCode, returnedCodes, 3, 3852904723058060183ULL),
            STORE_FIELD(OrderCode, lastResetDate, 4, 8174254093140354307ULL),
        },
        {}};
    return def;
}
