#include "data/customer/customer_params.h"

#include "../entities/customer/customer_json.h"
#include "common/utils/parse_utils.h"
#include "network/models/customer_agency_list_response.h"

namespace {

// A subclass's keys, then the base's "shop_id", without the null entries.
Json customerParamsWithShop(Json keys, const Json& base) {
    for (auto it = base.begin(); it != base.end(); ++it) keys[it.key()] = it.value();
    Json out = Json::object();
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        if (!it.value().is_null()) out[it.key()] = it.value();
    }
    return out;
}

const Json& customerParamsField(const Json& json, const char* key) {
    static const Json kNone;
    if (!json.is_object()) return kNone;
    const auto it = json.find(key);
    return it == json.end() ? kNone : *it;
}

}  // namespace

Json GetCustomerDebtParam::toJson() const {
    Json out = Json::object();
    out["customer_id"] = customerId;
    out["date_from"] = customerJsonValue(dateFrom);
    out["date_to"] = customerJsonValue(dateTo);
    out["partner_flg"] = customerJsonValue(partnerFlg);
    out["customer_flg"] = customerJsonValue(customerFlg);
    out["customer_supplier_id"] = customerSupplierId.toStdString();
    out["report_type"] = reportType.toStdString();
    out["type"] = customerJsonValue(type);
    out["debt_tracking_flg"] = debtTrackingFlg.toStdString();
    return out;
}

Json GetListCustomerAgencyParam::toMap() const {
    Json keys = Json::object();
    keys["customer_supplier_id"] = customerJsonValue(customerSupplierId);
    keys["inventory_transaction_flg"] = customerJsonValue(inventoryTransactionFlg);
    keys["status"] = customerJsonValue(status);
    keys["parent_flg"] = customerJsonValue(parentFlg);
    keys["exclude_self"] = customerJsonValue(excludeSelf);
    return customerParamsWithShop(std::move(keys), BaseParam::toMap());
}

Json GetListCustomerParam::toMap() const {
    Json keys = Json::object();
    keys["status"] = customerJsonValue(status);
    keys["customer_flg"] = customerJsonValue(customerFlg);
    keys["customer_supplier_id"] = customerJsonValue(customerSupplierId);
    return customerParamsWithShop(std::move(keys), BaseParam::toMap());
}

CustomerDebtDetail CustomerDebtDetail::fromJson(const Json& json) {
    const auto i = [&](const char* key) { return ParseUtils::getInt(customerParamsField(json, key)); };
    const auto d = [&](const char* key) { return ParseUtils::getDouble(customerParamsField(json, key)); };
    const auto s = [&](const char* key) { return ParseUtils::getString(customerParamsField(json, key)); };
    return CustomerDebtDetail{i("customer_id"),        s("customer_name"),  i("total_orders"),
                              d("total_debt"),         d("total_paid"),     d("total_revenue"),
                              s("invite_staff_name"),  s("customer_email"), s("customer_phone_number"),
                              i("customer_flg"),       i("partner_flg"),    i("branch_flg")};
}

CustomerDebtDto CustomerDebtDto::fromJson(const Json& json) {
    CustomerDebtDto dto;
    dto.totalDebt = ParseUtils::getDouble(customerParamsField(json, "total_debt"));
    dto.details = ParseUtils::getList(customerParamsField(json, "details"), CustomerDebtDetail::fromJson);
    return dto;
}

OrderDebtDto OrderDebtDto::fromJson(const Json& json) {
    OrderDebtDto dto;
    dto.totalDebt = ParseUtils::getDouble(customerParamsField(json, "total_debt"));
    dto.details = ParseUtils::getList(customerParamsField(json, "details"), [](const Json& line) {
                      return line;
                  }).value_or(QList<Json>{});
    return dto;
}

PartnerOrBranchDto PartnerOrBranchDto::fromResponse(const CustomerAgencyResponse& response) {
    return PartnerOrBranchDto{response.id.value_or(-1), response.name.value_or(QString()),
                              response.systemShopId};
}
