#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>

#include "data/order/load_orders_param.h"
#include "ordering/side_pages/odr_select_table_page.h"
#include "ordering/side_pages/scan_qr_table_page.h"
#include "ordering/side_pages/table_tile_grid.h"
#include "sync_wait.h"
#include "tests/side_pages/side_page_fixture.h"
#include "widget_test_support.h"

namespace {

Table pickerTable(std::int64_t id, const QString& name, std::int64_t area = 1,
                  const QString& areaName = QStringLiteral("Tầng 1")) {
    Table table;
    table.tableId = id;
    table.name = name;
    table.areaId = area;
    table.areaName = areaName;
    return table;
}

Order pickerOrder(const QString& id, std::int64_t table, std::int64_t status = 1) {
    Order order(id, 77);
    order.tableId = table;
    order.tableName = QStringLiteral("B%1").arg(table);
    order.code = QStringLiteral("HD-") + id;
    order.status = status;
    order.areaId = 1;
    return order;
}

// One area of four tables: B1 holds the order being moved or merged, B2 two open orders, B3 one
// open order and one completed (status 30), B4 only a cancelled and a merged order.
class OdrSelectTablePageTest : public ::testing::Test {
protected:
    OdrSelectTablePage& open(OdrSelectTableArgs args) {
        OdrSelectTableEnvironment env;
        env.ui = ui.make();
        Area hall;
        hall.areaId = 1;
        hall.name = QStringLiteral("Sảnh");
        Area noName;
        noName.areaId = 2;
        env.loadAreas = [hall, noName] { return QList<Area>{hall, noName}; };
        env.loadTables = [](std::optional<std::int64_t> area) {
            if (area != 1) return QList<Table>{};
            return QList<Table>{pickerTable(1, QStringLiteral("B1")), pickerTable(2, QStringLiteral("B2")),
                                pickerTable(3, QStringLiteral("B3")), pickerTable(4, QStringLiteral("B4"))};
        };
        // The store honours the excluded statuses the page asks for.
        env.loadOrders = [](const LoadOrdersParam& param) {
            const std::vector<Order> all{pickerOrder("own", 1), pickerOrder("a", 2), pickerOrder("b", 2),
                                         pickerOrder("c", 3), pickerOrder("done", 3, 30),
                                         pickerOrder("x", 4, 5), pickerOrder("y", 4, 8)};
            std::vector<Order> out;
            const auto excluded = param.excludeStatusIds.value_or(std::vector<std::int64_t>{});
            for (const Order& o : all) {
                if (std::find(excluded.begin(), excluded.end(), *o.status) == excluded.end()) out.push_back(o);
            }
            return out;
        };
        env.completedStatusId = [] { return std::optional<std::int64_t>(30); };
        env.askChoice = [this](QWidget*, QString title, QString message, QString withPrint,
                               QString) -> QCoro::Task<std::optional<bool>> {
            asked << title + QStringLiteral(" | ") + message + QStringLiteral(" | ") + withPrint;
            co_return choice;
        };
        env.pickOrder = [this](QWidget*, QString title, QStringList rows) -> QCoro::Task<std::optional<int>> {
            listed = rows;
            listTitle = title;
            co_return 1;
        };
        args.onSelectTable = args.onSelectTable ? args.onSelectTable : [this](const Table& t, bool print) {
            tables.push_back({t.name.value_or(QString()), print});
        };
        page = std::make_unique<OdrSelectTablePage>(args, env);
        page->resize(500, 400);
        return *page;
    }

    static QStringList names(const QList<Table>& list) {
        QStringList out;
        for (const Table& t : list) out << t.name.value_or(QString());
        return out;
    }

    side_page_fixture::RecordingUi ui;
    std::optional<bool> choice = true;
    QStringList asked;
    QStringList listed;
    QString listTitle;
    std::vector<std::pair<QString, bool>> tables;
    std::vector<std::pair<QString, bool>> orders;
    std::unique_ptr<OdrSelectTablePage> page;
};

}  // namespace

TEST(TableTileGridTest, ColumnsFollowTheWidthAtOneTileEvery180) {
    const std::pair<double, int> cases[] = {{500, 2}, {170, 1}, {0, 1}, {360, 2}, {1280, 7}};
    for (const auto& [width, columns] : cases) {
        SCOPED_TRACE(width);
        EXPECT_EQ(TableTileGrid::columnsFor(width), columns);
    }
}

TEST_F(OdrSelectTablePageTest, MovingOffersOtherTablesAndAnOccupiedOneStillAsksAMove) {
    OdrSelectTableArgs args;
    args.excludedTableId = 1;
    args.excludedOrderId = QStringLiteral("own");
    OdrSelectTablePage& p = open(args);
    EXPECT_EQ(names(p.shownTables()), (QStringList{"B2", "B3", "B4"}));
    // Completed, cancelled and merged orders do not make a table occupied.
    EXPECT_EQ(p.ordersOf(3).size(), 1u);
    EXPECT_TRUE(p.ordersOf(4).empty());
    syncWait(p.onTapTable(pickerTable(2, QStringLiteral("B2"))));
    EXPECT_EQ(asked, QStringList{QStringLiteral("Chuyển bàn | Chuyển đơn qua bàn B2 | Chuyển & In")});
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0], std::make_pair(QStringLiteral("B2"), true));
    p.show();
    widget_test::screenshot(p.window(), "odr_select_table_page_tablet");
}

