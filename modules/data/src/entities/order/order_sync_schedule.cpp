#include "data/entities/order/order_sync_schedule.h"

#include "data/store/box.h"

const store::EntityDef<OrderSyncSchedule>& OrderSyncSchedule::storeEntity() {
    using store::PropertyFlags::kObjectId;
    using R = OrderSyncSchedule;
    static const store::EntityDef<R> def{
        "OrderSyncSchedule",
        51,
        {
            STORE_FIELD(R, id, 1, 2225245567766061135ULL, kObjectId),
            STORE_FIELD(R, localId, 2, 603716367597208804ULL),
            STORE_FIELD(R, scheduleTime, 3, 8996391558658309536ULL),
        },
        {}};
    return def;
}
