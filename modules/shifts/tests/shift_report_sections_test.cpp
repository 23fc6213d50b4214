#include "shifts/shift_goods_sections.h"
#include "shifts/shift_overview_sections.h"
#include "shifts/shift_report_rules.h"

#include "common/controls/text/c_text.h"
#include "common/input/text_controller.h"
#include "data/entities/shift/recently_shift.h"
#include "data/entities/shift/shift_info_dto.h"
#include "resources/s.h"
#include "shifts/shift_form_fields.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "sync_wait.h"

namespace {

using ShiftReportRules::OverviewFigures;

class ShiftReportSectionsTest : public ::testing::Test {
protected:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }

    ShiftFieldLookup lookup() {
        return [this](const QString& key) { return fields_.controller(key); };
    }

    ShiftFormFields fields_;
};

AssetInfoDto sectionsFund(std::int64_t id, double sales, double income, double expense, double opening,
                          std::optional<double> counted, bool verify) {
    AssetInfoDto fund;
    fund.walletId = id;
    fund.saleAmount = sales;
    fund.incomeAmount = income;
    fund.expenseAmount = expense;
    fund.beginingBalance = opening;
    fund.actualEndingBalance = counted;
    fund.isVerify = verify;
    return fund;
}

TEST_F(ShiftReportSectionsTest, TheOverviewShowsOnlyTheKindsThatOccurAndAsksForTheirOrderKind) {
    const S s = S::current();
    OverviewFigures quiet;
    quiet.paidCount = 2;
    quiet.paidTotal = 90000;
    quiet.customerCount = 3;
    QStringList labels;
    for (const auto& row : ShiftReportRules::overviewRows(quiet)) labels << row.label;
    EXPECT_EQ(labels, (QStringList{s.paided(), s.unpaid(), s.personNumber()}));

    OverviewFigures busy = quiet;
    busy.partlyPaidCount = 1;
    busy.cancelledCount = 1;
    busy.promotionCount = 1;
    busy.surchargeCount = 1;
    busy.debtCount = 1;
    busy.returnedCount = 1;
    busy.returnedTotal = 5000;
    QList<int> kinds;
    for (const auto& row : ShiftReportRules::overviewRows(busy)) kinds << row.orderType.value_or(-1);
    EXPECT_EQ(kinds, (QList<int>{1, 7, 2, 3, 4, 6, 5, 8, -1}));

    int askedKind = -1;
    QString askedTitle;
    ShiftOverview view(busy, [&](int kind, QString title) {
        askedKind = kind;
        askedTitle = title;
    });
    // The partly-paid row has its count but no amount, and opens kind 7.
    EXPECT_FALSE(view.rows()[1].amount.has_value());
    EXPECT_EQ(view.rows()[1].count, 1);
    view.tapRow(7);
    EXPECT_EQ(askedKind, 7);
    EXPECT_EQ(askedTitle, s.billPartialPaid());
}

TEST_F(ShiftReportSectionsTest, DifferencesReadAsNothingMatchedSurplusOrShortfall) {
    struct Case {
        std::optional<double> difference;
        bool empty;
        bool plus;
        QRgb cash;
        QRgb goods;
    };
    const Case cases[] = {
        {std::nullopt, true, false, 0xFF000000, 0xFF0A0A0A},
        {0.0, false, false, 0xFF109A47, 0xFF109A47},
        {2.0, false, true, 0xFF448EF6, 0xFF448EF6},
        {-2.0, false, false, 0xFFE02020, 0xFFE02020},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difference ? *c.difference : 999);
        EXPECT_EQ(CashBox::getDiffTitle(c.difference).isEmpty(), c.empty);
        EXPECT_EQ(BestSelling::getDiffTitle(c.difference).startsWith(QLatin1Char('+')), c.plus);
        EXPECT_EQ(CashBox::getColor(c.difference).rgba(), c.cash);
        EXPECT_EQ(BestSelling::getColor(c.difference).rgba(), c.goods);
    }
}

