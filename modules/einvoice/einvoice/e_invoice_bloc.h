#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>

#include "common/bloc/bloc.h"
#include "common/paging/load_more_helper.h"
#include "data/entities/shop/setting_e_invoice_dto.h"
#include "domain/e_invoice/report_use_case.h"
#include "einvoice/e_invoice_state.h"

namespace EInvoiceEvents {
struct EInvoiceInitialized {};
struct EInvoiceQuotaInitialized {};
struct EInvoiceRefreshRequested {};
struct EInvoiceLoadMoreRequested {};
struct EInvoiceFilterChanged { EInvoiceStatus status = EInvoiceStatus::notIssued; };
struct MultipleEInvoiceStatusFilterChanged {
    QList<EInvoiceStatus> statuses;
    QList<Asset> assets;
    QList<SaleChannel> saleChannels;
    EInvoiceDateRange dateOption;
};
struct EInvoiceDateFilterChanged { EInvoiceDateRange dateOption; };
struct EInvoiceSearchChanged { QString searchKey; };
struct EInvoiceSortChanged {
    SortField sortField = SortField::paymentCompletionTime;
    SortDirection sortDirection = SortDirection::desc;
};
struct EInvoiceOrderSelected {
    QString id;
    bool selected = true;
};
struct EInvoiceOrderSelectedAll {
    QList<QString> ids;
    bool select = true;
};
struct EInvoicePublishRequested { bool sendEmail = false; };
struct EInvoicePublishAllRequested { bool sendEmail = false; };
struct EInvoiceWarningNumbersRequested { std::function<void()> callback; };
struct EInvoiceWarningNumbersSaved {
    QList<std::int64_t> levels;
    std::function<void()> callback;
};
}  // namespace EInvoiceEvents

// What the list reaches; `standard()` wires the application's services.
struct EInvoiceEnvironment {
    std::function<QCoro::Task<EInvoiceOrdersDto>(EInvoiceOrdersQuery)> getEInvoiceOrders;
    std::function<QCoro::Task<SettingEInvoiceDto>(std::int64_t shopId)> getEInvoiceSetting;
    std::function<QCoro::Task<std::int64_t>(std::int64_t providerId, std::int64_t shopId)> getEInvoiceBalance;
    std::function<QCoro::Task<EInvoiceWarningNumbersDto>(std::int64_t shopId)> getWarningNumbers;
    std::function<QCoro::Task<void>(std::int64_t shopId, QString levelsJson)> saveWarningNumbers;
    std::function<QCoro::Task<bool>(bool sendEmail, std::int64_t shopId, std::optional<QDateTime> from,
                                    std::optional<QDateTime> to, std::optional<QList<QString>> ids)>
        publishMultipleEInvoices;
    std::function<QList<Asset>()> assets;
    std::function<QList<SaleChannel>()> saleChannels;
    std::function<QDate()> today;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString&)> toastSuccess;
    std::function<void(std::exception_ptr)> logError;

    static EInvoiceEnvironment standard();
};

// The e-invoice list's state machine. The shop id of every request is the branch's, given at
// creation.
class EInvoiceBloc : public Bloc<einvoice_list::EInvoiceState> {
public:
    using State = einvoice_list::EInvoiceState;
    EInvoiceBloc(EInvoiceEnvironment environment, std::int64_t shopId, QObject* parent = nullptr);

    // Providers whose remaining invoices the server can count.
    static bool hasQuota(std::int64_t providerId);
    // Cancelled (2, 5) and merged (8) orders never; under "all" only orders not issued or failed.
    static bool isSelectable(const EInvoiceOrderDto& row, EInvoiceStatus filter);
    EInvoiceOrdersQuery pageQuery(int page) const;
    const SettingEInvoiceDto& setting() const { return setting_; }

private:
    using Pager = LoadMoreHelper<EInvoiceOrderDto, QString>;
    QCoro::Task<Pager::Page> loadPage(int page);
    QCoro::Task<void> reload(State next, Emitter<State>& emitter);
    QCoro::Task<std::optional<std::int64_t>> loadBalance();
    QCoro::Task<EInvoiceWarningNumbersDto> loadWarningNumbers();
    QCoro::Task<void> publish(std::optional<QList<QString>> ids, bool sendEmail, Emitter<State>& emitter);
    void withPager(State& next, bool firstPage) const;
    void logError(std::exception_ptr error) const;

    EInvoiceEnvironment env_;
    std::unique_ptr<Pager> pager_;
    QList<EInvoiceOverviewDto> overview_;
    SettingEInvoiceDto setting_;
    bool lastLoadFailed_ = false;
};
