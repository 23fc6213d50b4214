#include "data/e_invoice/e_invoice_orders_dto.h"

#include <stdexcept>

#include "common/utils/parse_utils.h"
#include "data/e_invoice/e_invoice_json.h"

using namespace EInvoiceJson;

namespace {
QString eInvoiceRowText(const Json& map, const char* key) {
    return text(map, key).value_or(QString());
}
}  // namespace

EInvoiceDetailsDto EInvoiceDetailsDto::fromJson(const Json& map) {
    EInvoiceDetailsDto dto;
    dto.shopId = integer(map, "shop_id").value_or(0);
    dto.externalAppIdentifyId = integer(map, "external_app_identify_id").value_or(0);
    dto.orderId = eInvoiceRowText(map, "order_id");
    if (const std::optional<Json> buyer = object(map, "customer")) {
        dto.customer.customerName = text(*buyer, "customer_name");
        dto.customer.customerPhoneNumber = text(*buyer, "customer_phone_number");
    }
    if (const std::optional<Json> data = object(map, "data")) {
        if (const std::optional<Json> mtt = object(*data, "mtt_info")) {
            dto.data.mttInfo.invoiceNo = integer(*mtt, "invoice_no").value_or(0);
            dto.data.mttInfo.taxAuthorityCode = eInvoiceRowText(*mtt, "tax_authority_code");
            dto.data.mttInfo.invoicePublishDate = text(*mtt, "invoice_publish_date");
        }
        dto.data.errorDescription = eInvoiceRowText(*data, "error_description");
    }
    dto.searchKey = eInvoiceRowText(map, "search_key");
    dto.pdfUrl = eInvoiceRowText(map, "pdf_url");
    dto.createdAt = eInvoiceRowText(map, "created_at");
    dto.updatedAt = eInvoiceRowText(map, "updated_at");
    return dto;
}

EInvoiceOrderDto EInvoiceOrderDto::fromJson(const Json& map) {
    EInvoiceOrderDto dto;
    dto.id = eInvoiceRowText(map, "id");
    dto.code = eInvoiceRowText(map, "code");
    dto.paymentCompletionTime = eInvoiceRowText(map, "payment_completion_time");
    dto.assetName = eInvoiceRowText(map, "asset_name");
    dto.channelName = eInvoiceRowText(map, "channel_name");
    dto.status = integer(map, "status").value_or(0);
    dto.customerName = eInvoiceRowText(map, "customer_name");
    dto.customerPhoneNumber = eInvoiceRowText(map, "customer_phone_number");
    dto.grandTotal = real(map, "grand_total").value_or(0.0);
    dto.eInvoiceStatus = integer(map, "e_invoice_status").value_or(0);
    if (const std::optional<Json> details = object(map, "e_invoice")) {
        dto.eInvoice = EInvoiceDetailsDto::fromJson(*details);
    }
    return dto;
}

EInvoiceOrderDto EInvoiceOrderDto::fake() {
    EInvoiceOrderDto dto;
    dto.id = QStringLiteral("1");
    dto.code = QStringLiteral("1234567890");
    dto.paymentCompletionTime = QStringLiteral("2021-01-01");
    return dto;
}

EInvoiceOverviewDto EInvoiceOverviewDto::fromJson(const Json& map) {
    EInvoiceOverviewDto dto;
    dto.status = integer(map, "status").value_or(0);
    dto.cnt = integer(map, "cnt").value_or(0);
    dto.totalAmount = real(map, "total_amount").value_or(0.0);
    return dto;
}

EInvoiceOrdersDto EInvoiceOrdersDto::fromJson(const Json& data) {
    if (!data.is_object()) throw std::invalid_argument("e-invoice list: data is no object");
    EInvoiceOrdersDto dto;
    dto.total = integer(data, "total_item").value_or(0);
    if (data.contains("list_items")) {
        dto.orders = ParseUtils::getList(data["list_items"], [](const Json& row) {
                         return EInvoiceOrderDto::fromJson(row);
                     }).value_or(QList<EInvoiceOrderDto>{});
    }
    if (data.contains("overview")) {
        dto.overview = ParseUtils::getList(data["overview"], [](const Json& row) {
                           return EInvoiceOverviewDto::fromJson(row);
                       }).value_or(QList<EInvoiceOverviewDto>{});
    }
    return dto;
}

EInvoiceSummaryDto EInvoiceSummaryDto::fromJson(const Json& data) {
    if (!data.is_object()) throw std::invalid_argument("e-invoice summary: data is no object");
    EInvoiceSummaryDto dto;
    dto.publishedTotalRevenue = real(data, "published_total_revenue").value_or(0.0);
    dto.publishedTotalTax = real(data, "published_total_tax").value_or(0.0);
    return dto;
}

Json CreateDraftEInvoiceParam::toMap() const {
    Json map = Json::object();
    map["order_id"] = orderId.toStdString();
    map["shop_id"] = shopId;
    map["external_app_identify_id"] = externalAppIdentifyId;
    map["type_customer"] = typeCustomer;
    map["customer_id"] = customerId;
    map["customer_name"] = customerName.toStdString();
    map["customer_email"] = customerEmail.toStdString();
    map["customer_phone_number"] = customerPhoneNumber.toStdString();
    map["customer_address"] = customerAddress.toStdString();
    map["customer_tax_code"] = customerTaxCode.toStdString();
    map["customer_company_name"] = customerCompanyName.toStdString();
    map["customer_company_address"] = customerCompanyAddress.toStdString();
    map["send_email_to_customer"] = sendEmailToCustomer;
    map["identification_number"] = identificationNumber.toStdString();
    map["passport"] = passport.toStdString();
    map["dvcqhvnsnn_code"] = dvcqhvnsnnCode.toStdString();
    return map;
}
