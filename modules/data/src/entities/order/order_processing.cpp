#include "data/entities/order/order_processing.h"

#include "data/store/box.h"

const store::EntityDef<OrderProcessing>& OrderProcessing::storeEntity() {
    using store::PropertyFlags::kObjectId;
    using store::PropertyFlags::kStringKey;
    using R = OrderProcessing;
    static const store::EntityDef<R> def{
        "OrderProcessing",
        50,
        {
            STORE_FIELD(R, id, 1, 6371410275224173684ULL, kObjectId),
            STORE_FIELD(R, processingId, 2, 3870866022527136792ULL, kStringKey),
            STORE_FIELD(R, orderJson, 3, 7560740454215882624ULL),
            STORE_FIELD(R, orderSource, 4, 559187088831638221ULL),
            STORE_FIELD(R, priority, 5, 5357010217041633420ULL),
        },
        {}};
    return def;
}