TEST_F(ShiftReportSectionsTest, TheCashBoxFollowsTheCountedCashAndHandsOverWithoutTheOpeningCash) {
    CashBox::Fields f;
    f.fundNames = QStringLiteral("Quỹ tiền mặt");
    f.openingCash = 500000;
    f.sales = 85000;
    f.expectedEnd = 585000;
    f.fields = lookup();
    CashBox box(f);
    // Neither other income nor expenses: no such rows, and the total handed over is the sales.
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("otherIncome")), nullptr);
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("otherExpenses")), nullptr);
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("handoverTotal"))->text(),
              box.findChild<QLabel*>(QStringLiteral("sales"))->text());
    EXPECT_EQ(box.differenceText(), QString());

    fields_.setText(QStringLiteral("actual_ending_balance"), QStringLiteral("abc"));
    EXPECT_EQ(box.differenceText(), QString());
    fields_.setText(QStringLiteral("actual_ending_balance"), QStringLiteral("585001"));
    EXPECT_TRUE(box.differenceText().startsWith(QLatin1Char('+')));
    fields_.setText(QStringLiteral("actual_ending_balance"), QStringLiteral("584000"));
    EXPECT_TRUE(box.differenceText().startsWith(QLatin1Char('-')));
    box.matchMoney();
    EXPECT_EQ(box.differenceText(), CashBox::getDiffTitle(0.0));
    EXPECT_NE(box.findChild<QPushButton*>(QStringLiteral("moneyMatching")), nullptr);

    f.readOnly = true;
    fields_.setText(QStringLiteral("note_cash_box"), QString());
    CashBox readOnly(f);
    EXPECT_EQ(readOnly.findChild<QPushButton*>(QStringLiteral("moneyMatching")), nullptr);
    EXPECT_EQ(readOnly.findChild<QPushButton*>(QStringLiteral("cashChecking")), nullptr);
    EXPECT_EQ(readOnly.findChild<QWidget*>(QStringLiteral("cashBoxNote")), nullptr);
}

