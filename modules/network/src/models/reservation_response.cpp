#include "network/models/reservation_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<ReservationDetailResponse>& reservationDetailResponseTable() {
    using M = ReservationDetailResponse;
    static const auto table =
        model_kit::ModelTable<M>("ReservationDetailResponse")
            .integer("product_id", &M::productId)
            .text("product_name", &M::productName)
            .text("product_code", &M::productCode)
            .real("product_price", &M::productPrice)
            .real("quantity", &M::quantity)
            .integer("unit_id", &M::unitId)
            .text("unit_name", &M::unitName)
            .real("primary_unit_convert", &M::primaryUnitConvert)
            .real("last_input_price", &M::lastInputPrice)
            .real("sent_quantity", &M::sentQuantity)
            .real("debit_quantity", &M::debitQuantity)
            .text("note", &M::note)
            .real("product_tax_percent", &M::productTaxPercent)
            .real("product_tax_price", &M::productTaxPrice)
            .list<ProductMasterUnitResponse>("product_master_unit", &M::productMasterUnit)
            .list<ProductWarehouseUnitResponse>("units", &M::units);
    return table;
}

const model_kit::ModelTable<ReservationResponse>& reservationResponseTable() {
    using M = ReservationResponse;
    static const auto table =
        model_kit::ModelTable<M>("ReservationResponse")
            .text("id", &M::id)
            .text("code", &M::code)
            .integer("transaction_with_id", &M::transactionWithId)
            .text("transaction_with_name", &M::transactionWithName)
            .text("reservation_date", &M::reservationDate)
            .real("total", &M::total)
            .real("paidTotal", &M::paidTotal)
            .integer("status", &M::status)
            .real("sent_quantity", &M::sentQuantity)
            .real("debit_quantity", &M::debitQuantity)
            .integer("shop_id_provided", &M::shopIdProvided)
            .integer("shop_id_receive", &M::shopIdReceive)
            .integer("system_flg", &M::systemFlg)
            .list<ReservationDetailResponse>("reservation_detail", &M::reservationDetail)
            .list<InventoryTransactionMasterResponse>("inventory_transaction_master",
                                                      &M::inventoryTransactionMaster)
            .list<TransactionResponse>("transactions", &M::transactions)
            .text("note", &M::note)
            .real("discount_price", &M::discountPrice)
            .real("discount_percent", &M::discountPercent)
            .real("surcharge_price", &M::surchargePrice)
            .real("surcharge_percent", &M::surchargePercent)
            .real("tax_price", &M::taxPrice)
            .real("tax_percent", &M::taxPercent)
            .real("ship_fee", &M::shipFee)
            .real("grand_total", &M::grandTotal)
            .text("created_at", &M::createdAt);
    return table;
}

}  // namespace

ReservationDetailResponse ReservationDetailResponse::fromJson(const Json& json) {
    return reservationDetailResponseTable().read(json);
}

ReservationResponse ReservationResponse::fromJson(const Json& json) {
    return reservationResponseTable().read(json);
}
