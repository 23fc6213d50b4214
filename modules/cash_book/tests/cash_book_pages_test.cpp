#include <gtest/gtest.h>

#include <QTabBar>

#include "cash_book/cash_book_page.h"
#include "cash_book/cash_book_routes.h"
#include "cash_book/create_transaction_page.h"
#include "cash_book/filter_options_page.h"
#include "cash_book/list_transaction.h"
#include "cash_book_fakes.h"

namespace {

using Event = CreateTransactionEvent;

// The pages over fake services: what the footer offers, what a tap sends, and how the list reads.
class CashBookPagesTest : public ::testing::Test {
protected:
    void SetUp() override { cashBookUseVietnamese(); }

    CreateTransactionEnvironment editorEnv() {
        CreateTransactionEnvironment e;
        e.getCategories = [](std::optional<std::int64_t>) -> QCoro::Task<QList<TransactionCategoryDto>> { co_return {}; };
        e.getAllAssets = [this] { return funds_; };
        e.getPeople = [](std::optional<std::int64_t>) -> QCoro::Task<QList<StaffCollaboratorPartner>> { co_return {}; };
        e.createTransaction = [this](CreateTransactionParam param) -> QCoro::Task<TransactionDto> {
            sent_.push_back(param.toMap());
            co_await pending_->future();
            co_return cashBookVoucher(param.id);
        };
        e.printBillReceiptExpense = [] { return std::int64_t(0); };
        e.isGranted = rights_;
        e.session = [] { return CreateTransactionSession{}; };
        e.now = [] { return QDateTime(QDate(2026, 12, 17), QTime(9, 30)); };
        e.newLocalId = [] { return QStringLiteral("local-1"); };
        e.showLoading = [] {};
        e.closeLoading = [] {};
        e.showToastError = [this](const QString& m) { toasts_ << m; };
        e.reportError = [](std::exception_ptr) {};
        return e;
    }

