#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>

#include "data/e_invoice/e_invoice_orders_dto.h"
#include "data/entities/catalogue/sale_channel.h"
#include "data/entities/fund/asset.h"
#include "data/entities/shop/e_invoice_warning_numbers_dto.h"

// The e-invoice state filter of the list; its value is the server's code (all is -1).
enum class EInvoiceStatus { all, notIssued, issued, issueError, draftIssued, issueLater, issuing };

namespace EInvoiceStatusExt {
std::int64_t value(EInvoiceStatus status);
EInvoiceStatus fromValue(std::int64_t value);
QString name(EInvoiceStatus status);
}  // namespace EInvoiceStatusExt

// What the list is sorted by; `value` is sent as "sort_field".
enum class SortField { paymentCompletionTime, grandTotal, code };
enum class SortDirection { asc, desc };

namespace SortFieldExt {
QString value(SortField field);
QString name(SortField field);
}  // namespace SortFieldExt

// The list's period: whole days from `start` to `end`.
struct EInvoiceDateRange {
    QDate start;
    QDate end;

    static EInvoiceDateRange today(const QDate& day);
    // The range of the same length before or after this one.
    EInvoiceDateRange toPrev() const;
    EInvoiceDateRange toNext() const;
    // At most 31 days: the server answers one month at a time.
    bool isAllowed() const;
    bool operator==(const EInvoiceDateRange&) const = default;
};

// The e-invoice list's state. It is a different type from the checkout's `EInvoiceState`
// (order_payment), so it lives in its own scope.
namespace einvoice_list {

struct EInvoiceState {
    bool isInitializing = false;
    QList<EInvoiceOrderDto> orders;
    QList<EInvoiceOverviewDto> overview;
    bool isReachMax = false;
    int currentPage = 1;
    bool refreshCompleted = true;
    EInvoiceStatus selectedStatusFilter = EInvoiceStatus::notIssued;
    QList<EInvoiceStatus> selectedStatuses;
    QList<Asset> selectedAssets;
    QList<SaleChannel> selectedSaleChannels;
    EInvoiceDateRange dateOption;
    QSet<QString> selectedOrderIds;
    QString searchKey;
    SortField sortField = SortField::paymentCompletionTime;
    SortDirection sortDirection = SortDirection::desc;
    std::int64_t shopId = 0;
    QList<SaleChannel> listSaleChannel;
    QList<Asset> listAsset;
    bool showEInvoiceQuota = false;
    bool isLoadingEInvoiceBalance = false;
    EInvoiceWarningNumbersDto warningNumberEInvoice;
    std::optional<std::int64_t> eInvoiceBalance;
    // The last load failed: the page shows the error and a retry, never an empty complete list.
    bool loadFailed = false;

    // The loaded rows whose ids are selected, in list order.
    QList<EInvoiceOrderDto> selectedOrders() const;
    double selectedGrandTotal() const;
    // Every field takes part; funds compare by their server id.
    friend bool operator==(const EInvoiceState& a, const EInvoiceState& b);
};

}  // namespace einvoice_list
