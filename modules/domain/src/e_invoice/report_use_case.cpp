#include "domain/e_invoice/report_use_case.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <stdexcept>

#include "data/e_invoice/e_invoice_remote.h"
#include "data/request_payload_extensions.h"
#include "network/api_response.h"

namespace {
std::string reportJoined(const QList<std::int64_t>& ids) {
    QStringList parts;
    for (std::int64_t id : ids) parts << QString::number(id);
    return parts.join(QLatin1Char(',')).toStdString();
}

std::string reportDay(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}
}  // namespace

Json EInvoiceOrdersQuery::toQuery() const {
    Json query = Json::object();
    if (!search.isEmpty()) query["search"] = search.toStdString();
    query["sort_field"] = sortField.toStdString();
    query["sort_direction"] = sortDirection.toStdString();
    query["status"] = statuses.isEmpty() ? Json() : Json(reportJoined(statuses));
    query["page"] = page;
    query["limit"] = kLimit;
    query["date_start"] = reportDay(dateStart);
    query["date_end"] = reportDay(dateEnd);
    query["with_overview"] = 1;
    query["shop_id"] = shopId;
    query["asset_ids"] = reportJoined(assetIds);
    query["sale_channel_ids"] = reportJoined(saleChannelIds);
    return query;
}

ReportUseCase::ReportUseCase(std::shared_ptr<EInvoiceRemote> remote) : remote_(std::move(remote)) {}

QCoro::Task<EInvoiceOrdersDto> ReportUseCase::getEInvoiceOrders(EInvoiceOrdersQuery query) {
    const ApiResponse response = co_await remote_->getEInvoiceOrders(query.toQuery());
    co_return EInvoiceOrdersDto::fromJson(response.data);
}

QCoro::Task<QString> ReportUseCase::getEInvoicePdf(std::int64_t providerId, QString orderId,
                                                   std::optional<std::int64_t> shopId) {
    Json query = Json::object();
    query["order_id"] = orderId.toStdString();
    query["external_app_identify_id"] = providerId;
    query["shop_id"] = shopId ? Json(*shopId)
                              : RequestPayloadExtensions::withGeneralParams(Json::object())["shop_id"];
    const ApiResponse response = co_await remote_->getEInvoicePdf(std::move(query));
    if (response.data.is_object() && response.data.value("url", Json()).is_string()) {
        co_return QString::fromStdString(response.data["url"].get<std::string>());
    }
    co_return QString();
}

QCoro::Task<bool> ReportUseCase::publishMultipleEInvoices(bool sendEmail, std::int64_t shopId,
                                                          std::optional<QDateTime> dateFrom,
                                                          std::optional<QDateTime> dateTo,
                                                          std::optional<QList<QString>> orderIds) {
    Json body = Json::object();
    body["send_email_to_customer"] = sendEmail;
    body["shop_id"] = shopId;
    if (orderIds && !orderIds->isEmpty()) {
        Json ids = Json::array();
        for (const QString& id : *orderIds) ids.push_back(id.toStdString());
        body["order_ids"] = std::move(ids);
    } else if (dateFrom && dateTo && dateFrom->isValid() && dateTo->isValid()) {
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        body["date_from"] = dateFrom->toString(format).toStdString();
        body["date_to"] = dateTo->toString(format).toStdString();
    } else {
        throw std::invalid_argument("issuing many e-invoices needs order ids or a period");
    }
    const ApiResponse response = co_await remote_->publishMultipleEInvoices(std::move(body));
    co_return response.errorCode == 0;
}

QCoro::Task<EInvoiceSummaryDto> ReportUseCase::getEInvoiceSummary(QDate from, QDate to, std::int64_t shopId) {
    Json body = {{"shop_id", shopId}, {"date_from", reportDay(from)}, {"date_to", reportDay(to)}};
    const ApiResponse response = co_await remote_->getEInvoiceSummary(std::move(body));
    co_return EInvoiceSummaryDto::fromJson(response.data);
}