TEST_F(OdrSelectTablePageTest, MergingShowsOnlyTablesWithOtherOpenOrders) {
    OdrSelectTableArgs args;
    args.isMerge = true;
    args.excludedOrderId = QStringLiteral("own");
    args.onSelectOrder = [this](const Order& o, bool print) { orders.push_back({o.localId, print}); };
    OdrSelectTablePage& p = open(args);
    // B1 holds only the order itself, B4 only closed orders.
    EXPECT_EQ(names(p.shownTables()), (QStringList{"B2", "B3"}));

    choice = false;
    syncWait(p.onTapTable(pickerTable(3, QStringLiteral("B3"))));
    EXPECT_TRUE(listed.isEmpty());  // one order goes straight to the question
    EXPECT_EQ(asked.last(), QStringLiteral("Gộp bàn | Gộp đơn vào đơn HD-c của bàn B3 | Gộp & In"));
    syncWait(p.onTapTable(pickerTable(2, QStringLiteral("B2"))));
    EXPECT_EQ(listed, (QStringList{"HD-a", "HD-b"}));
    EXPECT_EQ(listTitle, QStringLiteral("B2"));
    EXPECT_EQ(orders, (std::vector<std::pair<QString, bool>>{{"c", false}, {"b", false}}));

    choice = std::nullopt;  // dismissed: nothing reported
    syncWait(p.onTapTable(pickerTable(3, QStringLiteral("B3"))));
    EXPECT_EQ(orders.size(), 2u);
}

TEST_F(OdrSelectTablePageTest, PlainSelectionReportsAnyTableAtOnceWithoutPrint) {
    OdrSelectTableArgs args;
    args.selectOnly = true;
    OdrSelectTablePage& p = open(args);
    EXPECT_TRUE(p.ordersOf(2).empty());  // no orders are read
    syncWait(p.onTapTable(pickerTable(2, QStringLiteral("B2"))));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(tables, (std::vector<std::pair<QString, bool>>{{"B2", false}}));
    p.selectArea(1);
    EXPECT_TRUE(p.tables().isEmpty());
}

TEST(ScanQrTableSearchTest, OnlyAUriWithANumericTableIdNamesATable) {
    struct Case {
        const char* code;
        std::optional<std::int64_t> id;
    };
    const Case cases[] = {
        {"https://order.example/t?tableId=15", 15},
        {"https://order.example/t?shop=2&tableId=15.9", 15},
        {"zentil://table?tableId=7", 7},
        {"https://order.example/t?tableId=abc", std::nullopt},
        {"https://order.example/t?table=15", std::nullopt},
        {"Bàn 15", std::nullopt},
        {"https://order.example/t?tableId=1e30", std::nullopt},
        {"https://order.example/t?tableId=nan", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ScanQrTableSearch::tableIdFromCode(QString::fromUtf8(c.code)), c.id);
    }
    const QString huge = QStringLiteral("https://x.example/?tableId=1&pad=") +
                         QString(ScanQrTableSearch::kMaxCodeLength, QLatin1Char('a'));
    EXPECT_EQ(ScanQrTableSearch::tableIdFromCode(huge), std::nullopt);
}

namespace {

class ScanQrTablePageTest : public ::testing::Test {
protected:
    ScanQrTablePage& open(bool tablet) {
        ScanQrTableEnvironment env;
        env.ui = ui.make();
        env.ui.tablet = tablet;
        env.loadTables = [] {
            return QList<Table>{pickerTable(1, QStringLiteral("Bàn 1")),
                                pickerTable(10, QStringLiteral("Bàn 10"), 2, QStringLiteral("Sân vườn")),
                                pickerTable(12, QStringLiteral("bàn 12")), pickerTable(15, QStringLiteral("VIP 5")),
                                pickerTable(20, QStringLiteral("Bàn 2"))};
        };
        env.finish = [this](QWidget*, std::optional<Table> table) {
            finished.push_back(table ? table->tableId : std::nullopt);
        };
        page = std::make_unique<ScanQrTablePage>(env);
        page->resize(900, 500);
        return *page;
    }

    side_page_fixture::RecordingUi ui;
    std::vector<std::optional<std::int64_t>> finished;
    std::unique_ptr<ScanQrTablePage> page;
};

}  // namespace

TEST_F(ScanQrTablePageTest, SearchIgnoresAccentsAndCaseAndGroupsByArea) {
    ScanQrTablePage& p = open(true);
    EXPECT_EQ(p.prompt()->text(), QStringLiteral("Vui lòng nhập mã bàn hoặc quét mã QR bàn."));
    p.onSearch(QStringLiteral("ban 1"));
    ASSERT_EQ(p.foundTables().size(), 3);
    ASSERT_EQ(p.tablesByArea().size(), 2u);
    EXPECT_EQ(p.tablesByArea()[0].first, QStringLiteral("Tầng 1"));
    EXPECT_EQ(p.tablesByArea()[0].second.size(), 2);
    EXPECT_EQ(p.tablesByArea()[1].first, QStringLiteral("Sân vườn"));
    p.show();
    widget_test::screenshot(&p, "scan_qr_table_page_tablet");
    p.onSearch(QStringLiteral("không có"));
    EXPECT_TRUE(p.foundTables().isEmpty());
    p.onSearch(QString());
    EXPECT_TRUE(p.foundTables().isEmpty());
}

TEST_F(ScanQrTablePageTest, AScanFindsAnyStoredTableEvenBeforeASearch) {
    ScanQrTablePage& p = open(false);
    p.onScan(QStringLiteral("https://x.example/?tableId=abc"));
    p.onScan(QStringLiteral("https://x.example/?tableId=99"));
    EXPECT_TRUE(finished.empty());
    p.onScan(QStringLiteral("https://x.example/?tableId=15"));
    EXPECT_EQ(finished, (std::vector<std::optional<std::int64_t>>{15}));
    p.onTapTable(pickerTable(1, QStringLiteral("Bàn 1")));  // one answer only
    EXPECT_EQ(finished.size(), 1u);
}