TEST_F(ShiftReportSectionsTest, APhotoStripHoldsAtMostThreePhotos) {
    int picks = 0;
    QStringList added;
    QStringList toasts;
    QList<int> removed;
    ShiftImage::Fields f;
    f.newFiles = {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")};
    f.onAdd = [&](QString file) { added << file; };
    f.onRemove = [&](int position) { removed << position; };
    f.picker = [&]() -> QCoro::Task<std::optional<QString>> {
        ++picks;
        co_return QStringLiteral("c.jpg");
    };
    f.toastError = [&](const QString& text) { toasts << text; };
    ShiftImage two(f);
    syncWait(two.tapAdd());
    EXPECT_EQ(added, QStringList{QStringLiteral("c.jpg")});

    f.storedUrls = {QStringLiteral("https://cdn.test/x.jpg")};
    ShiftImage three(f);
    syncWait(three.tapAdd());
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(toasts, QStringList{S::current().maxImageLimitReached()});
    // Only the new photos can be removed, by their place among the new ones.
    EXPECT_EQ(three.removeBadgeCount(), 2);
    three.tapRemove(1);
    EXPECT_EQ(removed, QList<int>{1});

    ShiftImage::Fields stored;
    stored.storedUrls = {QStringLiteral("https://cdn.test/x.jpg")};
    ShiftImage readOnly(stored);
    EXPECT_FALSE(readOnly.showsAddLink());
    EXPECT_EQ(readOnly.removeBadgeCount(), 0);
}

TEST_F(ShiftReportSectionsTest, TheStockCheckTitlesItsExpectedColumnByMethod) {
    const S s = S::current();
    ShiftInventoryDto line;
    line.productId = 12;
    line.productName = QStringLiteral("Sữa");
    line.prestock = 10;
    line.sales = 3;
    line.endstock = 7;
    struct Case {
        std::int64_t method;
        QString title;
        bool info;
    };
    const Case cases[] = {{0, s.earlyShift(), false}, {1, s.endShift(), true}, {2, s.endShift(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        ShiftInventory::Fields f;
        f.lines = {line};
        f.inventoryMethod = c.method;
        f.showFlag = 1;
        f.fields = lookup();
        ShiftInventory view(f);
        EXPECT_EQ(view.expectedColumnTitle(), c.title);
        EXPECT_EQ(view.showsInfoColumn(), c.info);
    }
    ShiftInventory::Fields f;
    f.lines = {line};
    f.showFlag = 1;
    f.fields = lookup();
    ShiftInventory view(f);
    EXPECT_EQ(view.differenceOf(12), QString());
    fields_.setText(QStringLiteral("12"), QStringLiteral("9"));
    EXPECT_EQ(view.differenceOf(12), BestSelling::getDiffTitle(2.0));
}

TEST_F(ShiftReportSectionsTest, SalesByUnitNameQuickAddedGoodsAndAddUpAllQuantities) {
    ShiftOrderProductDto cups;
    cups.unitName = QStringLiteral("Ly");
    cups.sumNum = 4;
    ShiftOrderProductDto quick;
    quick.sumNum = 2;
    ShiftOrderProductDto none;
    EXPECT_EQ(ShiftReportRules::quantityTotal({cups, quick, none}), 6);
    ShiftByUnit view({cups, quick});
    QStringList texts;
    for (const CText* cell : view.findChildren<CText*>()) texts << cell->text();
    EXPECT_TRUE(texts.contains(S::current().quickAdd())) << texts.join(",").toStdString();
    EXPECT_TRUE(ShiftByUnit({}).isHidden());
}

TEST(ShiftReportRules, TheHistoryCardAddsUpTheFundsOfTheShift) {
    struct Case {
        const char* name;
        QList<AssetInfoDto> funds;
        std::optional<double> infact;
        double after;
        ShiftReportRules::CardFigures expected;
    };
    AssetInfoDto before = sectionsFund(2, 100, 0, 0, 0, 130, true);
    before.partnerType = QStringLiteral("before");
    before.partnerDiscountPrice = 20;
    const Case cases[] = {
        {"the placeholder fund changes nothing", {sectionsFund(-1, 999, 999, 999, 0, 5, true)}, std::nullopt, 0,
         {0, 0, 0, std::nullopt}},
        {"an unverified fund counts its net", {sectionsFund(1, 100, 50, 30, 10, std::nullopt, false)}, std::nullopt,
         0, {150, 30, 120, std::nullopt}},
        {"a counted fund adds its difference", {sectionsFund(1, 100, 0, 0, 10, 115, true)}, 200.0, 190,
         {100, 0, 105, 10 + 5}},
        {"a discount before the partner comes off the count", {before}, std::nullopt, 0, {100, 0, 110, 10}},
        {"a matching count leaves a zero difference", {sectionsFund(1, 100, 0, 0, 0, 100, true)}, std::nullopt, 0,
         {100, 0, 100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecentlyShift shift;
        shift.listAssetInfo = c.funds;
        shift.infactAmount = c.infact;
        shift.afterAmount = c.after;
        EXPECT_EQ(ShiftReportRules::cardFigures(shift), c.expected);
    }
}

TEST(ShiftReportRules, TheCardShowsWhenTheShiftWasOpen) {
    struct Case {
        const char* opened;
        const char* closed;
        QString date;
        QString time;
    };
    const Case cases[] = {
        {"2026-12-16 22:00:00", "2026-12-17 06:00:00", "16-12-2026 ~ 17-12-2026", "22:00 ~ 06:00"},
        {"2026-12-17 08:00:00", "2026-12-17 14:30:00", "17-12-2026", "08:00 ~ 14:30"},
        {"2026-12-17T08:00:00.000", nullptr, "17-12-2026", "08:00"},
        {"garbage", "2026-12-17 14:30:00", "-- ~ 17-12-2026", "-- ~ 14:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        RecentlyShift shift;
        shift.openLocalRegdate = QString::fromLatin1(c.opened);
        if (c.closed) shift.closeLocalRegdate = QString::fromLatin1(c.closed);
        EXPECT_EQ(ShiftReportRules::cardDateRange(shift), c.date);
        EXPECT_EQ(ShiftReportRules::cardTimeRange(shift), c.time);
    }
}

TEST(ShiftReportRules, StockUsedCountsEveryMovementOfAProduct) {
    ShiftInventoryDto milk;
    milk.productId = 12;
    milk.prestock = 10;
    ShiftInventoryDto sugar;
    sugar.productId = 15;
    sugar.prestock = 4;
    sugar.endstock = 4;
    ShiftInventoryDto first, second;
    first.productId = second.productId = 12;
    first.sales = 2;
    second.sales = 3;
    const auto byRecipe = ShiftReportRules::stockLinesWithMovements({milk, sugar}, {first, second}, 1);
    EXPECT_EQ(byRecipe[0].sales, 5);
    EXPECT_EQ(byRecipe[0].endstock, 5);
    EXPECT_EQ(byRecipe[1], sugar);  // no movement: as the summary gave it
    const auto byCount = ShiftReportRules::stockLinesWithMovements({milk}, {first, second}, 0);
    EXPECT_EQ(byCount[0].endstock, 10);
}

TEST(ShiftReportRules, AFundNoChannelPaysIntoReadsBeforeTheDiscount) {
    EXPECT_EQ(ShiftReportRules::partnerTypeOf(std::nullopt), QStringLiteral("before"));
    EXPECT_EQ(ShiftReportRules::partnerTypeOf(false), QStringLiteral("before"));
    EXPECT_EQ(ShiftReportRules::partnerTypeOf(true), QStringLiteral("after"));
}

}  // namespace
