#include "data/e_invoice/e_invoice_remote.h"

#include <QCoro/QCoroTask>

#include "data/request_payload_extensions.h"
#include "network/api_response.h"
#include "network/rest_api_client.h"

EInvoiceRemoteImpl::EInvoiceRemoteImpl(ClientSource client) : client_(std::move(client)) {}

RestApiClient& EInvoiceRemoteImpl::client() const {
    return client_ ? client_() : RestApiClient::instance();
}

QCoro::Task<ApiResponse> EInvoiceRemoteImpl::query(QString path, Json query) {
    InvokeArgs args;
    args.queryParameters = std::move(query);
    co_return co_await client().invoke(path, RequestType::get, std::move(args));
}

QCoro::Task<ApiResponse> EInvoiceRemoteImpl::post(QString path, Json body) {
    InvokeArgs args;
    args.requestBody = RequestBody(std::move(body));
    co_return co_await client().invoke(path, RequestType::post, std::move(args));
}

QCoro::Task<ApiResponse> EInvoiceRemoteImpl::getEInvoiceOrders(Json map) {
    return query(QStringLiteral("/api/e-invoice/orders"), std::move(map));
}

QCoro::Task<ApiResponse> EInvoiceRemoteImpl::getEInvoicePdf(Json map) {
    return query(QStringLiteral("/api/e-invoice/pdf"), std::move(map));
}

QCoro::Task<ApiResponse> EInvoiceRemoteImpl::publishMultipleEInvoices(Json body) {
    return post(QStringLiteral("/api/e-invoice/publish-multiple"), std::move(body));
}

QCoro::Task<ApiResponse> EInvoiceRemoteImpl::getEInvoiceSummary(Json body) {
    return post(QStringLiteral("/api/report/e-invoice-summary"), std::move(body));
}

QCoro::Task<ApiResponse> EInvoiceRemoteImpl::publishEInvoice(Json body) {
    return post(QStringLiteral("/api/e-invoice/publish"),
                RequestPayloadExtensions::withGeneralBody(body));
}

QCoro::Task<ApiResponse> EInvoiceRemoteImpl::publishDraftEInvoice(Json body) {
    return post(QStringLiteral("/api/e-invoice/publish-draft-e-invoice"), std::move(body));
}

QCoro::Task<ApiResponse> EInvoiceRemoteImpl::createDraftEInvoice(Json body) {
    return post(QStringLiteral("/api/e-invoice/create-draft"), std::move(body));
}

QCoro::Task<ApiResponse> EInvoiceRemoteImpl::previewEInvoice(Json body) {
    return post(QStringLiteral("/api/e-invoice/preview"),
                RequestPayloadExtensions::withGeneralBody(body));
}
