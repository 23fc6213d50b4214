#include "data/shift/shift_params.h"

#include "../entities/catalogue/catalogue_fields.h"
#include "common/session/user_manager.h"
#include "data/entities/user/user.h"

namespace {

using catalogue_fields::optionalJson;

Json shiftParamText(const QString& text) {
    return entity_table::textJson(text);
}

// The signed-in account as the shift requests name it; an empty user when nobody is signed in.
User shiftParamUser() {
    const auto signedIn = UserManager::instance().userAs<SignedInUser>();
    return signedIn ? signedIn->user() : User::empty();
}

Json shiftParamWithBase(Json map, const BaseParam& param) {
    const Json base = param.BaseParam::toMap();
    for (auto it = base.begin(); it != base.end(); ++it) map[it.key()] = it.value();
    return map;
}

}  // namespace

Json OpenShiftParam::toMap() const {
    const User user = shiftParamUser();
    Json map = Json::object();
    map["open_local_regdate"] = shiftParamText(openLocalRegdate);
    map["open_account_name"] = optionalJson(user.fullName);
    map["open_account_id"] = user.accountId;
    map["pre_amount"] = preAmount;
    map["pre_inorder_num"] = preInOrderNum;
    map["pre_paycard_num"] = 0;
    map["pre_voucher_num"] = 0;
    map["shift_local_id"] = shiftLocalId;
    map["actionflg"] = 1;
    map["pre_transfer_account_name"] = optionalJson(preTransferAccountName);
    map["pre_transfer_account_id"] = preTransferAccountId;
    map["asset_id"] = assetId;
    map["shift_id"] = optionalJson(shiftId);
    map["inventory_details"] = shiftParamText(inventoryDetails);
    map["shift_name_local"] = shiftParamText(shiftNameLocal);
    map["open_device_code"] = optionalJson(openDeviceCode);
    map["other_wallets"] = shiftParamText(otherWallets);
    map["order_product_count"] = orderProductCount;
    map["note"] = shiftParamText(note);
    return shiftParamWithBase(std::move(map), *this);
}

Json CloseShiftParam::toMap() const {
    const User user = shiftParamUser();
    Json map = Json::object();
    map["actionflg"] = 3;
    map["shift_id"] = optionalJson(shiftId);
    map["shift_local_id"] = optionalJson(shiftLocalId);
    map["shift_name"] = optionalJson(shiftName);
    map["asset_id"] = optionalJson(assetId);
    map["close_account_id"] = user.accountId;
    map["close_account_name"] = optionalJson(user.fullName);
    map["after_transfer_account_id"] = optionalJson(afterTransferAccountId);
    map["after_transfer_account_name"] = optionalJson(afterTransferAccountName);
    map["tranfer_amount"] = tranferAmount;
    map["infact_amount"] = optionalJson(infactAmount);
    map["after_amount"] = afterAmount;
    map["sale_amount"] = saleAmount;
    map["sale_order_num"] = optionalJson(saleOrderNum);
    map["sale_served_num"] = optionalJson(saleServedNum);
    map["sale_serve_num"] = optionalJson(saleServeNum);
    map["sale_cancel_num"] = optionalJson(saleCancelNum);
    map["sale_debt_num"] = optionalJson(saleDebtNum);
    map["sale_discount_num"] = optionalJson(saleDiscountNum);
    map["sale_surcharge_num"] = optionalJson(saleSurchargeNum);
    map["sale_served_grand_total"] = optionalJson(saleServedGrandTotal);
    map["sale_serve_grand_total"] = optionalJson(saleServeGrandTotal);
    map["sale_cancel_grand_total"] = optionalJson(saleCancelGrandTotal);
    map["sale_debt_grand_total"] = optionalJson(saleDebtGrandTotal);
    map["sale_discount_grand_total"] = optionalJson(saleDiscountGrandTotal);
    map["sale_surcharge_grand_total"] = optionalJson(saleSurchargeGrandTotal);
    map["sale_return_num"] = optionalJson(saleReturnNum);
    map["sale_return_grand_total"] = optionalJson(saleReturnGrandTotal);
    map["note"] = optionalJson(note);
    map["customers_number"] = optionalJson(customersNumber);
    map["close_local_regdate"] = optionalJson(closeLocalRegdate);
    map["device_id"] = optionalJson(deviceId);
    map["close_device_code"] = optionalJson(closeDeviceCode);
    map["order_product_count"] = optionalJson(orderProductCount);
    map["actual_order_product_count"] = optionalJson(actualOrderProductCount);
    map["attachments"] = optionalJson(attachments);
    map["extra_info_orders"] = optionalJson(extraInfoOrders);
    map["inventory_details"] = optionalJson(inventoryDetails);
    map["other_wallets"] = optionalJson(otherWallets);
    return shiftParamWithBase(std::move(map), *this);
}

const char* ActivityLogParam::wireText(ActivityLogName) {
    return "transaction_category";
}

const char* ActivityLogParam::wireText(ActivityAction) {
    return "open_cash_drawer";
}

Json ActivityLogParam::toMap() const {
    Json map = Json::object();
    map["log_name"] = wireText(logName);
    map["action"] = wireText(action);
    map["description"] = optionalJson(description);
    map["subject_id"] = subjectId;
    map["subject_type"] = subjectType;
    map["causer_id"] = causerId;
    map["causer_type"] = causerType;
    map["properties"] = properties;
    map["batch_uuid"] = batchUuid;
    map["order_id"] = orderId;
    map["order_code"] = orderCode;
    map["json"] = json;
    map = shiftParamWithBase(std::move(map), *this);
    Json kept = Json::object();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (!it.value().is_null()) kept[it.key()] = it.value();
    }
    return kept;
}
