#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "cash_book/date_filter_option.h"
#include "common/bloc/bloc.h"
#include "common/enums/permission.h"
#include "data/cash_book/transaction_params.h"
#include "data/entities/cash_book/receipts_filter_state.h"
#include "data/entities/cash_book/transaction_dto.h"
#include "data/entities/fund/asset.h"
#include "data/entities/shop/shop_branch.h"

// The totals of the listed period, from the answer's "sub_data".
struct TransactionsOverview {
    double openingBalance = 0;
    double totalExpense = 0;
    double totalIncome = 0;
    double totalCanceledExpense = 0;
    double totalCanceledRevenue = 0;
    double totalTransfer = 0;
    double closingBalance = 0;

    static TransactionsOverview fromGetTransactionDto(const GetTransactionDto& dto);
    bool operator==(const TransactionsOverview&) const = default;
};

// Shown name of a voucher kind; TransactionType id 1..3 ("Invalid transaction type id" else).
QString transactionTypeName(TransactionType type);
TransactionType transactionTypeFromId(std::int64_t id);

struct CashBookState {
    std::optional<ShopBranch> selectedBranch;
    cash_book::DateFilterOption dateFilterOption;
    QList<Asset> allAssets;
    FilterState filterState;
    std::optional<ThreeGroupsDto> threeGroupsDto;
    QList<TransactionCategoryDto> revCategories;
    QList<TransactionCategoryDto> expCategories;
    std::int64_t currentPage = 0;
    bool hasReachedMax = false;
    QList<TransactionDto> transactions;
    TransactionsOverview transactionsOverview;
    QList<ShopBranch> shopBranches;
    bool assetsInitialized = false;
    bool isLoading = true;
    QString errorMessage;
    bool isInitialized = false;

    bool operator==(const CashBookState&) const = default;
};

struct CashBookEvent {
    struct Initialize {};
    struct ChangeAsset {
        std::optional<Asset> asset;  // none: every fund
    };
    struct ChangeDateFilterOption {
        cash_book::DateFilterOption option;
    };
    struct ChangeFilter {
        std::optional<FilterState> filterState;
        std::optional<cash_book::DateFilterOption> dateFilterOption;
    };
    struct LoadMore {};
    struct ChangeShopBranch {
        ShopBranch branch;
    };
};

// What the voucher lists read: the server's vouchers, the local funds and branches, the
// signed-in user's rights and the error toast.
struct CashBookEnvironment {
    std::function<QCoro::Task<GetTransactionDto>(std::shared_ptr<const GetTransactionParam>)> getTransaction;
    std::function<QCoro::Task<QList<TransactionCategoryDto>>(std::optional<std::int64_t> shopId)> getCategories;
    std::function<QCoro::Task<ThreeGroupsDto>(std::optional<std::int64_t> shopId)> getThreeGroups;
    std::function<QList<Asset>()> getAllAssets;
    std::function<QList<ShopBranch>()> getShopBranches;
    std::function<bool(Permission)> isGranted;
    std::function<std::optional<std::int64_t>()> currentShopId;
    // Logs the error and shows it as an error toast; gives the text kept in the state.
    std::function<QString(std::exception_ptr)> reportError;

    static CashBookEnvironment standard();
};

struct CashBookBlocOptions {
    bool isCashBook = true;      // the server computes the opening balance
    bool commissionFlg = false;  // the commission payments of the commission report
    std::optional<CashBookState> state;
};

// One voucher list of the cash book (the cash book page, a filtered list, the commission
// payments): funds, categories and groups of the branch, the pages of vouchers without repeats,
// and the period totals.
class CashBookBloc : public Bloc<CashBookState> {
    Q_OBJECT
public:
    using Event = CashBookEvent;
    using Options = CashBookBlocOptions;

    CashBookBloc(cash_book::DateFilterOption option, std::optional<ShopBranch> branch, Options options = {},
                 std::optional<CashBookEnvironment> env = std::nullopt, QObject* parent = nullptr);
    ~CashBookBloc() override;

    // A new list over a copy of `other`'s state, with its branch, period and options; it loads
    // nothing by itself.
    static CashBookBloc* copy(const CashBookBloc& other, QObject* parent = nullptr);

    bool isCashBook() const { return isCashBook_; }
    bool commissionFlg() const { return commissionFlg_; }
    bool cashFundsOnly() const { return cashFundsOnly_; }
    const CashBookEnvironment& environment() const { return env_; }
    // The request of one page; exposed for the request table of the tests.
    std::shared_ptr<const GetTransactionParam> requestOf(const FilterState& filter, std::int64_t page) const;

private:
    using Emit = Emitter<CashBookState>;
    QCoro::Task<void> onInitialize(const Event::Initialize& event, Emit& emitter);
    QCoro::Task<void> onChangeAsset(const Event::ChangeAsset& event, Emit& emitter);
    QCoro::Task<void> onChangeDateFilterOption(const Event::ChangeDateFilterOption& event, Emit& emitter);
    QCoro::Task<void> onChangeFilter(const Event::ChangeFilter& event, Emit& emitter);
    QCoro::Task<void> onLoadMore(const Event::LoadMore& event, Emit& emitter);
    QCoro::Task<void> onChangeShopBranch(const Event::ChangeShopBranch& event, Emit& emitter);
    // Loads page 1 with `filter` and emits it (with the filter) over the latest state.
    QCoro::Task<void> loadFirstPage(FilterState filter, Emit& emitter);
    CashBookState withFirstPage(CashBookState next, const GetTransactionDto& answer, const FilterState& filter);
    CashBookState withError(CashBookState next, std::exception_ptr error, bool initialised);
    QList<TransactionDto> deduplicate(const GetTransactionDto& answer, bool reset);
    std::optional<std::int64_t> branchShopId() const;

    CashBookEnvironment env_;
    bool isCashBook_ = true;
    bool commissionFlg_ = false;
    bool cashFundsOnly_ = false;
    bool loadingMore_ = false;
    QSet<QString> seen_;
};
