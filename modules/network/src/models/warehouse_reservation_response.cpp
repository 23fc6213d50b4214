#include "network/models/warehouse_reservation_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<WarehouseReservationResponse>& warehouseReservationResponseTable() {
    using M = WarehouseReservationResponse;
    static const auto table =
        model_kit::ModelTable<M>("WarehouseReservationResponse")
            .text("id", &M::id)
            .integer("shop_id", &M::shopId)
            .text("code", &M::code)
            .integer("transaction_with_id", &M::transactionWithId)
            .text("transaction_with_name", &M::transactionWithName)
            .text("reservation_date", &M::reservationDate)
            .real("total", &M::total)
            .real("paidTotal", &M::paidTotal)
            .text("note", &M::note)
            .integer("status", &M::status)
            .real("sent_quantity", &M::sentQuantity)
            .real("debit_quantity", &M::debitQuantity)
            .integer("system_flg", &M::systemFlg)
            .integer("shop_id_receive", &M::shopIdReceive)
            .integer("shop_id_provided", &M::shopIdProvided)
            .real("discount_price", &M::discountPrice)
            .real("surcharge_price", &M::surchargePrice)
            .real("tax_price", &M::taxPrice)
            .real("shipping", &M::shipping)
            .real("discount_percent", &M::discountPercent)
            .real("surcharge_percent", &M::surchargePercent)
            .real("tax_percent", &M::taxPercent)
            .list<ReservationDetailResponse>("reservation_detail", &M::reservationDetail);
    return table;
}

}  // namespace

WarehouseReservationResponse WarehouseReservationResponse::fromJson(const Json& json) {
    return warehouseReservationResponseTable().read(json);
}
