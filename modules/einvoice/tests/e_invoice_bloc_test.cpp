#include "einvoice/e_invoice_bloc.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <stdexcept>

#include "widget_test_support.h"

using namespace EInvoiceEvents;

namespace {

bool eInvoiceSettle(const BlocBase& bloc) {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!widget_test::spinUntil([&] { return !bloc.isProcessing(); })) return false;
    }
    return true;
}

EInvoiceOrderDto eInvoiceRow(int index, std::int64_t invoiceStatus = 0, std::int64_t orderStatus = 3) {
    EInvoiceOrderDto row;
    row.id = QStringLiteral("o%1").arg(index);
    row.code = QStringLiteral("C%1").arg(index);
    row.grandTotal = 100;
    row.eInvoiceStatus = invoiceStatus;
    row.status = orderStatus;
    return row;
}

// A server of `rows` orders that answers pages of 50 and records every call.
struct EInvoiceFakeServer {
    QList<EInvoiceOrderDto> rows;
    std::int64_t provider = 0;
    bool failLists = false;
    QList<EInvoiceOrdersQuery> queries;
    struct Publish {
        std::optional<QDateTime> from;
        std::optional<QList<QString>> ids;
    };
    QList<Publish> publishes;

    EInvoiceEnvironment environment() {
        EInvoiceEnvironment env;
        env.getEInvoiceOrders = [this](EInvoiceOrdersQuery query) -> QCoro::Task<EInvoiceOrdersDto> {
            queries.append(query);
            if (failLists) throw std::runtime_error("list failed");
            EInvoiceOrdersDto page;
            page.total = rows.size();
            page.orders = rows.mid((query.page - 1) * EInvoiceOrdersQuery::kLimit, EInvoiceOrdersQuery::kLimit);
            co_return page;
        };
        env.getEInvoiceSetting = [this](std::int64_t) -> QCoro::Task<SettingEInvoiceDto> {
            SettingEInvoiceDto setting;
            setting.externalAppIdentifyIdDefault = provider;
            co_return setting;
        };
        env.getEInvoiceBalance = [](std::int64_t, std::int64_t) -> QCoro::Task<std::int64_t> { co_return 42; };
        env.getWarningNumbers = [](std::int64_t) -> QCoro::Task<EInvoiceWarningNumbersDto> {
            EInvoiceWarningNumbersDto levels;
            levels.values = {100, 50, 10};
            co_return levels;
        };
        env.publishMultipleEInvoices = [this](bool, std::int64_t, std::optional<QDateTime> from,
                                              std::optional<QDateTime>, std::optional<QList<QString>> ids)
            -> QCoro::Task<bool> {
            publishes.append({from, ids});
            co_return true;
        };
        env.today = [] { return QDate(2026, 12, 18); };
        return env;
    }
};

class EInvoiceBlocTest : public ::testing::Test {
protected:
    void start() {
        bloc_ = std::make_unique<EInvoiceBloc>(server_.environment(), 77);
        bloc_->add(EInvoiceInitialized{});
        ASSERT_TRUE(eInvoiceSettle(*bloc_));
    }
    EInvoiceFakeServer server_;
    std::unique_ptr<EInvoiceBloc> bloc_;
};

TEST(EInvoiceListState, StartsOnTodaysNotIssuedNewestFirstAndComparesTheSelection) {
    const einvoice_list::EInvoiceState fresh;
    EXPECT_EQ(fresh.selectedStatusFilter, EInvoiceStatus::notIssued);
    EXPECT_EQ(fresh.sortField, SortField::paymentCompletionTime);
    EXPECT_EQ(fresh.sortDirection, SortDirection::desc);
    EXPECT_EQ(fresh.currentPage, 1);
    einvoice_list::EInvoiceState picked = fresh;
    picked.selectedOrderIds.insert(QStringLiteral("not loaded"));
    EXPECT_FALSE(picked == fresh);
    EXPECT_TRUE(picked.selectedOrders().isEmpty());
    EXPECT_DOUBLE_EQ(picked.selectedGrandTotal(), 0);
}

TEST_F(EInvoiceBlocTest, PagesEndWhenThePagesCoverTheTotal) {
    for (int i = 0; i < 120; ++i) server_.rows.append(eInvoiceRow(i));
    start();
    EXPECT_EQ(bloc_->state().orders.size(), 50);
    EXPECT_FALSE(bloc_->state().isReachMax);
    bloc_->add(EInvoiceLoadMoreRequested{});
    ASSERT_TRUE(eInvoiceSettle(*bloc_));
    EXPECT_FALSE(bloc_->state().isReachMax);
    bloc_->add(EInvoiceLoadMoreRequested{});
    ASSERT_TRUE(eInvoiceSettle(*bloc_));
    EXPECT_TRUE(bloc_->state().isReachMax);
    EXPECT_EQ(bloc_->state().orders.size(), 120);
    EXPECT_EQ(bloc_->state().currentPage, 3);
    EXPECT_EQ(server_.queries.first().statuses, QList<std::int64_t>{0});
    EXPECT_EQ(server_.queries.first().shopId, 77);
}

