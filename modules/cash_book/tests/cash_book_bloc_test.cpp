#include "cash_book/cash_book_bloc.h"

#include <gtest/gtest.h>

#include "cash_book_fakes.h"
#include "data/request_payload_extensions.h"

namespace {

// A list over a fake server that hands out numbered vouchers, `pageSize` per page.
class CashBookBlocTest : public ::testing::Test {
protected:
    void SetUp() override {
        cashBookUseVietnamese();
        RequestPayloadExtensions::setSources([] { return std::optional<int64_t>(77); },
                                             [] { return std::optional<QString>(QStringLiteral("vi")); });
    }
    void TearDown() override { RequestPayloadExtensions::setSources({}, {}); }

    CashBookEnvironment env() {
        CashBookEnvironment e;
        e.getTransaction = [this](std::shared_ptr<const GetTransactionParam> param) -> QCoro::Task<GetTransactionDto> {
            requests_.push_back(param->toMap());
            if (fail_) throw std::runtime_error("Mất kết nối");
            GetTransactionDto dto;
            dto.currentPage = param->page;
            for (const QString& id : pages_.value(int(param->page) - 1)) dto.subData.transactions.push_back(cashBookVoucher(id));
            dto.subData.totalRev = 300;
            dto.subData.totalExp = 500;
            co_return dto;
        };
        e.getCategories = [this](std::optional<std::int64_t>) -> QCoro::Task<QList<TransactionCategoryDto>> {
            co_return categories_;
        };
        e.getThreeGroups = [](std::optional<std::int64_t>) -> QCoro::Task<ThreeGroupsDto> { co_return ThreeGroupsDto{}; };
        e.getAllAssets = [this] { return funds_; };
        e.getShopBranches = [] { return QList<ShopBranch>{}; };
        e.isGranted = rights_;
        e.currentShopId = [] { return std::optional<std::int64_t>(77); };
        e.reportError = [this](std::exception_ptr) {
            ++errors_;
            return QStringLiteral("Mất kết nối");
        };
        return e;
    }
    std::unique_ptr<CashBookBloc> make(CashBookBloc::Options options = {}) {
        return std::make_unique<CashBookBloc>(cash_book::DateFilterOption::today(), std::nullopt, options, env());
    }
    static QStringList pageOf(int from, int count) {
        QStringList ids;
        for (int i = 0; i < count; ++i) ids << QStringLiteral("v%1").arg(from + i);
        return ids;
    }

