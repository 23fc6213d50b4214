#include "cash_book/cash_book_bloc.h"

#include <QCoro/QCoroTask>

#include <stdexcept>

#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/permission_ext.h"
#include "domain/asset_use_case.h"
#include "domain/shop_branch_use_case.h"
#include "domain/transaction_use_case.h"
#include "resources/s.h"

namespace {

constexpr std::int64_t kCashBookPageSize = 20;

CashBookState cashBookInitialState(const cash_book::DateFilterOption& option, const std::optional<ShopBranch>& branch) {
    CashBookState initial;
    initial.selectedBranch = branch;
    initial.dateFilterOption = option;
    return initial;
}

bool cashBookHas(const QList<TransactionType>& types, TransactionType type) { return types.contains(type); }

}  // namespace

TransactionsOverview TransactionsOverview::fromGetTransactionDto(const GetTransactionDto& dto) {
    const SubDataDto& s = dto.subData;
    return {s.preAmount, s.totalExp, s.totalRev, s.totalExpCancel, s.totalRevCancel, s.totalTransfer, s.totalTran};
}

QString transactionTypeName(TransactionType type) {
    const S s = S::current();
    switch (type) {
    case TransactionType::receipt: return s.receiptVoucher();
    case TransactionType::expense: return s.paymentVoucher();
    case TransactionType::transfer: return s.transferMoney();
    }
    return {};
}

TransactionType transactionTypeFromId(std::int64_t id) {
    if (const auto type = enumFromId<TransactionType>(id)) return *type;
    throw std::invalid_argument("Invalid transaction type id");
}

CashBookEnvironment CashBookEnvironment::standard() {
    CashBookEnvironment env;
    env.getTransaction = [](std::shared_ptr<const GetTransactionParam> param) -> QCoro::Task<GetTransactionDto> {
        auto useCase = ServiceLocator::instance().get<TransactionUseCase>();
        co_return co_await useCase->getTransaction(*param);
    };
    env.getCategories = [](std::optional<std::int64_t> shopId) {
        return ServiceLocator::instance().get<TransactionUseCase>()->getTransactionCategories(BaseParam(shopId));
    };
    env.getThreeGroups = [](std::optional<std::int64_t> shopId) {
        return ServiceLocator::instance().get<TransactionUseCase>()->getThreeGroups(BaseParam(shopId));
    };
    env.getAllAssets = [] {
        auto assets = ServiceLocator::instance().getOrNull<AssetUseCase>();
        return assets ? assets->getAllAssetsDB() : QList<Asset>{};
    };
    env.getShopBranches = [] {
        auto branches = ServiceLocator::instance().getOrNull<ShopBranchUseCase>();
        QList<ShopBranch> out;
        if (branches) {
            for (const ShopBranch& b : branches->getAllShopBranchesLocal()) out.push_back(b);
        }
        return out;
    };
    env.isGranted = [](Permission p) { return PermissionExt::isGranted(p); };
    env.currentShopId = [] { return CommonFunc::getShopId(); };
    env.reportError = [](std::exception_ptr error) {
        LogUtils::error(error);
        return LogUtils::getMessage(error);
    };
    return env;
}

CashBookBloc::CashBookBloc(cash_book::DateFilterOption option, std::optional<ShopBranch> branch, Options options,
                           std::optional<CashBookEnvironment> env, QObject* parent)
    : Bloc<CashBookState>(options.state ? *options.state : cashBookInitialState(option, branch), parent),
      env_(env ? std::move(*env) : CashBookEnvironment::standard()),
      isCashBook_(options.isCashBook),
      commissionFlg_(options.commissionFlg) {
    cashFundsOnly_ = env_.isGranted && !env_.isGranted(Permission::viewReceiptPaymentList) &&
                     env_.isGranted(Permission::cashManagement);
    setDefaultTransformer(BlocConcurrency::concurrent());
    on<Event::Initialize>([this](const Event::Initialize& e, Emit& emitter) { return onInitialize(e, emitter); });
    // A newer fund choice cancels the one under way: its late page never replaces the new one.
    on<Event::ChangeAsset>([this](const Event::ChangeAsset& e, Emit& emitter) { return onChangeAsset(e, emitter); },
                           BlocConcurrency::restartable());
    on<Event::ChangeDateFilterOption>(
        [this](const Event::ChangeDateFilterOption& e, Emit& emitter) { return onChangeDateFilterOption(e, emitter); });
    on<Event::ChangeFilter>([this](const Event::ChangeFilter& e, Emit& emitter) { return onChangeFilter(e, emitter); });
    on<Event::LoadMore>([this](const Event::LoadMore& e, Emit& emitter) { return onLoadMore(e, emitter); });
    on<Event::ChangeShopBranch>(
        [this](const Event::ChangeShopBranch& e, Emit& emitter) { return onChangeShopBranch(e, emitter); });
}

CashBookBloc::~CashBookBloc() = default;

