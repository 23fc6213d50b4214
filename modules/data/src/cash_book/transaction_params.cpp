#include "data/cash_book/transaction_params.h"

#include "common/clock.h"
#include "common/utils/date_time_utils.h"
#include "data/cash_book/transaction_repository.h"

namespace {

Json paramText(const std::optional<QString>& text) { return text ? Json(text->toStdString()) : Json(); }

Json paramInt(const std::optional<std::int64_t>& value) { return value ? Json(*value) : Json(); }

std::string paramDate(const std::optional<QDateTime>& date) {
    return DateTimeUtils::formatServer(date).toStdString();
}

std::string paramIds(const QList<std::int64_t>& ids) {
    QStringList texts;
    for (std::int64_t id : ids) texts.push_back(QString::number(id));
    return texts.join(QLatin1Char(',')).toStdString();
}

void paramAppendBase(Json& map, const Json& base) {
    for (const auto& [key, value] : base.items()) map[key] = value;
}

}  // namespace

GetTransactionParam::GetTransactionParam(std::int64_t page, std::optional<std::int64_t> shopId)
    : GetTransactionParam(page, shopId, Named{}) {}

GetTransactionParam::GetTransactionParam(std::int64_t page, std::optional<std::int64_t> shopId, Named named)
    : BaseParam(shopId),
      page(page),
      code(std::move(named.code)),
      receiveDateFrom(named.receiveDateFrom),
      receiveDateTo(named.receiveDateTo),
      createAccountingFlg(named.createAccountingFlg),
      customerGroupId(named.customerGroupId),
      searchCustomer(std::move(named.searchCustomer)),
      createdShopId(named.createdShopId) {}

Json GetTransactionParam::toMap() const {
    Json map = Json::object();
    map["shop_id"] = shopId ? Json(*shopId) : cashBookStoredShopId();
    map["page"] = page;
    map["limit"] = limit;
    map["status"] = status;
    if (invalid == 1) map["invalid"] = 1;
    map["code"] = paramText(code);
    map["receive_date_from"] = paramDate(receiveDateFrom);
    map["receive_date_to"] = paramDate(receiveDateTo);
    map["accounting_date_from"] = paramDate(accountingDateFrom);
    map["accounting_date_to"] = paramDate(accountingDateTo);
    map["confirm_date_from"] = paramDate(confirmDateFrom);
    map["confirm_date_to"] = paramDate(confirmDateTo);
    map["create_accounting_flg"] = createAccountingFlg;
    map["customer_supplier_group_id"] = paramInt(customerGroupId);
    map["search_customer"] = paramText(searchCustomer);
    map["created_shop_id"] = paramInt(createdShopId);
    map["is_calculate_pre_amount"] = isCalculatePreAmount;
    map["summary_only_filter_date"] = 0;
    map["sort_column"] = sortColumn.toStdString();
    map["simple_paginate"] = 1;
    if (isTransfer) map["is_transfer"] = *isTransfer;
    if (types) map["type"] = paramIds(*types);
    if (categories) map["category"] = paramIds(*categories);
    if (assetIds) map["asset_id"] = paramIds(*assetIds);
    paramAppendBase(map, BaseParam::toMap());
    return map;
}

Json GetCommissionTransactionParam::toMap() const {
    Json map = Json::object();
    map["source_type"] = 8;
    map["code"] = paramText(code);
    map["page"] = page;
    map["limit"] = limit;
    map["shop_id"] = shopId ? Json(*shopId) : cashBookStoredShopId();
    return map;
}

CreateTransactionParam::CreateTransactionParam(Required r)
    : id(std::move(r.id)),
      type(r.type),
      assetId(r.assetId),
      assetName(std::move(r.assetName)),
      category(r.category),
      whowithType(r.whowithType),
      receiveDate(r.receiveDate),
      accountingDate(r.accountingDate),
      createAccountingFlg(r.createAccountingFlg),
      amount(r.amount),
      regDateLocal(Clock::instance().now()),
      updateLocal(Clock::instance().now()) {}

Json CreateTransactionParam::toMap() const {
    Json map = Json::object();
    map["id"] = id.toStdString();
    map["shop_id"] = shopId ? Json(*shopId) : cashBookStoredShopId();
    map["amount"] = amount;
    map["total"] = amount;
    map["input_amount"] = amount;
    map["asset_id"] = assetId;
    map["asset_name"] = assetName.toStdString();
    map["type"] = type;
    map["sub_type"] = subType;
    map["category"] = category;
    map["update_local"] = paramDate(updateLocal);
    map["regdate_local"] = paramDate(regDateLocal);
    map["receive_date"] = paramDate(receiveDate);
    map["whowith_id"] = whowithId;
    map["whowith_name"] = paramText(whowithName);
    map["whowith_type"] = whowithType;
    map["note"] = note.toStdString();
    map["code"] = paramText(code);
    map["transaction_fee_ship"] = 0;
    map["transaction_discount"] = 0;
    map["transaction_discount_percent"] = 0.0;
    map["discount_flg"] = 0;
    map["transaction_surcharge"] = 0;
    map["transaction_surcharge_percent"] = 0.0;
    map["surcharge_flg"] = 0;
    map["customer_transaction_id"] = nullptr;
    map["create_debt"] = 0;
    map["repay_debt"] = 0;
    map["bill_amount"] = billAmount;
    map["create_accounting_flg"] = createAccountingFlg;
    map["version_code"] = versionCode;
    map["is_transfer"] = isTransfer;
    map["receive_shop_id"] = receiveShopId;
    map["receive_shop_name"] = receiveShopName.toStdString();
    map["receive_asset_id"] = receiveAssetId;
    map["receive_asset_name"] = receiveAssetName.toStdString();
    map["accounting_date"] = paramDate(accountingDate);
    map["transaction_refer_ids"] = paramText(transactionReferIds);
    map["withdraw_customer_treatment_flg"] = withdrawCustomerTreatmentFlg;
    if (!withdrawPrepaidCardId.is_null()) map["withdraw_prepaid_card_id"] = withdrawPrepaidCardId;
    if (!withdrawCustomerTreatmentCardId.is_null()) {
        map["withdraw_customer_treatment_card_id"] = withdrawCustomerTreatmentCardId;
    }
    map["soure_type"] = paramInt(soureType);
    map["soure_id"] = paramText(soureId);
    map["inventory_transaction_master_code"] = nullptr;
    map["warehouse_reservation_code"] = nullptr;
    map["run_store_order_summary"] = 0;
    map["type_order"] = typeOrder;
    map["status"] = status;
    map["master_shop_id"] = masterShopId;
    map["auto_debt_collection_flg"] = autoDebtCollectionFlg;
    map["account_id"] = paramInt(accountId);
    map["account_name"] = paramText(accountName);
    map["shift_id"] = paramInt(shiftId);
    map["shift_local_id"] = shiftLocalId;
    Json urls = Json::array();
    for (const QString& url : imageUrls) urls.push_back(url.toStdString());
    map["attachments"] = Json{{"image_urls", urls}}.dump();
    if (createFromCommissionTransaction) {
        map["create_from_transaction_commission"] = *createFromCommissionTransaction;
    }
    if (!transactionCommissionData.is_null()) map["transaction_commission_data"] = transactionCommissionData;
    if (debtType) map["debt_type"] = debtType->toStdString();
    paramAppendBase(map, BaseParam::toMap());
    return map;
}
