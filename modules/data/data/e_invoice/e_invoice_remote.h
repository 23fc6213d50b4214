#pragma once

#include <QString>

#include <functional>

#include "common/json.h"

struct ApiResponse;
class RestApiClient;

namespace QCoro {
template <typename T>
class Task;
}

// The e-invoice calls of the cloud service ("/api/e-invoice/…" and the period summary).
// Failures are thrown by the API client and pass on.
class EInvoiceRemote {
public:
    virtual ~EInvoiceRemote() = default;
    // GET "/api/e-invoice/orders", the query as given.
    virtual QCoro::Task<ApiResponse> getEInvoiceOrders(Json query) = 0;
    // GET "/api/e-invoice/pdf", the query as given.
    virtual QCoro::Task<ApiResponse> getEInvoicePdf(Json query) = 0;
    // POST "/api/e-invoice/publish-multiple", the body as given.
    virtual QCoro::Task<ApiResponse> publishMultipleEInvoices(Json body) = 0;
    // POST "/api/report/e-invoice-summary", the body as given.
    virtual QCoro::Task<ApiResponse> getEInvoiceSummary(Json body) = 0;
    // POST "/api/e-invoice/publish" under the general body.
    virtual QCoro::Task<ApiResponse> publishEInvoice(Json body) = 0;
    // POST "/api/e-invoice/publish-draft-e-invoice", the body as given.
    virtual QCoro::Task<ApiResponse> publishDraftEInvoice(Json body) = 0;
    // POST "/api/e-invoice/create-draft", the body as given.
    virtual QCoro::Task<ApiResponse> createDraftEInvoice(Json body) = 0;
    // POST "/api/e-invoice/preview" under the general body.
    virtual QCoro::Task<ApiResponse> previewEInvoice(Json body) = 0;
};

class EInvoiceRemoteImpl : public EInvoiceRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    explicit EInvoiceRemoteImpl(ClientSource client = {});

    QCoro::Task<ApiResponse> getEInvoiceOrders(Json query) override;
    QCoro::Task<ApiResponse> getEInvoicePdf(Json query) override;
    QCoro::Task<ApiResponse> publishMultipleEInvoices(Json body) override;
    QCoro::Task<ApiResponse> getEInvoiceSummary(Json body) override;
    QCoro::Task<ApiResponse> publishEInvoice(Json body) override;
    QCoro::Task<ApiResponse> publishDraftEInvoice(Json body) override;
    QCoro::Task<ApiResponse> createDraftEInvoice(Json body) override;
    QCoro::Task<ApiResponse> previewEInvoice(Json body) override;

private:
    QCoro::Task<ApiResponse> query(QString path, Json query);
    QCoro::Task<ApiResponse> post(QString path, Json body);
    RestApiClient& client() const;
    ClientSource client_;
};
