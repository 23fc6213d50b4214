#include "data/entities/order/kitchen_print_error.h"

#include "data/store/box.h"

const store::EntityDef<KitchenPrintError>& KitchenPrintError::storeEntity() {
    using store::PropertyFlags::kObjectId;
    using store::PropertyFlags::kStringKey;
    static const store::EntityDef<KitchenPrintError> def{
        "KitchenPrintError",
        62,
        {
            STORE_FIELD(KitchenPrintError, id, 1, 8545048272978180694ULL, kObjectId),
            STORE_FIELD(KitchenPrintError, orderId, 2, 244293742614639306ULL, kStringKey),
            STORE_FIELD(KitchenPrintError, itemIds, 3, 3841181413779305904ULL),
        },
        {}};
    return def;
}

const store::EntityDef<KitchenPrintErrorLog>& KitchenPrintErrorLog::storeEntity() {
    using store::PropertyFlags::kObjectId;
    using L = KitchenPrintErrorLog;
    static const store::EntityDef<KitchenPrintErrorLog> def{
        "KitchenPrintErrorLog",
        60,
        {
            STORE_FIELD(L, id, 1, 4868461501769035767ULL, kObjectId),
            STORE_FIELD(L, orderId, 2, 8109291928008300913ULL),
            STORE_FIELD(L, errorMessage, 3, 2588235928241363490ULL),
            STORE_FIELD(L, isRead, 4, 275685104956223911ULL),
            STORE_FIELD(L, createdAt, 5, 1360180917225697341ULL),
            STORE_FIELD(L, orderCode, 6, 2328817843835067802ULL),
            STORE_FIELD(L, staff, 7, 2745086301172568678ULL),
        },
        {}};
    return def;
}
