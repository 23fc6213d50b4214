#include "network/models/shift_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<ShiftResponse>& shiftResponseTable() {
    using M = ShiftResponse;
    static const auto table = model_kit::ModelTable<M>("ShiftResponse")
                                  .integer("id", &M::id)
                                  .integer("shop_id", &M::shopId)
                                  .integer("shift_id", &M::shiftId)
                                  .integer("shift_local_id", &M::shiftLocalId)
                                  .integer("pre_transfer_account_id", &M::preTransferAccountId)
                                  .text("pre_transfer_account_name", &M::preTransferAccountName)
                                  .integer("open_account_id", &M::openAccountId)
                                  .text("open_account_name", &M::openAccountName)
                                  .integer("close_account_id", &M::closeAccountId)
                                  .text("close_account_name", &M::closeAccountName)
                                  .integer("after_transfer_account_id", &M::afterTransferAccountId)
                                  .text("after_transfer_account_name", &M::afterTransferAccountName)
                                  .integer("asset_id", &M::assetId)
                                  .text("asset_name", &M::assetName)
                                  .real("pre_amount", &M::preAmount)
                                  .integer("pre_inorder_num", &M::preInorderNum)
                                  .integer("pre_paycard_num", &M::prePaycardNum)
                                  .integer("pre_voucher_num", &M::preVoucherNum)
                                  .real("sale_amount", &M::saleAmount)
                                  .real("sale_amount_before_discount", &M::saleAmountBeforeDiscount)
                                  .real("discount_amount", &M::discountAmount)
                                  .real("surcharge_amount", &M::surchargeAmount)
                                  .real("debt_amount", &M::debtAmount)
                                  .real("deposit_amount", &M::depositAmount)
                                  .real("infact_amount", &M::infactAmount)
                                  .integer("sale_order_num", &M::saleOrderNum)
                                  .integer("sale_served_num", &M::saleServedNum)
                                  .integer("sale_serve_num", &M::saleServeNum)
                                  .integer("sale_cancel_num", &M::saleCancelNum)
                                  .real("after_amount", &M::afterAmount)
                                  .real("tranfer_amount", &M::tranferAmount)
                                  .integer("after_inorder_num", &M::afterInorderNum)
                                  .integer("after_paycard_num", &M::afterPaycardNum)
                                  .integer("after_voucher_num", &M::afterVoucherNum)
                                  .integer("import_transaction_num", &M::importTransactionNum)
                                  .integer("export_transaction_num", &M::exportTransactionNum)
                                  .real("import_transaction_amount", &M::importTransactionAmount)
                                  .real("export_transaction_amount", &M::exportTransactionAmount)
                                  .real("transaction_amount", &M::transactionAmount)
                                  .text("note", &M::note)
                                  .text("open_local_regdate", &M::openLocalRegdate)
                                  .text("close_local_regdate", &M::closeLocalRegdate)
                                  .integer("open_local_business_date", &M::openLocalBusinessDate)
                                  .integer("close_local_business_date", &M::closeLocalBusinessDate)
                                  .text("other_wallets", &M::otherWallets)
                                  .text("created_at", &M::createdAt)
                                  .text("updated_at", &M::updatedAt)
                                  .text("deleted_at", &M::deletedAt)
                                  .text("shift_name", &M::shiftName)
                                  .text("inventory_details", &M::inventoryDetails)
                                  .real("other_income", &M::otherIncome)
                                  .real("other_expenses", &M::otherExpenses)
                                  .text("open_device_code", &M::openDeviceCode)
                                  .text("close_device_code", &M::closeDeviceCode)
                                  .real("order_product_count", &M::orderProductCount)
                                  .integer("sale_debt_num", &M::saleDebtNum)
                                  .integer("sale_discount_num", &M::saleDiscountNum)
                                  .integer("sale_surcharge_num", &M::saleSurchargeNum)
                                  .real("sale_order_grand_total", &M::saleOrderGrandTotal)
                                  .real("sale_served_grand_total", &M::saleServedGrandTotal)
                                  .real("sale_serve_grand_total", &M::saleServeGrandTotal)
                                  .real("sale_cancel_grand_total", &M::saleCancelGrandTotal)
                                  .real("sale_debt_grand_total", &M::saleDebtGrandTotal)
                                  .real("sale_discount_grand_total", &M::saleDiscountGrandTotal)
                                  .real("sale_surcharge_grand_total", &M::saleSurchargeGrandTotal)
                                  .text("shift_name_local", &M::shiftNameLocal)
                                  .text("attachments", &M::attachments)
                                  .real("actual_order_product_count", &M::actualOrderProductCount)
                                  .text("extra_info_orders", &M::extraInfoOrders)
                                  .integer("customers_number", &M::customersNumber)
                                  .real("sale_payment_apart", &M::salePaymentApart)
                                  .integer("sale_payment_apart_num", &M::salePaymentApartNum)
                                  .integer("sale_return_num", &M::saleReturnNum)
                                  .real("sale_return_grand_total", &M::saleReturnGrandTotal);
    return table;
}

}  // namespace

ShiftResponse ShiftResponse::fromJson(const Json& json) {
    ShiftResponse shift = shiftResponseTable().read(json);
    if (!shift.attachments) shift.attachments = QStringLiteral("{}");
    return shift;
}

Json ShiftResponse::toJson() const {
    return shiftResponseTable().write(*this);
}
