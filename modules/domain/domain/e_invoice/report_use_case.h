#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

#include "common/json.h"
#include "data/e_invoice/e_invoice_orders_dto.h"

class EInvoiceRemote;

namespace QCoro {
template <typename T>
class Task;
}

// The filters of one page of the e-invoice list.
struct EInvoiceOrdersQuery {
    QList<std::int64_t> assetIds;
    QDate dateStart;
    QDate dateEnd;
    int page = 1;
    QList<std::int64_t> saleChannelIds;
    QString search;
    std::int64_t shopId = 0;
    QString sortDirection = QStringLiteral("desc");
    QString sortField = QStringLiteral("payment_completion_time");
    // State codes; none means every state.
    QList<std::int64_t> statuses;

    static constexpr int kLimit = 50;
    Json toQuery() const;
};

// The e-invoice calls of the report service: the list, an invoice's PDF address, issuing many
// invoices at once and the period summary. Failures of the call pass on to the caller.
class ReportUseCase {
public:
    explicit ReportUseCase(std::shared_ptr<EInvoiceRemote> remote);

    QCoro::Task<EInvoiceOrdersDto> getEInvoiceOrders(EInvoiceOrdersQuery query);
    // The "url" of the answer; "" when absent. Without a shop the signed-in shop is asked for.
    QCoro::Task<QString> getEInvoicePdf(std::int64_t providerId, QString orderId,
                                        std::optional<std::int64_t> shopId);
    // Issues the given orders, or without them every order of the period. A call that names
    // neither orders nor a period is refused (std::invalid_argument) before anything is sent:
    // the server could take it as "every order".
    QCoro::Task<bool> publishMultipleEInvoices(bool sendEmail, std::int64_t shopId,
                                               std::optional<QDateTime> dateFrom,
                                               std::optional<QDateTime> dateTo,
                                               std::optional<QList<QString>> orderIds);
    QCoro::Task<EInvoiceSummaryDto> getEInvoiceSummary(QDate from, QDate to, std::int64_t shopId);

private:
    std::shared_ptr<EInvoiceRemote> remote_;
};
