#include "einvoice/e_invoice_state.h"

namespace {
struct EInvoiceStatusRow {
    EInvoiceStatus status;
    std::int64_t value;
    const char16_t* name;
};
constexpr EInvoiceStatusRow kEInvoiceStatusRows[] = {
    {EInvoiceStatus::all, -1, u"Tất cả"},
    {EInvoiceStatus::notIssued, 0, u"Chưa xuất"},
    {EInvoiceStatus::issued, 1, u"Đã xuất"},
    {EInvoiceStatus::issueError, 2, u"Xuất lỗi"},
    {EInvoiceStatus::draftIssued, 3, u"Đã xuất nháp"},
    {EInvoiceStatus::issueLater, 4, u"Xuất sau"},
    {EInvoiceStatus::issuing, 5, u"Đang xuất"},
};
}  // namespace

namespace EInvoiceStatusExt {
std::int64_t value(EInvoiceStatus status) {
    for (const auto& row : kEInvoiceStatusRows) {
        if (row.status == status) return row.value;
    }
    return -1;
}
EInvoiceStatus fromValue(std::int64_t value) {
    for (const auto& row : kEInvoiceStatusRows) {
        if (row.value == value) return row.status;
    }
    return EInvoiceStatus::all;
}
QString name(EInvoiceStatus status) {
    for (const auto& row : kEInvoiceStatusRows) {
        if (row.status == status) return QString::fromUtf16(row.name);
    }
    return {};
}
}  // namespace EInvoiceStatusExt

namespace SortFieldExt {
QString value(SortField field) {
    switch (field) {
    case SortField::paymentCompletionTime: return QStringLiteral("payment_completion_time");
    case SortField::grandTotal: return QStringLiteral("grand_total");
    case SortField::code: return QStringLiteral("code");
    }
    return {};
}
QString name(SortField field) {
    switch (field) {
    case SortField::paymentCompletionTime: return QStringLiteral("Thời gian thanh toán");
    case SortField::grandTotal: return QStringLiteral("Tổng tiền");
    case SortField::code: return QStringLiteral("Mã đơn");
    }
    return {};
}
}  // namespace SortFieldExt

EInvoiceDateRange EInvoiceDateRange::today(const QDate& day) {
    return {day, day};
}

EInvoiceDateRange EInvoiceDateRange::toPrev() const {
    const qint64 days = start.daysTo(end) + 1;
    return {start.addDays(-days), end.addDays(-days)};
}

EInvoiceDateRange EInvoiceDateRange::toNext() const {
    const qint64 days = start.daysTo(end) + 1;
    return {start.addDays(days), end.addDays(days)};
}

bool EInvoiceDateRange::isAllowed() const {
    return start.isValid() && end.isValid() && start <= end && start.daysTo(end) < 31;
}

namespace einvoice_list {

QList<EInvoiceOrderDto> EInvoiceState::selectedOrders() const {
    QList<EInvoiceOrderDto> selected;
    for (const EInvoiceOrderDto& row : orders) {
        if (selectedOrderIds.contains(row.id)) selected.append(row);
    }
    return selected;
}

double EInvoiceState::selectedGrandTotal() const {
    double total = 0.0;
    for (const EInvoiceOrderDto& row : selectedOrders()) total += row.grandTotal;
    return total;
}

namespace {
QList<std::int64_t> eInvoiceStateAssetIds(const QList<Asset>& assets) {
    QList<std::int64_t> ids;
    for (const Asset& asset : assets) ids.append(asset.assetId);
    return ids;
}
}  // namespace

bool operator==(const EInvoiceState& a, const EInvoiceState& b) {
    return a.isInitializing == b.isInitializing && a.orders == b.orders && a.overview == b.overview &&
           a.isReachMax == b.isReachMax && a.currentPage == b.currentPage && a.refreshCompleted == b.refreshCompleted &&
           a.selectedStatusFilter == b.selectedStatusFilter && a.selectedStatuses == b.selectedStatuses &&
           eInvoiceStateAssetIds(a.selectedAssets) == eInvoiceStateAssetIds(b.selectedAssets) &&
           a.selectedSaleChannels == b.selectedSaleChannels && a.dateOption == b.dateOption &&
           a.selectedOrderIds == b.selectedOrderIds && a.searchKey == b.searchKey && a.sortField == b.sortField &&
           a.sortDirection == b.sortDirection && a.shopId == b.shopId && a.listSaleChannel == b.listSaleChannel &&
           eInvoiceStateAssetIds(a.listAsset) == eInvoiceStateAssetIds(b.listAsset) &&
           a.showEInvoiceQuota == b.showEInvoiceQuota && a.isLoadingEInvoiceBalance == b.isLoadingEInvoiceBalance &&
           a.warningNumberEInvoice == b.warningNumberEInvoice && a.eInvoiceBalance == b.eInvoiceBalance &&
           a.loadFailed == b.loadFailed;
}

}  // namespace einvoice_list
