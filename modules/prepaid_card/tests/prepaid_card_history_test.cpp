#include "prepaid_card/prepaid_card_history.h"

#include <gtest/gtest.h>

#include "prepaid_card/issue_card_bloc.h"
#include "prepaid_card/prepaid_card_component.h"
#include "prepaid_card/prepaid_card_pages.h"
#include "prepaid_card/prepaid_card_routes.h"
#include "prepaid_card_fakes.h"

namespace {

CustomerHistoryUsedDto historyEntry(double use, double withdraw, double refund, double total) {
    CustomerHistoryUsedDto e;
    e.id = 1;
    e.cardUseAmount = use;
    e.cardWithdrawAmount = withdraw;
    e.refundAmount = refund;
    e.orderTotal = total;
    e.preAmount = 100;
    e.afterAmount = 40;
    e.createdAt = QStringLiteral("2025-03-05 14:07:00");
    return e;
}

TEST(PrepaidCardHistoryTest, EntriesAreTopUpsPaymentsOrRefundsByTheirAmounts) {
    EXPECT_EQ(PrepaidCardHistory::kindOf(historyEntry(500, 0, 0, 500)), CardHistoryKind::topUp);
    EXPECT_EQ(PrepaidCardHistory::kindOf(historyEntry(500, 0, 200, 200)), CardHistoryKind::payment);
    EXPECT_EQ(PrepaidCardHistory::kindOf(historyEntry(500, -200, 200, 200)), CardHistoryKind::refund);
    EXPECT_EQ(PrepaidCardHistory::kindOf(historyEntry(0, -60, 0, 60)), CardHistoryKind::refund);
}

TEST(PrepaidCardHistoryTest, TheTopUpTaxSplitFollowsTheTaxModeTheEntryRecorded) {
    struct Case {
        const char* name;
        const char* tax;
        double total, taxPrice, taxPercent, itemsTax, use;
        double t, b, p, d;
    };
    const Case cases[] = {
        {"by order", R"({"calculating_tax_according_to":1})", 110, 10, 10, 0, 120, 10, 100, 10, 20},
        {"by product, included", R"({"calculating_tax_according_to":2,"selling_price_includes_tax":true})", 110, 0,
         0, 10, 110, 10, 110, 10, 0},
        {"by product, on top", R"({"calculating_tax_according_to":2})", 110, 0, 0, 10, 100, 10, 100, 10, 0},
        {"no tax", R"({"not_taxable":true})", 110, 10, 10, 10, 110, 0, 110, 0, 0},
        {"unreadable settings count as by order", "{", 110, 10, 10, 0, 100, 10, 100, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomerHistoryUsedDto e = historyEntry(c.use, 0, 0, c.total);
        e.tax = QString::fromLatin1(c.tax);
        e.taxPrice = c.taxPrice;
        e.taxPercent = c.taxPercent;
        e.totalTaxPriceItems = c.itemsTax;
        const TopUpPrintValues v = PrepaidCardHistory::topUpPrintValues(e);
        EXPECT_DOUBLE_EQ(v.taxPrice, c.t);
        EXPECT_DOUBLE_EQ(v.beforeTax, c.b);
        EXPECT_DOUBLE_EQ(v.taxPercent, c.p);
        EXPECT_DOUBLE_EQ(v.bonus, c.d);
    }
}

TEST(PrepaidCardHistoryTest, TheQueryNamesTheWalletOrTheCustomerAndTheReprintIsMarkedAsACopy) {
    prepaidUseVietnamese();
    PrepaidCardHistoryPageArgs wallet;
    wallet.customerId = 9;
    wallet.departmentId = 70;
    const Json q = PrepaidCardHistory::query(wallet, 2);
    EXPECT_EQ(q["department_id"], 70);
    EXPECT_FALSE(q.contains("customer_id"));
    EXPECT_EQ(q["limit"], 15);
    PrepaidCardHistoryPageArgs card;
    card.customerId = 9;
    card.cardId = QStringLiteral("LOGIN-A");
    const Json c = PrepaidCardHistory::query(card, 1);
    EXPECT_EQ(c["customer_id"], 9);
    EXPECT_EQ(c["card_id"], "LOGIN-A");
    EXPECT_EQ(PrepaidCardHistory::copyStamp(QDateTime(QDate(2025, 3, 5), QTime(14, 7))),
              QStringLiteral("(Bản sao 05/03/2025, 14:07)"));
    const PrintData refund = PrepaidCardHistory::receipt(historyEntry(0, -60, 0, 60), {}, QDateTime(), {});
    EXPECT_EQ(refund.typePrint, TypePrint::refund);
    EXPECT_EQ(refund.refundAmount, 60);
    EXPECT_EQ(refund.timeCreated, QStringLiteral("05/03/2025, 14:07"));
}

TEST(PrepaidCardRoutesTest, EachRouteOfTheModuleIsAnsweredAndOthersAreLeftToTheNextModule) {
    for (const char* name : {PrepaidCardRoutes::kPrepaidCard, PrepaidCardRoutes::kPrepaidCardInfo,
                             PrepaidCardRoutes::kTopUp, PrepaidCardRoutes::kRefund,
                             PrepaidCardRoutes::kPrepaidCardHistory, PrepaidCardRoutes::kIssueCard}) {
        SCOPED_TRACE(name);
        RouteSettings settings;
        settings.name = QString::fromLatin1(name);
        EXPECT_TRUE(PrepaidCardRoutes::generate(settings));
    }
    RouteSettings other;
    other.name = QStringLiteral("/prepaid_card_page/x");
    EXPECT_FALSE(PrepaidCardRoutes::generate(other));
}

TEST(PrepaidCardMenuTest, EachTileNeedsItsOwnRight) {
    const QList<PrepaidCardTile>& tiles = PrepaidCardTile::all();
    ASSERT_EQ(tiles.size(), 5);
    EXPECT_EQ(tiles[1].permission, Permission::viewCardTopupList);
    EXPECT_TRUE(tiles[1].argument().value<TopUpPageArgs>().isViewBalance);
    EXPECT_EQ(tiles[2].permission, Permission::addEditCardTopup);
    EXPECT_FALSE(tiles[2].argument().value<TopUpPageArgs>().isViewBalance);
    EXPECT_EQ(tiles[3].permission, Permission::refundCardTopup);
    EXPECT_EQ(tiles[4].permission, Permission::addEditCardIssuance);
}

TEST(PrepaidCardInfoTest, MoneyAndMealCardsAreShownBeforeServiceCardsAndAFamilyShowsAll) {
    CustomerPrepaidCards mixed;
    mixed.prepaidCards = {prepaidCard(1, "S", 0, 9, CardType::service), prepaidCard(2, "M", 10, 9)};
    ASSERT_EQ(PrepaidCardInfoPage::shownCards(mixed).size(), 1);
    CustomerPrepaidCards services;
    services.prepaidCards = {prepaidCard(1, "S", 0, 9, CardType::service)};
    EXPECT_EQ(PrepaidCardInfoPage::shownCards(services).size(), 1);
    EXPECT_EQ(PrepaidCardInfoPage::shownCards(prepaidFamilyWallet(10, 0)).size(), 2);
    EXPECT_EQ(PrepaidCardInfoPage::columnsFor(751), 2);
    EXPECT_EQ(PrepaidCardInfoPage::columnsFor(1128), 3);
    EXPECT_EQ(PrepaidCardInfoPage::columnsFor(2000), 3);
}

// The issue form's request and checks.
class IssueCardBlocTest : public ::testing::Test {
protected:
    void SetUp() override { prepaidUseVietnamese(); }
    IssueCardEnvironment env() {
        IssueCardEnvironment e;
        e.getCardProducts = []() -> QCoro::Task<QList<Product>> {
            Product p;
            p.productId = 31;
            co_return QList<Product>{p};
        };
        e.getAllAssets = []() -> QCoro::Task<QList<Asset>> { co_return QList<Asset>{prepaidFund(1, "Tiền mặt", 0)}; };
        e.generate = [this](CardGenerationParam p) -> QCoro::Task<std::optional<std::int64_t>> {
            sent_.push_back(p.toMap());
            co_return 1;
        };
        e.isGranted = PrepaidRights{{Permission::addEditCardIssuance}};
        e.showLoading = [] {};
        e.closeLoading = [] {};
        e.showToastError = [this](const QString& m) { toasts_ << m; };
        e.showToastSuccess = [](const QString&) {};
        e.report = [](std::exception_ptr) {};
        return e;
    }
    std::vector<Json> sent_;
    QStringList toasts_;
};

TEST_F(IssueCardBlocTest, TheFormIsCheckedInOrderAndChosenCustomersKeepOnlyTheirFirstRow) {
    IssueCardBloc bloc(env());
    bloc.add(IssueCardEvent::Init{});
    prepaidSettle(bloc);
    struct Case {
        const char* quantity;
        const char* random;
        const char* message;
    };
    const Case cases[] = {{"", "5", "Số lượng thẻ không được để trống"},
                          {"1001", "5", "Số lượng thẻ tối đa là 1000"},
                          {"1000.9", "2", "Số lượng ký tự phải từ 3-10"},
                          {"1000.9", "11", "Số lượng ký tự phải từ 3-10"},
                          {"1000", "10", "Vui lòng chọn loại thẻ phát hành"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        bloc.add(IssueCardEvent::ChangeTexts{QStringLiteral("ABC"), QString::fromLatin1(c.random),
                                             QString::fromLatin1(c.quantity)});
        prepaidSettle(bloc);
        EXPECT_EQ(bloc.validate(), QString::fromUtf8(c.message));
    }
    Customer a;
    a.id = 1;
    a.cardId = QStringLiteral("OLD");
    Customer b;
    b.id = 2;
    bloc.add(IssueCardEvent::ChangeProduct{bloc.state().products.front()});
    bloc.add(IssueCardEvent::ChangeIssuanceMethod{IssuanceMethod::customer});
    bloc.add(IssueCardEvent::SelectCustomers{{a, b}});
    bloc.add(IssueCardEvent::SelectCustomers{{a}});
    prepaidSettle(bloc);
    ASSERT_EQ(bloc.state().customers.size(), 2);
    EXPECT_FALSE(bloc.state().customers.front().cardId);  // a new receiver starts without codes
    EXPECT_EQ(bloc.validate(), QStringLiteral("Vui lòng chọn quỹ tiền"));
    bloc.add(IssueCardEvent::ChangeGenerateRevenue{false});
    bloc.add(IssueCardEvent::IssueCard{{}});
    prepaidSettle(bloc);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_.front()["generate_card_num"], 0);
    EXPECT_EQ(sent_.front()["revenue_flg"], false);
    EXPECT_EQ(sent_.front()["target_detail_ids"].size(), 2u);
}

}  // namespace