    QList<Asset> funds_{cashBookFund(3, "Tiền mặt", 0), cashBookFund(4, "Ngân hàng", 1)};
    QList<TransactionCategoryDto> categories_{cashBookCategory(1, "Thu bán hàng", 1), cashBookCategory(6, "Chi khác", 2)};
    CashBookRights rights_{{Permission::addEditReceiptPayment, Permission::approvePaymentVoucher,
                            Permission::cancelReceiptPayment, Permission::viewReceiptPaymentList,
                            Permission::fundBookReport, Permission::viewCashFundBalance}};
    std::shared_ptr<Completer<void>> pending_ = std::make_shared<Completer<void>>();
    std::vector<Json> sent_;
    QStringList toasts_;
};

TEST_F(CashBookPagesTest, TheFooterFollowsTheVoucherAndTheRights) {
    TransactionDto pending = cashBookVoucher(QStringLiteral("p1"));
    TransactionDto approved = cashBookVoucher(QStringLiteral("a1"));
    approved.status = 2;
    TransactionDto fromOrder = cashBookVoucher(QStringLiteral("o1"));
    fromOrder.soureType = 1;
    struct Case {
        const char* name;
        CreateTransactionArgs args;
        std::set<Permission> rights;
        QStringList footer;
        bool editAction;
    };
    const std::set<Permission> all = rights_.granted;
    std::set<Permission> noCancel = all;
    noCancel.erase(Permission::cancelReceiptPayment);
    const Case cases[] = {
        {"new expense", CreateTransactionArgs::expense(std::nullopt, {.assets = funds_}), all, {"Lưu & Duyệt", "Lưu"}, false},
        {"pending voucher", CreateTransactionArgs::edit(std::nullopt, pending, funds_, categories_), all, {"Duyệt", "Hủy phiếu"}, true},
        {"approved voucher", CreateTransactionArgs::edit(std::nullopt, approved, funds_, categories_), all,
         {"Chỉnh sửa", "Hủy phiếu"}, false},
        {"approved, may not cancel", CreateTransactionArgs::edit(std::nullopt, approved, funds_, categories_), noCancel, {}, false},
        {"from an order", CreateTransactionArgs::edit(std::nullopt, fromOrder, funds_, categories_), all, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rights_.granted = c.rights;
        CreateTransactionPage page(c.args, editorEnv());
        ASSERT_TRUE(cashBookSettle(*page.bloc()));
        EXPECT_EQ(page.footerLabels(), c.footer);
        EXPECT_EQ(page.editShown(), c.editAction);
    }
    rights_.granted = all;
    CreateTransactionPage page(CreateTransactionArgs::edit(std::nullopt, approved, funds_, categories_), editorEnv());
    ASSERT_TRUE(cashBookSettle(*page.bloc()));
    ASSERT_TRUE(page.tapFooter(QStringLiteral("Chỉnh sửa")));
    ASSERT_TRUE(cashBookSettle(*page.bloc()));
    EXPECT_EQ(page.footerLabels(), QStringList{QStringLiteral("Lưu")});
}

TEST_F(CashBookPagesTest, TwoTapsOnSaveMakeOneVoucherAndCloseOnce) {
    CreateTransactionPage page(CreateTransactionArgs::expense(std::nullopt, {.assets = funds_, .transactionCategories = categories_,
                                                                             .initAmount = 75000, .defaultCategoryId = 6,
                                                                             .defaultAssetId = 3}),
                               editorEnv());
    QVariantList closedWith;
    page.onClose = [&](const QVariant& result) { closedWith << result; };
    ASSERT_TRUE(cashBookSettle(*page.bloc()));
    EXPECT_EQ(page.title(), QStringLiteral("Thêm phiếu chi"));
    page.openKeypad();
    EXPECT_TRUE(page.keypadShown());
    page.pressKey(cash_book::Button::ok);
    EXPECT_FALSE(page.keypadShown());
    page.showAllFields();
    page.resize(420, 760);
    widget_test::screenshot(&page, "cash_book_editor");
    ASSERT_TRUE(page.tapFooter(QStringLiteral("Lưu")));
    ASSERT_TRUE(page.tapFooter(QStringLiteral("Lưu")));
    widget_test::spin();
    pending_->complete();
    ASSERT_TRUE(cashBookSettle(*page.bloc()));
    EXPECT_EQ(sent_.size(), 1u);
    ASSERT_EQ(closedWith.size(), 1);
    EXPECT_TRUE(closedWith[0].canConvert<TransactionDto>());
}

TEST_F(CashBookPagesTest, TheCashBookListsTheDayGroupsWithTheTotals) {
    CashBookEnvironment e;
    e.getTransaction = [](std::shared_ptr<const GetTransactionParam>) -> QCoro::Task<GetTransactionDto> {
        GetTransactionDto dto;
        dto.currentPage = 1;
        TransactionDto receipt = cashBookVoucher(QStringLiteral("r1"), 1);
        receipt.categoryName = QStringLiteral("Thu bán hàng");
        TransactionDto cancelled = cashBookVoucher(QStringLiteral("c1"));
        cancelled.invalid = 1;
        cancelled.whowithName = QStringLiteral("Nhà cung cấp A");
        dto.subData.transactions = {receipt, cancelled, cashBookVoucher(QStringLiteral("e1"))};
        dto.subData.preAmount = 1000000;
        dto.subData.totalRev = 150000;
        dto.subData.totalExp = 300000;
        dto.subData.totalTran = 850000;
        co_return dto;
    };
    e.getCategories = [this](std::optional<std::int64_t>) -> QCoro::Task<QList<TransactionCategoryDto>> { co_return categories_; };
    e.getThreeGroups = [](std::optional<std::int64_t>) -> QCoro::Task<ThreeGroupsDto> { co_return ThreeGroupsDto{}; };
    e.getAllAssets = [this] { return funds_; };
    e.getShopBranches = [] { return QList<ShopBranch>{}; };
    e.isGranted = rights_;
    e.currentShopId = [] { return std::optional<std::int64_t>(77); };
    e.reportError = [](std::exception_ptr) { return QString(); };
    CashBookPage page(e);
    ASSERT_TRUE(cashBookSettle(*page.bloc()));
    page.resize(420, 760);
    page.show();
    widget_test::screenshot(&page, "cash_book_list");
    EXPECT_EQ(page.fundTabs()->count(), 3);
    EXPECT_EQ(page.fundTabs()->tabText(0), QStringLiteral("Tất cả"));
    EXPECT_EQ(page.list()->groupTitles(), QStringList{QStringLiteral("Giao dịch trong ngày")});
    ASSERT_TRUE(page.list()->overview());
    const QStringList rows = page.list()->overview()->rowTexts();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Tồn đầu kỳ|")));
    EXPECT_TRUE(rows[3].startsWith(QStringLiteral("Phát sinh|-"))) << rows[3].toStdString();

    // The filter page: nothing changed only closes; a change opens a filtered list over a copy.
    FilterOptionsPage unchanged(page.bloc(), false);
    EXPECT_EQ(unchanged.agree(), QStringLiteral("closed"));
    FilterOptionsPage filter(page.bloc(), false);
    std::optional<TransactionFilteredPageArgs> opened;
    filter.onOpenFiltered = [&](const TransactionFilteredPageArgs& args) { opened = args; };
    filter.setDates(QDate(2026, 12, 20), QDate(2026, 12, 10));
    EXPECT_TRUE(filter.fromDateInvalid()) << "shown, yet it can be applied";
    EXPECT_EQ(filter.agree(), QStringLiteral("opened"));
    ASSERT_TRUE(opened && opened->filterState && opened->dateFilterOption);
    EXPECT_EQ(page.bloc()->state().dateFilterOption.type(), cash_book::DateFilterOption::Type::today);
    filter.reset();
    EXPECT_EQ(filter.workingPeriod(), page.bloc()->state().dateFilterOption) << "reset takes the list's period again";

    rights_.granted.erase(Permission::fundBookReport);
    e.isGranted = rights_;
    CashBookPage refused(e);
    EXPECT_EQ(refused.bloc(), nullptr) << "no right, nothing loads";
}

TEST_F(CashBookPagesTest, RoutesNeedTheirArguments) {
    EXPECT_TRUE(CashBookRoutes::generate({QStringLiteral("/cash_book"), {}}));
    const auto editor = CashBookRoutes::generate({QStringLiteral("/create_transaction"), QVariant(5)});
    ASSERT_TRUE(editor);
    EXPECT_THROW(editor->builder(editor->settings), std::invalid_argument);
    EXPECT_FALSE(CashBookRoutes::generate({QStringLiteral("/pay_debt_page"), {}}));
}

}  // namespace
