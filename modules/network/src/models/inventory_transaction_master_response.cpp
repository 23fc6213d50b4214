#include "network/models/inventory_transaction_master_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<InventoryTransactionMasterResponse>&
inventoryTransactionMasterResponseTable() {
    using M = InventoryTransactionMasterResponse;
    static const auto table = model_kit::ModelTable<M>("InventoryTransactionMasterResponse")
                                  .text("id", &M::id)
                                  .integer("shop_id", &M::shopId)
                                  .text("bill_regdate", &M::billRegdate)
                                  .integer("version_code", &M::versionCode)
                                  .text("code", &M::code)
                                  .integer("source_type", &M::sourceType)
                                  .integer("source_id", &M::sourceId)
                                  .integer("type", &M::type)
                                  .integer("sub_type", &M::subType)
                                  .integer("asset_id", &M::assetId)
                                  .text("asset_name", &M::assetName)
                                  .integer("transaction_with_id", &M::transactionWithId)
                                  .text("transaction_with_name", &M::transactionWithName)
                                  .text("orderdate", &M::orderdate)
                                  .integer("account_id", &M::accountId)
                                  .text("account_name", &M::accountName)
                                  .real("total", &M::total)
                                  .real("tax_price", &M::taxPrice)
                                  .real("tax_percent", &M::taxPercent)
                                  .real("paid_total", &M::paidTotal)
                                  .real("payment_paidTotal", &M::paymentPaidTotal)
                                  .integer("invalid", &M::invalid)
                                  .text("note", &M::note)
                                  .integer("status", &M::status)
                                  .text("date_created", &M::dateCreated)
                                  .text("last_update", &M::lastUpdate)
                                  .text("master_local_regdate", &M::masterLocalRegdate)
                                  .integer("payment_status", &M::paymentStatus)
                                  .integer("facility_id", &M::facilityId)
                                  .integer("shop_id_provided", &M::shopIdProvided)
                                  .integer("shop_id_receive", &M::shopIdReceive)
                                  .integer("facility_id_receive", &M::facilityIdReceive)
                                  .text("source_id2", &M::sourceId2)
                                  .real("debit_quantity", &M::debitQuantity)
                                  .text("shop_id_receive_name", &M::shopIdReceiveName)
                                  .text("warehouse_reservation_id", &M::warehouseReservationId)
                                  .maps("changelog", &M::changelog);
    return table;
}

}  // namespace

InventoryTransactionMasterResponse InventoryTransactionMasterResponse::fromJson(const Json& json) {
    return inventoryTransactionMasterResponseTable().read(json);
}
