#include "data/e_invoice/e_invoice_info.h"

#include "common/utils/parse_utils.h"
#include "data/e_invoice/e_invoice_json.h"

using namespace EInvoiceJson;

EInvoiceData EInvoiceData::fromJson(const Json& map) {
    EInvoiceData data;
    data.transactionId = text(map, "transaction_id");
    data.invNo = text(map, "inv_no");
    data.refId = text(map, "ref_id");
    data.invCode = text(map, "inv_code");
    data.invDate = text(map, "inv_date");
    data.searchKey = text(map, "search_key");
    data.codeOfTax = has(map, "codeOfTax") ? text(map, "codeOfTax") : text(map, "code_of_tax");
    data.invSeries = text(map, "inv_series");
    const std::optional<Json> mtt = object(map, "mtt_info");
    if (mtt) {
        data.sellerTaxCode = text(*mtt, "tax_code");
        data.invoiceNo = text(*mtt, "invoice_no");
        data.taxAuthorityCode = text(*mtt, "tax_authority_code");
    } else {
        data.sellerTaxCode = text(map, "seller_tax_code");
        data.invoiceNo = text(map, "invoice_no");
    }
    return data;
}

EInvoiceData EInvoiceData::fromResPublish(const Json& mttInfo) {
    EInvoiceData data;
    data.sellerTaxCode = text(mttInfo, "tax_code");
    data.invoiceNo = text(mttInfo, "invoice_no");
    data.taxAuthorityCode = text(mttInfo, "tax_authority_code");
    return data;
}

Json EInvoiceData::toJson() const {
    Json json = Json::object();
    put(json, "transaction_id", transactionId);
    put(json, "inv_no", invNo);
    put(json, "ref_id", refId);
    put(json, "inv_code", invCode);
    put(json, "inv_date", invDate);
    put(json, "search_key", searchKey);
    put(json, "code_of_tax", codeOfTax);
    put(json, "seller_tax_code", sellerTaxCode);
    put(json, "invoice_no", invoiceNo);
    put(json, "inv_series", invSeries);
    put(json, "tax_authority_code", taxAuthorityCode);
    return json;
}

CustomerEInvoiceInfo CustomerEInvoiceInfo::fromJson(const Json& map) {
    CustomerEInvoiceInfo info;
    info.customerId = integer(map, "customer_id");
    info.customerName = text(map, "customer_name");
    info.customerEmail = text(map, "customer_email");
    info.customerAddress = text(map, "customer_address");
    info.customerTaxCode = text(map, "customer_tax_code");
    info.customerPhoneNumber = text(map, "customer_phone_number");
    info.customerCompanyName = text(map, "customer_company_name");
    info.typeCustomer = integer(map, "type_customer");
    info.identificationNumber = text(map, "identification_number");
    info.passport = text(map, "passport");
    info.dvcqhvnsnnCode = text(map, "dvcqhvnsnn_code");
    return info;
}

Json CustomerEInvoiceInfo::toJson() const {
    Json json = Json::object();
    put(json, "customer_id", customerId);
    put(json, "customer_name", customerName);
    put(json, "customer_email", customerEmail);
    put(json, "customer_address", customerAddress);
    put(json, "customer_tax_code", customerTaxCode);
    put(json, "customer_phone_number", customerPhoneNumber);
    put(json, "customer_company_name", customerCompanyName);
    put(json, "type_customer", typeCustomer);
    put(json, "identification_number", identificationNumber);
    put(json, "passport", passport);
    put(json, "dvcqhvnsnn_code", dvcqhvnsnnCode);
    return json;
}

EInvoiceInfo EInvoiceInfo::fromJson(const Json& map) {
    EInvoiceInfo info;
    info.eInvoiceId = integer(map, "e_invoice_id");
    info.batchId = text(map, "batch_id");
    info.externalAppId = text(map, "external_app_id");
    info.sendEmailToCustomer = boolean(map, "send_email_to_customer");
    info.orderId = text(map, "order_id");
    info.status = integer(map, "status");
    info.publishType = integer(map, "publish_type");
    info.urlLookup = text(map, "url_lookup");
    info.searchKey = text(map, "search_key");
    std::optional<Json> data = object(map, "data");
    if (!data) data = object(map, "e_invoice_data");
    if (data) info.eInvoiceData = EInvoiceData::fromJson(*data);
    if (const std::optional<Json> buyer = object(map, "customer")) {
        info.customer = CustomerEInvoiceInfo::fromJson(*buyer);
    }
    info.updatedAt = text(map, "updated_at");
    return info;
}

EInvoiceInfo EInvoiceInfo::fromResPublish(const Json& data) {
    EInvoiceInfo info;
    info.searchKey = text(data, "search_key");
    info.urlLookup = text(data, "url_lookup");
    if (const std::optional<Json> mtt = object(data, "mtt_info")) {
        info.eInvoiceData = EInvoiceData::fromResPublish(*mtt);
    }
    return info;
}

std::optional<EInvoiceInfo> EInvoiceInfo::fromText(const std::optional<QString>& stored) {
    if (!stored || stored->trimmed().isEmpty()) return std::nullopt;
    const std::optional<Json> map = ParseUtils::getMap(Json(stored->toStdString()));
    if (!map) return std::nullopt;
    return fromJson(*map);
}

Json EInvoiceInfo::toJson() const {
    Json json = Json::object();
    put(json, "e_invoice_id", eInvoiceId);
    put(json, "batch_id", batchId);
    put(json, "external_app_id", externalAppId);
    put(json, "send_email_to_customer", sendEmailToCustomer);
    put(json, "order_id", orderId);
    put(json, "status", status);
    put(json, "publish_type", publishType);
    put(json, "url_lookup", urlLookup);
    put(json, "search_key", searchKey);
    json["e_invoice_data"] = eInvoiceData ? eInvoiceData->toJson() : Json();
    json["customer"] = customer ? customer->toJson() : Json();
    return json;
}

QString EInvoiceInfo::toText() const {
    return QString::fromStdString(toJson().dump());
}