CashBookBloc* CashBookBloc::copy(const CashBookBloc& other, QObject* parent) {
    Options options;
    options.isCashBook = other.isCashBook_;
    options.commissionFlg = other.commissionFlg_;
    CashBookState cloned = other.state();
    cloned.transactions = QList<TransactionDto>(other.state().transactions);
    options.state = cloned;
    auto* bloc = new CashBookBloc(other.state().dateFilterOption, other.state().selectedBranch, options, other.env_,
                                  parent);
    bloc->seen_ = other.seen_;
    return bloc;
}

std::optional<std::int64_t> CashBookBloc::branchShopId() const {
    if (state().selectedBranch) return state().selectedBranch->shopId;
    return std::nullopt;
}

std::shared_ptr<const GetTransactionParam> CashBookBloc::requestOf(const FilterState& filter, std::int64_t page) const {
    const std::optional<std::int64_t> shop = branchShopId();
    if (commissionFlg_) {
        return std::make_shared<GetCommissionTransactionParam>(
            page, shop, GetTransactionParam::Named{.code = filter.transactionCode});
    }
    auto param = std::make_shared<GetTransactionParam>(page, shop ? shop : (env_.currentShopId ? env_.currentShopId() : std::nullopt));
    const std::int64_t status = filter.status;
    const bool known = status == 0 || status == 1 || status == 2;
    param->status = known ? status : 0;
    param->invalid = known ? 0 : 1;
    param->code = filter.transactionCode;
    const QDateTime start = state().dateFilterOption.start();
    const QDateTime end = state().dateFilterOption.end();
    switch (filter.dateFilterType) {
    case DateFilterType::receive:
        param->receiveDateFrom = start;
        param->receiveDateTo = end;
        param->sortColumn = QStringLiteral("receive_date");
        break;
    case DateFilterType::confirm:
        param->confirmDateFrom = start;
        param->confirmDateTo = end;
        param->sortColumn = QStringLiteral("confirm_date");
        break;
    case DateFilterType::accounting:
        param->accountingDateFrom = start;
        param->accountingDateTo = end;
        param->sortColumn = QStringLiteral("accounting_date");
        break;
    }
    param->createAccountingFlg = enumRow(filter.accountingOptionFilter).id;
    param->customerGroupId = filter.selectedGroup ? filter.selectedGroup->id : std::nullopt;
    param->searchCustomer = filter.receiverName;
    param->createdShopId = shop;
    param->isCalculatePreAmount = isCashBook_ ? 1 : 0;
    const QList<TransactionType>& types = filter.selectedTransactionType;
    const bool transfer = cashBookHas(types, TransactionType::transfer);
    const bool receipt = cashBookHas(types, TransactionType::receipt);
    const bool expense = cashBookHas(types, TransactionType::expense);
    if (transfer) param->isTransfer = 1;
    QList<std::int64_t> typeIds;
    if (receipt) typeIds << 1;
    if (expense) typeIds << 2;
    param->types = typeIds;
    QList<std::int64_t> categories;
    for (const auto* list : {&filter.selectedRevCategories, &filter.selectedExpCategories}) {
        for (const TransactionCategoryDto& c : *list) categories << c.id.value_or(0);
    }
    if (categories.isEmpty()) {
        categories << 0;
    } else if (transfer || (!receipt && !expense)) {
        // The transfer categories, so a category filter does not hide the transfers.
        categories << 39 << 40;
    }
    param->categories = categories;
    QList<std::int64_t> assets;
    const QList<Asset>& chosen = filter.selectedAsset.isEmpty() ? state().allAssets : filter.selectedAsset;
    for (const Asset& a : chosen) assets << a.assetId;
    param->assetIds = assets;
    return param;
}

QList<TransactionDto> CashBookBloc::deduplicate(const GetTransactionDto& answer, bool reset) {
    if (reset) seen_.clear();
    QList<TransactionDto> out;
    for (const TransactionDto& t : answer.subData.transactions) {
        if (seen_.contains(t.id)) continue;
        seen_.insert(t.id);
        out.push_back(t);
    }
    return out;
}

CashBookState CashBookBloc::withFirstPage(CashBookState next, const GetTransactionDto& answer, const FilterState& filter) {
    next.transactions = deduplicate(answer, true);
    next.transactionsOverview = TransactionsOverview::fromGetTransactionDto(answer);
    next.currentPage = answer.currentPage;
    // Counted as the server sent them, unreadable ones included: a short page is the last.
    next.hasReachedMax = answer.subData.transactions.size() + answer.subData.unreadableItems < kCashBookPageSize;
    next.filterState = filter;
    next.isLoading = false;
    next.errorMessage.clear();
    return next;
}

CashBookState CashBookBloc::withError(CashBookState next, std::exception_ptr error, bool initialised) {
    next.errorMessage = env_.reportError ? env_.reportError(error) : QString();
    if (initialised) next.isInitialized = true;
    return next;
}

