#include "data/entities/order/order_pda.h"

#include "data/store/box.h"

const store::EntityDef<OrderPda>& OrderPda::storeEntity() {
    using store::PropertyFlags::kObjectId;
    using store::PropertyFlags::kStringKey;
    using R = OrderPda;
    static const store::EntityDef<R> def{
        "OrderPda",
        21,
        {
            STORE_FIELD(R, id, 1, 6548714026230600513ULL, kObjectId),
            STORE_FIELD(R, key, 2, 9035368623730172326ULL, kStringKey),
            STORE_FIELD(R, orderId, 3, 4605576774696056305ULL),
            STORE_FIELD(R, orderJson, 4, 1736317974820084792ULL),
            STORE_FIELD(R, typePrint, 5, 611810776416805799ULL),
            STORE_FIELD(R, deviceCode, 6, 6343671058446935902ULL),
            STORE_FIELD(R, printOptionJson, 7, 9169515189467561929ULL),
            STORE_FIELD(R, hasPrint, 8, 5898676840209746074ULL),
            STORE_FIELD(R, isPayment, 9, 7696353987196873774ULL),
            STORE_FIELD(R, refundMoney, 10, 4181017697691124637ULL),
            STORE_FIELD(R, isPdaWaiting, 11, 536682556673117968ULL),
            STORE_FIELD(R, staffNameCancel, 12, 1458628252301556722ULL),
            STORE_FIELD(R, qrCode, 13, 7301853318660410059ULL),
            STORE_FIELD(R, accountName, 14, 4850627710601375487ULL),
            STORE_FIELD(R, accountNumber, 15, 5009149559460750261ULL),
            STORE_FIELD(R, nameBank, 16, 850407800257740678ULL),
            STORE_FIELD(R, printStamp, 17, 4236405400096511440ULL),
        },
        {}};
    return def;
}