    QList<QStringList> pages_;
    QList<Asset> funds_{cashBookFund(3, "Tiền mặt", 0), cashBookFund(4, "Ngân hàng", 1)};
    QList<TransactionCategoryDto> categories_{cashBookCategory(1, "Thu bán hàng", 1), cashBookCategory(6, "Chi khác", 2)};
    CashBookRights rights_{{Permission::viewReceiptPaymentList}};
    std::vector<Json> requests_;
    bool fail_ = false;
    int errors_ = 0;
};

TEST_F(CashBookBlocTest, TheFilterBecomesTheListRequest) {
    funds_ = {cashBookFund(3, "Tiền mặt", 0), cashBookFund(4, "Ngân hàng", 1)};
    auto bloc = make();
    bloc->add(CashBookEvent::Initialize{});
    ASSERT_TRUE(cashBookSettle(*bloc));
    const TransactionCategoryDto five = cashBookCategory(5, "A", 1);
    const TransactionCategoryDto seven = cashBookCategory(7, "B", 2);
    struct Case {
        const char* name;
        FilterState filter;
        Json expected;  // the keys checked
    };
    FilterState cancelled;
    cancelled.status = -9;
    FilterState confirmed;
    confirmed.status = 2;
    FilterState categoriesOnly;
    categoriesOnly.selectedRevCategories = {five};
    categoriesOnly.selectedExpCategories = {seven};
    FilterState receiptCategories = categoriesOnly;
    receiptCategories.selectedTransactionType = {TransactionType::receipt};
    FilterState transfers = categoriesOnly;
    transfers.selectedTransactionType = {TransactionType::expense, TransactionType::transfer};
    FilterState oneFund;
    oneFund.selectedAsset = {funds_[1]};
    oneFund.dateFilterType = DateFilterType::confirm;
    const Case cases[] = {
        {"cancelled", cancelled, {{"status", 0}, {"invalid", 1}, {"type", ""}, {"category", "0"}, {"asset_id", "3,4"}}},
        {"confirmed", confirmed, {{"status", 2}, {"invalid", nullptr}}},
        {"categories without a kind", categoriesOnly, {{"type", ""}, {"category", "5,7,39,40"}}},
        {"categories of receipts", receiptCategories, {{"type", "1"}, {"category", "5,7"}, {"is_transfer", nullptr}}},
        {"transfers", transfers, {{"type", "2"}, {"category", "5,7,39,40"}, {"is_transfer", 1}}},
        {"one fund by confirm date", oneFund, {{"asset_id", "4"}, {"sort_column", "confirm_date"}, {"receive_date_from", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json map = bloc->requestOf(c.filter, 1)->toMap();
        for (const auto& [key, value] : c.expected.items()) {
            if (value.is_null()) EXPECT_FALSE(map.contains(key)) << key;
            else EXPECT_EQ(map.value(key, Json()), value) << key;
        }
        EXPECT_EQ(map["shop_id"], 77);
        EXPECT_EQ(map["created_shop_id"], nullptr);
        EXPECT_EQ(map["is_calculate_pre_amount"], 1);
    }
    funds_.clear();
    auto noFunds = make();
    noFunds->add(CashBookEvent::Initialize{});
    ASSERT_TRUE(cashBookSettle(*noFunds));
    EXPECT_EQ(noFunds->requestOf(FilterState{}, 1)->toMap()["asset_id"], "");
    CashBookBloc::Options commission;
    commission.commissionFlg = true;
    EXPECT_EQ(make(commission)->requestOf(FilterState{}, 2)->toMap().dump(),
              R"({"source_type":8,"code":"","page":2,"limit":20,"shop_id":77})");
}

TEST_F(CashBookBlocTest, PagesRepeatNoVoucherAndStopAtAShortPage) {
    pages_ = {pageOf(0, 20), pageOf(19, 5)};  // "v19" comes again on the second page
    auto bloc = make();
    bloc->add(CashBookEvent::Initialize{});
    ASSERT_TRUE(cashBookSettle(*bloc));
    EXPECT_EQ(bloc->state().transactions.size(), 20);
    EXPECT_FALSE(bloc->state().hasReachedMax);
    EXPECT_FALSE(bloc->state().isLoading);
    EXPECT_EQ(bloc->state().transactionsOverview.totalIncome, 300);
    EXPECT_EQ(bloc->state().revCategories.size(), 1);

    bloc->add(CashBookEvent::LoadMore{});
    bloc->add(CashBookEvent::LoadMore{});  // while the first runs: nothing
    ASSERT_TRUE(cashBookSettle(*bloc));
    EXPECT_EQ(requests_.size(), 2u);
    EXPECT_EQ(bloc->state().transactions.size(), 24) << "v19 shown once";
    EXPECT_TRUE(bloc->state().hasReachedMax);
    bloc->add(CashBookEvent::LoadMore{});
    ASSERT_TRUE(cashBookSettle(*bloc));
    EXPECT_EQ(requests_.size(), 2u);

    // A new filter starts afresh: the same voucher may show again.
    pages_ = {pageOf(19, 3)};
    bloc->add(CashBookEvent::ChangeFilter{});
    ASSERT_TRUE(cashBookSettle(*bloc));
    EXPECT_EQ(bloc->state().transactions.size(), 3);
    EXPECT_EQ(bloc->state().transactions[0].id, QStringLiteral("v19"));
}

TEST_F(CashBookBlocTest, InitialisationKeepsTheFundsStillThereAndACashManagerSeesCash) {
    auto bloc = make();
    bloc->add(CashBookEvent::ChangeAsset{funds_[1]});
    ASSERT_TRUE(cashBookSettle(*bloc));
    funds_ = {cashBookFund(4, "Ngân hàng", 1), cashBookFund(5, "Ví", 2)};
    bloc->add(CashBookEvent::Initialize{});
    ASSERT_TRUE(cashBookSettle(*bloc));
    ASSERT_EQ(bloc->state().filterState.selectedAsset.size(), 1);
    EXPECT_EQ(bloc->state().filterState.selectedAsset[0].assetId, 4);
    funds_ = {cashBookFund(6, "Mới", 0)};
    bloc->add(CashBookEvent::Initialize{});
    ASSERT_TRUE(cashBookSettle(*bloc));
    EXPECT_EQ(bloc->state().filterState.selectedAsset.size(), 1) << "none left: every fund";
    EXPECT_EQ(bloc->state().filterState.selectedAsset[0].assetId, 6);

    rights_ = CashBookRights{{Permission::cashManagement}};
    funds_ = {cashBookFund(3, "Tiền mặt", 0), cashBookFund(4, "Ngân hàng", 1)};
    auto cashier = make();
    EXPECT_TRUE(cashier->cashFundsOnly());
    cashier->add(CashBookEvent::Initialize{});
    ASSERT_TRUE(cashBookSettle(*cashier));
    ASSERT_EQ(cashier->state().allAssets.size(), 1);
    EXPECT_EQ(cashier->state().allAssets[0].assetId, 3);
}

TEST_F(CashBookBlocTest, FailuresAreShownAndLeaveTheListLoading) {
    fail_ = true;
    auto bloc = make();
    bloc->add(CashBookEvent::Initialize{});
    ASSERT_TRUE(cashBookSettle(*bloc));
    EXPECT_EQ(bloc->state().errorMessage, QStringLiteral("Mất kết nối"));
    EXPECT_TRUE(bloc->state().isInitialized);
    EXPECT_TRUE(bloc->state().isLoading);
    EXPECT_FALSE(bloc->state().assetsInitialized);
    fail_ = false;
    pages_ = {pageOf(0, 2)};
    bloc->add(CashBookEvent::Initialize{});
    ASSERT_TRUE(cashBookSettle(*bloc));
    EXPECT_TRUE(bloc->state().errorMessage.isEmpty());
    EXPECT_EQ(errors_, 1);
    EXPECT_THROW(transactionTypeFromId(4), std::invalid_argument);
}

}  // namespace