QCoro::Task<void> CashBookBloc::loadFirstPage(FilterState filter, Emit& emitter) {
    try {
        const GetTransactionDto answer = co_await env_.getTransaction(requestOf(filter, 1));
        if (emitter.isDone()) co_return;
        emitter(withFirstPage(state(), answer, filter));
    } catch (...) {
        emitter(withError(state(), std::current_exception(), false));
    }
}

QCoro::Task<void> CashBookBloc::onChangeFilter(const Event::ChangeFilter& e, Emit& emitter) {
    CashBookState next = state();
    if (e.filterState) next.filterState = *e.filterState;
    if (e.dateFilterOption) next.dateFilterOption = *e.dateFilterOption;
    next.isLoading = true;
    next.errorMessage.clear();
    emitter(next);
    co_await loadFirstPage(state().filterState, emitter);
}

QCoro::Task<void> CashBookBloc::onChangeDateFilterOption(const Event::ChangeDateFilterOption& e, Emit& emitter) {
    CashBookState next = state();
    next.dateFilterOption = e.option;
    next.isLoading = true;
    next.errorMessage.clear();
    emitter(next);
    co_await loadFirstPage(state().filterState, emitter);
}

QCoro::Task<void> CashBookBloc::onChangeAsset(const Event::ChangeAsset& e, Emit& emitter) {
    CashBookState loading = state();
    loading.isLoading = true;
    loading.errorMessage.clear();
    emitter(loading);
    FilterState filter = state().filterState;
    filter.selectedAsset = e.asset ? QList<Asset>{*e.asset} : state().allAssets;
    co_await loadFirstPage(filter, emitter);
}

QCoro::Task<void> CashBookBloc::onLoadMore(const Event::LoadMore&, Emit& emitter) {
    if (state().hasReachedMax || loadingMore_) co_return;
    loadingMore_ = true;
    try {
        const GetTransactionDto answer =
            co_await env_.getTransaction(requestOf(state().filterState, state().currentPage + 1));
        if (!emitter.isDone()) {
            CashBookState next = state();
            next.transactions.append(deduplicate(answer, false));
            next.currentPage = answer.currentPage;
            next.hasReachedMax =
                answer.subData.transactions.size() + answer.subData.unreadableItems < kCashBookPageSize;
            next.errorMessage.clear();
            emitter(next);
        }
    } catch (...) {
        if (env_.reportError) env_.reportError(std::current_exception());
    }
    loadingMore_ = false;
}

QCoro::Task<void> CashBookBloc::onInitialize(const Event::Initialize&, Emit& emitter) {
    CashBookState loading = state();
    loading.isLoading = true;
    loading.assetsInitialized = false;
    emitter(loading);
    try {
        const std::optional<std::int64_t> shop = branchShopId();
        // Started together; the first failure ends the initialisation.
        QCoro::Task<QList<TransactionCategoryDto>> categoriesTask = env_.getCategories(shop);
        QCoro::Task<ThreeGroupsDto> groupsTask = env_.getThreeGroups(shop);
        const QList<TransactionCategoryDto> categories = co_await std::move(categoriesTask);
        const ThreeGroupsDto groups = co_await std::move(groupsTask);
        QList<Asset> assets;
        for (const Asset& a : env_.getAllAssets ? env_.getAllAssets() : QList<Asset>{}) {
            if (cashFundsOnly_ && a.type.value_or(0) != 0) continue;
            assets.push_back(a);
        }
        QList<TransactionCategoryDto> rev;
        QList<TransactionCategoryDto> exp;
        for (const TransactionCategoryDto& c : categories) {
            if (c.type == 1) rev.push_back(c);
            else if (c.type == 2) exp.push_back(c);
        }
        FilterState filter = state().filterState;
        QList<Asset> kept;
        for (const Asset& chosen : filter.selectedAsset) {
            for (const Asset& a : assets) {
                if (a.assetId == chosen.assetId) kept.push_back(a);
            }
        }
        filter.selectedAsset = kept.isEmpty() ? assets : kept;
        const GetTransactionDto answer = co_await env_.getTransaction(requestOf(filter, 1));
        if (emitter.isDone()) co_return;
        CashBookState next = withFirstPage(state(), answer, filter);
        next.revCategories = rev;
        next.expCategories = exp;
        next.allAssets = assets;
        next.threeGroupsDto = groups;
        next.shopBranches = env_.getShopBranches ? env_.getShopBranches() : QList<ShopBranch>{};
        next.assetsInitialized = true;
        next.isInitialized = true;
        emitter(next);
    } catch (...) {
        emitter(withError(state(), std::current_exception(), true));
    }
}

QCoro::Task<void> CashBookBloc::onChangeShopBranch(const Event::ChangeShopBranch& e, Emit& emitter) {
    CashBookState next = state();
    next.selectedBranch = e.branch;
    emitter(next);
    co_await onInitialize(Event::Initialize{}, emitter);
}