TEST_F(EInvoiceBlocTest, AFailedLoadShowsAnErrorNotAnEmptyList) {
    server_.failLists = true;
    start();
    EXPECT_TRUE(bloc_->state().loadFailed);
    EXPECT_TRUE(bloc_->state().orders.isEmpty());
    server_.failLists = false;
    server_.rows = {eInvoiceRow(1)};
    bloc_->add(EInvoiceRefreshRequested{});
    ASSERT_TRUE(eInvoiceSettle(*bloc_));
    EXPECT_FALSE(bloc_->state().loadFailed);
    EXPECT_EQ(bloc_->state().orders.size(), 1);
}

TEST_F(EInvoiceBlocTest, TheSelectionKeepsOnlySelectableRowsAndEndsWithAFilterOrPeriodChange) {
    server_.rows = {eInvoiceRow(1, 0), eInvoiceRow(2, 1), eInvoiceRow(3, 0, 5)};
    start();
    bloc_->add(EInvoiceFilterChanged{EInvoiceStatus::all});
    ASSERT_TRUE(eInvoiceSettle(*bloc_));
    bloc_->add(EInvoiceOrderSelectedAll{{QStringLiteral("o1"), QStringLiteral("o2"), QStringLiteral("o3")}, true});
    ASSERT_TRUE(eInvoiceSettle(*bloc_));
    EXPECT_EQ(bloc_->state().selectedOrderIds, QSet<QString>{QStringLiteral("o1")});
    EXPECT_DOUBLE_EQ(bloc_->state().selectedGrandTotal(), 100);

    bloc_->add(EInvoiceDateFilterChanged{bloc_->state().dateOption.toPrev()});
    ASSERT_TRUE(eInvoiceSettle(*bloc_));
    EXPECT_TRUE(bloc_->state().selectedOrderIds.isEmpty());
    EXPECT_EQ(bloc_->state().dateOption.start, QDate(2026, 12, 17));

    bloc_->add(EInvoiceOrderSelected{QStringLiteral("o1"), true});
    bloc_->add(EInvoiceFilterChanged{EInvoiceStatus::notIssued});
    ASSERT_TRUE(eInvoiceSettle(*bloc_));
    EXPECT_TRUE(bloc_->state().selectedOrderIds.isEmpty());
}

TEST_F(EInvoiceBlocTest, IssueAllSendsThePeriodAndIssueSendsOnlyASelection) {
    server_.rows = {eInvoiceRow(1), eInvoiceRow(2)};
    start();
    bloc_->add(EInvoicePublishRequested{true});
    ASSERT_TRUE(eInvoiceSettle(*bloc_));
    EXPECT_TRUE(server_.publishes.isEmpty());

    bloc_->add(EInvoiceOrderSelected{QStringLiteral("o2"), true});
    bloc_->add(EInvoicePublishAllRequested{false});
    ASSERT_TRUE(eInvoiceSettle(*bloc_));
    ASSERT_EQ(server_.publishes.size(), 1);
    EXPECT_FALSE(server_.publishes[0].ids);
    EXPECT_EQ(server_.publishes[0].from, QDateTime(QDate(2026, 12, 18), QTime(0, 0)));

    bloc_->add(EInvoiceOrderSelected{QStringLiteral("o2"), true});
    bloc_->add(EInvoicePublishRequested{false});
    ASSERT_TRUE(eInvoiceSettle(*bloc_));
    ASSERT_EQ(server_.publishes.size(), 2);
    EXPECT_EQ(server_.publishes[1].ids, QList<QString>{QStringLiteral("o2")});
    EXPECT_TRUE(bloc_->state().selectedOrderIds.isEmpty());
}

TEST_F(EInvoiceBlocTest, TheQuotaShowsOnlyForProvidersWithABalance) {
    struct Case {
        std::int64_t provider;
        bool shown;
    };
    for (const Case c : {Case{31, true}, Case{30, false}, Case{0, false}}) {
        SCOPED_TRACE(c.provider);
        server_.provider = c.provider;
        start();
        EXPECT_EQ(bloc_->state().showEInvoiceQuota, c.shown);
        EXPECT_EQ(bloc_->state().eInvoiceBalance, c.shown ? std::optional<std::int64_t>(42) : std::nullopt);
        EXPECT_EQ(bloc_->state().warningNumberEInvoice.values[0], c.shown ? 100 : 0);
    }
}

}  // namespace
