#include "network/models/inventory_transaction_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<UnitProductResponse>& unitProductResponseTable() {
    using M = UnitProductResponse;
    static const auto table = model_kit::ModelTable<M>("UnitProductResponse")
                                  .integer("unit_id", &M::unitId)
                                  .text("unit_name", &M::unitName)
                                  .real("unit_exchange", &M::unitExchange)
                                  .integer("is_primary", &M::isPrimary)
                                  .integer("sell_flg", &M::sellFlg)
                                  .text("product_barcode", &M::productBarcode);
    return table;
}

const model_kit::ModelTable<TransactionDetailProductResponse>&
transactionDetailProductResponseTable() {
    using M = TransactionDetailProductResponse;
    static const auto table =
        model_kit::ModelTable<M>("TransactionDetailProductResponse")
            .list<ProductMasterUnitResponse>("product_master_unit", &M::productMasterUnit);
    return table;
}

const model_kit::ModelTable<TransactionDetailResponse>& transactionDetailResponseTable() {
    using M = TransactionDetailResponse;
    static const auto table = model_kit::ModelTable<M>("TransactionDetailResponse")
                                  .integer("product_id", &M::productId)
                                  .text("product_name", &M::productName)
                                  .text("product_code", &M::productCode)
                                  .real("product_price", &M::productPrice)
                                  .flag("batch_flg", &M::batchFlg)
                                  .integer("batch_id", &M::batchId)
                                  .text("batch_no", &M::batchNo)
                                  .text("batch_expire_date", &M::batchExpireDate)
                                  .real("quantity", &M::quantity)
                                  .real("stocktake_quanity", &M::stocktakeQuanity)
                                  .integer("unit_id", &M::unitId)
                                  .text("unit_name", &M::unitName)
                                  .real("primary_unit_convert", &M::primaryUnitConvert)
                                  .real("costprice", &M::costprice)
                                  .real("discount", &M::discount)
                                  .real("total", &M::total)
                                  .text("note", &M::note)
                                  .real("last_input_price", &M::lastInputPrice)
                                  .real("debit_quantity", &M::debitQuantity)
                                  .text("package_id", &M::packageId)
                                  .real("real_total", &M::realTotal)
                                  .text("input_log", &M::inputLog)
                                  .text("sku_ids", &M::skuIds)
                                  .list<UnitProductResponse>("units", &M::units)
                                  .real("quantity_before_checking", &M::quantityBeforeChecking)
                                  .real("product_tax_percent", &M::productTaxPercent)
                                  .real("product_tax_price", &M::productTaxPrice)
                                  .object<TransactionDetailProductResponse>("product", &M::product);
    return table;
}

const model_kit::ModelTable<InventoryTransactionResponse>& inventoryTransactionResponseTable() {
    using M = InventoryTransactionResponse;
    static const auto table =
        model_kit::ModelTable<M>("InventoryTransactionResponse")
            .text("id", &M::id)
            .integer("shop_id", &M::shopId)
            .text("bill_regdate", &M::billRegdate)
            .text("code", &M::code)
            .text("inv_series", &M::invSeries)
            .integer("type", &M::type)
            .integer("sub_type", &M::subType)
            .integer(model_kit::firstRead({"transaction_with_id", "transaction_width_id"}),
                     &M::transactionWithId)
            .text(model_kit::firstRead({"transaction_with_name", "transaction_width_name"}),
                  &M::transactionWithName)
            .text("order_date_time", &M::orderDateTime)
            .text("discount_reason", &M::discountReason)
            .real("discount_price", &M::discountPrice)
            .real("discount_percent", &M::discountPercent)
            .text("surcharge_reason", &M::surchargeReason)
            .real("surcharge_price", &M::surchargePrice)
            .real("surcharge_percent", &M::surchargePercent)
            .real("total", &M::total)
            .real("grand_total", &M::grandTotal)
            .real("tax_price", &M::taxPrice)
            .real("tax_percent", &M::taxPercent)
            .real("shipping", &M::shipping)
            .real("paidTotal", &M::paidTotal)
            .text("note", &M::note)
            .integer("status", &M::status)
            .text("dateCreated", &M::dateCreated)
            .integer("facility_id", &M::facilityId)
            .text("facility_name", &M::facilityName)
            .integer("shop_id_provided", &M::shopIdProvided)
            .integer("shop_id_receive", &M::shopIdReceive)
            .integer("facility_id_receive", &M::facilityIdReceive)
            .text("facility_receive_name", &M::facilityReceiveName)
            .text("shop_name", &M::shopName)
            .text("shop_id_receive_name", &M::shopIdReceiveName)
            .text("warehouse_reservation_id", &M::warehouseReservationId)
            .maps("changelog", &M::changelog)
            .flag("calculate_original_price_flg", &M::calculateOriginalPriceFlg)
            .list<TransactionDetailResponse>(
                model_kit::firstRead({"transaction_detail", "list_transaction"}),
                &M::transactionDetail);
    return table;
}

}  // namespace

UnitProductResponse UnitProductResponse::fromJson(const Json& json) {
    return unitProductResponseTable().read(json);
}

TransactionDetailProductResponse TransactionDetailProductResponse::fromJson(const Json& json) {
    return transactionDetailProductResponseTable().read(json);
}

TransactionDetailResponse TransactionDetailResponse::fromJson(const Json& json) {
    return transactionDetailResponseTable().read(json);
}

InventoryTransactionResponse InventoryTransactionResponse::fromJson(const Json& json) {
    return inventoryTransactionResponseTable().read(json);
}
