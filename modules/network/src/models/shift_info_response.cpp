#include "network/models/shift_info_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<AssetInfoResponse>& assetInfoResponseTable() {
    using M = AssetInfoResponse;
    static const auto table =
        model_kit::ModelTable<M>("AssetInfoResponse")
            .integer("asset_id", &M::assetId)
            .text("asset_name", &M::assetName)
            .real("sale_amount", &M::saleAmount)
            .integer("import_transaction_num", &M::importTransactionNum)
            .integer("export_transaction_num", &M::exportTransactionNum)
            .real("import_transaction_amount", &M::importTransactionAmount)
            .real("export_transaction_amount", &M::exportTransactionAmount)
            .real("transaction_amount", &M::transactionAmount)
            .integer("asset_type", &M::assetType)
            .integer("asset_e_wallet_type", &M::assetEWalletType)
            .integer("number_order", &M::numberOrder)
            .real("before_partner_discount", &M::beforePartnerDiscount)
            .real("after_partner_discount", &M::afterPartnerDiscount)
            .real("partner_discount_price", &M::partnerDiscountPrice)
            .real("debtAmount", &M::debtAmount)
            .real("begining_balance", &M::beginingBalance)
            .integer("begining_number_of_order", &M::beginingNumberOfOrder)
            .real("ending_balance", &M::endingBalance)
            .integer("ending_number_of_order", &M::endingNumberOfOrder)
            .real("actual_ending_balance", &M::actualEndingBalance)
            .integer("actual_ending_number_of_order", &M::actualEndingNumberOfOrder)
            .text("note", &M::note)
            .flag("is_verify", &M::isVerify, false)
            .flag("is_safe_box", &M::isSafeBox, false)
            .text("partner_type", &M::partnerType);
    return table;
}

const model_kit::ModelTable<ShiftInventoryResponse>& shiftInventoryResponseTable() {
    using M = ShiftInventoryResponse;
    static const auto table = model_kit::ModelTable<M>("ShiftInventoryResponse")
                                  .integer("product_id", &M::productId)
                                  .text("product_name", &M::productName)
                                  .real("quantity", &M::quantity)
                                  .real("prestock", &M::prestock)
                                  .real("endstock", &M::endstock)
                                  .real("actual_stock", &M::actualStock)
                                  .text("unit_name", &M::unitName)
                                  .integer("unit_id", &M::unitId);
    return table;
}

const model_kit::ModelTable<ShiftInfoResponse>& shiftInfoResponseTable() {
    using M = ShiftInfoResponse;
    static const auto table =
        model_kit::ModelTable<M>("ShiftInfoResponse")
            .real("pre_amount", &M::preAmount)
            .integer("sale_order_num", &M::saleOrderNum)
            .integer("sale_served_num", &M::saleServedNum)
            .integer("sale_serve_num", &M::saleServeNum)
            .integer("sale_cancel_num", &M::saleCancelNum)
            .integer("sale_debt_num", &M::saleDebtNum)
            .integer("sale_discount_num", &M::saleDiscountNum)
            .integer("sale_surcharge_num", &M::saleSurchargeNum)
            .integer("sale_payment_apart_num", &M::salePaymentApartNum)
            .integer("sale_return_num", &M::saleReturnNum)
            .real("sale_order_grand_total", &M::saleOrderGrandTotal)
            .real("sale_served_grand_total", &M::saleServedGrandTotal)
            .real("sale_serve_grand_total", &M::saleServeGrandTotal)
            .real("sale_cancel_grand_total", &M::saleCancelGrandTotal)
            .real("sale_debt_grand_total", &M::saleDebtGrandTotal)
            .real("sale_discount_grand_total", &M::saleDiscountGrandTotal)
            .real("sale_surcharge_grand_total", &M::saleSurchargeGrandTotal)
            .real("sale_payment_apart", &M::salePaymentApart)
            .real("sale_return_grand_total", &M::saleReturnGrandTotal)
            .list<AssetInfoResponse>("assets", &M::assets, QList<AssetInfoResponse>())
            .real(model_kit::path({"transactions", "total_income"}), &M::totalIncome)
            .real(model_kit::path({"transactions", "total_expense"}), &M::totalExpense)
            .real(model_kit::path({"transactions", "other_income"}), &M::otherIncome)
            .real(model_kit::path({"transactions", "other_expenses"}), &M::otherExpenses)
            .list<ShiftInventoryResponse>("inventory_details", &M::inventoryDetails,
                                          QList<ShiftInventoryResponse>())
            .text(model_kit::path({"shift_transfer_local", "pre_transfer_account_name"}),
                  &M::preTransferAccountName)
            .integer(model_kit::path({"shift_transfer_local", "pre_transfer_account_id"}),
                     &M::preTransferAccountId)
            .integer("customers_number", &M::customersNumber)
            .real("product_amount", &M::productAmount)
            .integer(model_kit::path({"shift_transfer_local", "shift_local_id"}), &M::shiftLocalId)
            .integer(model_kit::path({"shift_transfer_local", "shift_id"}), &M::shiftId)
            .integer(model_kit::path({"shift_transfer_local", "asset_id"}), &M::assetId)
            .text(model_kit::path({"shift_transfer_local", "shift_name_local"}), &M::shiftNameLocal)
            .text(model_kit::path({"shift_transfer_local", "note"}), &M::note);
    return table;
}

}  // namespace

AssetInfoResponse AssetInfoResponse::fromJson(const Json& json) {
    return assetInfoResponseTable().read(json);
}

ShiftInventoryResponse ShiftInventoryResponse::fromJson(const Json& json) {
    return shiftInventoryResponseTable().read(json);
}

ShiftInfoResponse ShiftInfoResponse::fromJson(const Json& json) {
    return shiftInfoResponseTable().read(json);
}
