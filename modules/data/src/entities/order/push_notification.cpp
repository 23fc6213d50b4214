#include "data/entities/order/push_notification.h"

#include "data/store/box.h"

const store::EntityDef<PushNotification>& PushNotification::storeEntity() {
    using store::PropertyFlags::kLongKey;
    using store::PropertyFlags::kObjectId;
    using R = PushNotification;
    static const store::EntityDef<R> def{
        "PushNotification",
        28,
        {
            STORE_FIELD(R, id, 1, 5376681813867676684ULL, kObjectId),
            STORE_FIELD(R, key, 2, 6997100229762267020ULL, kLongKey),
            STORE_FIELD(R, data, 3, 2079045954699428817ULL),
            STORE_FIELD(R, pushType, 4, 2415180572872385115ULL),
            STORE_FIELD(R, error, 5, 566027583349815843ULL),
            STORE_FIELD(R, shopId, 6, 5465903457575024289ULL),
            STORE_FIELD(R, receiveInForeground, 7, 2544772356985920269ULL),
            STORE_FIELD(R, playSound, 8, 21798488710254205ULL),
        },
        {}};
    return def;
}
