#include "domain/area_use_case.h"
#include "domain/table_use_case.h"

#include "data/app_database.h"
#include "data/entities/table/area.h"
#include "data/entities/table/table.h"
#include "data/request_payload_extensions.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "data/table/area_repository.h"
#include "data/table/server_list.h"
#include "data/table/table_repository.h"
#include "local_cloud/local_cloud.h"
#include "network/error_handler.h"
#include "network/network_environment.h"
#include "network/rest_api_client.h"
#include "config_cloud_fixture.h"
#include "sync_wait.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Both use cases over a real store, the real client and local_cloud with the demo shop as the
// current shop; counts the change signals.
class AreaTableUseCaseTest : public ConfigCloudFixture {
protected:
    void SetUp() override {
        ConfigCloudFixture::SetUp();
        areas_ = std::make_unique<AreaUseCase>(
            std::make_shared<AreaRepositoryImpl>(std::make_shared<AreaRemoteImpl>(clientSource()),
                                                 std::make_shared<AreaLocalImpl>(database_)),
            [this] { ++areaSignals_; });
        tables_ = std::make_unique<TableUseCase>(
            std::make_shared<TableRepositoryImpl>(std::make_shared<TableRemoteImpl>(clientSource()),
                                                  std::make_shared<TableLocalImpl>(database_)),
            [this] { ++tableSignals_; });
    }

    std::int64_t areaRows() { return store_->box<Area>().count(); }
    std::int64_t tableRows() { return store_->box<Table>().count(); }

    std::unique_ptr<AreaUseCase> areas_;
    std::unique_ptr<TableUseCase> tables_;
    int areaSignals_ = 0;
    int tableSignals_ = 0;
};

TEST_F(AreaTableUseCaseTest, SyncsFillTheBoxesWithTheDemoShopsFiveAreasAndHundredTables) {
    syncWait(areas_->syncAreas());
    syncWait(tables_->syncTables());
    ASSERT_EQ(cloud_.requests().size(), 2u);
    EXPECT_EQ(cloud_.requests()[0].path, QStringLiteral("/api/getListArea"));
    EXPECT_EQ(cloud_.requests()[0].json().dump(), generalBody());
    EXPECT_EQ(cloud_.requests()[1].path, QStringLiteral("/api/getListTable"));
    EXPECT_EQ(cloud_.requests()[1].json().dump(), generalBody());

    const QList<Area> areas = areas_->loadAreas();
    ASSERT_EQ(areas.size(), 5);
    EXPECT_EQ(areas[0].name, QStringLiteral("Tầng 1"));
    EXPECT_EQ(areas[0].areaElements().size(), 4);
    EXPECT_EQ(tableRows(), 100);
    // Natural order: "Bàn 2" before "Bàn 10", within an area too.
    const QList<Table> all = tables_->loadTables();
    EXPECT_EQ(all[1].name, QStringLiteral("Bàn 2"));
    EXPECT_EQ(all[9].name, QStringLiteral("Bàn 10"));
    const QList<Table> second = tables_->loadTables(areas[1].areaId);
    ASSERT_EQ(second.size(), 20);
    EXPECT_EQ(second.front().name, QStringLiteral("Bàn 21"));
    EXPECT_EQ(tables_->loadById(1050)->name, QStringLiteral("Bàn 50"));
    EXPECT_FALSE(tables_->loadById(99).has_value());
    EXPECT_EQ(areaSignals_ + tableSignals_, 0);
}

TEST_F(AreaTableUseCaseTest, SyncOutcomesPerAnswer) {
    struct Case {
        const char* name;
        std::optional<Json> data;  // none: an HTTP failure
        bool throws;
        std::int64_t areas;
        std::int64_t tables;
    };
    const Case cases[] = {
        {"empty list empties", Json::array(), false, 0, 0},
        {"no list keeps", Json::parse(R"({"id":1})"), true, 5, 100},
        {"null data keeps", Json(), true, 5, 100},
        {"server failure keeps", std::nullopt, true, 5, 100},
        {"one bad item skipped", Json::parse(R"([{"id":1,"name":"A"},5,"bad",{"id":2}])"), false,
         2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        syncWait(areas_->syncAreas());
        syncWait(tables_->syncTables());
        ASSERT_EQ(areaRows(), 5);
        ASSERT_EQ(tableRows(), 100);
        local_cloud::CloudFault fault;
        if (c.data) {
            fault.data = *c.data;
        } else {
            fault.status = 500;
        }
        cloud_.failNext(QStringLiteral("/api/getListArea"), fault);
        cloud_.failNext(QStringLiteral("/api/getListTable"), fault);
        if (c.throws) {
            EXPECT_ANY_THROW(syncWait(areas_->syncAreas()));
            EXPECT_ANY_THROW(syncWait(tables_->syncTables()));
        } else {
            syncWait(areas_->syncAreas());
            syncWait(tables_->syncTables());
        }
        EXPECT_EQ(areaRows(), c.areas);
        EXPECT_EQ(tableRows(), c.tables);
    }
}

TEST_F(AreaTableUseCaseTest, AreaEditsSendTheirBodiesSignalAndMirrorIntoTheBox) {
    syncWait(areas_->syncAreas());
    SaveAreaParam create;
    create.name = QStringLiteral("Sân thượng");
    const Area created = syncWait(areas_->createArea(create));
    EXPECT_EQ(cloud_.requests().back().json().dump(), generalBody(R"(,"id":0,"name":"Sân thượng")"));
    EXPECT_EQ(created.areaId, 506);
    EXPECT_EQ(areaRows(), 6);

    SaveAreaParam rename;
    rename.id = 506;
    rename.name = QStringLiteral("Rooftop");
    syncWait(areas_->updateArea(rename));
    EXPECT_EQ(areaRows(), 6);  // replaced, not added
    EXPECT_EQ(areas_->loadAreas().back().name, QStringLiteral("Rooftop"));

    syncWait(areas_->deleteArea(DeleteAreaParam(506, shopId_ + 1)));
    EXPECT_EQ(cloud_.requests().back().json().dump(),
              R"({"shop_id":)" + std::to_string(shopId_ + 1) + R"(,"locale":"vi","id":506})");
    EXPECT_EQ(areaRows(), 5);
    syncWait(areas_->deleteArea(DeleteAreaParam(999)));  // not stored: server and signal only
    EXPECT_EQ(areaRows(), 5);
    EXPECT_EQ(areaSignals_, 4);

    // A failed call changes nothing and signals nothing; so does an answer without an object.
    local_cloud::CloudFault failure;
    failure.status = 500;
    cloud_.failNext(QStringLiteral("/api/newArea"), failure);
    EXPECT_THROW(syncWait(areas_->createArea(create)), ErrorHandler);
    local_cloud::CloudFault noObject;
    noObject.data = Json::array();
    cloud_.failNext(QStringLiteral("/api/updateArea"), noObject);
    rename.id = 501;  // one the server still has, so only the scripted answer is at fault
    EXPECT_THROW(syncWait(areas_->updateArea(rename)), ServerListFormatError);
    EXPECT_EQ(areaRows(), 5);
    EXPECT_EQ(areaSignals_, 4);
}

TEST_F(AreaTableUseCaseTest, TableEditsBatchesAndLocksSendTheirBodies) {
    syncWait(tables_->syncTables());
    SaveTableParam create(503);
    create.name = QStringLiteral("Bàn 101");
    const Table created = syncWait(tables_->createTable(create));
    EXPECT_EQ(cloud_.requests().back().json().dump(),
              generalBody(R"(,"id":0,"area_id":503,"name":"Bàn 101")"));
    EXPECT_EQ(created.tableId, 1101);

    SaveTableParam move(504);
    move.id = 1101;
    move.name = QStringLiteral("Bàn 101");
    syncWait(tables_->updateTable(move));
    EXPECT_EQ(tableRows(), 101);
    EXPECT_EQ(tables_->loadById(1101)->areaId, 504);

    CreateBatchTablesParam batch;
    batch.areaId = 505;
    batch.namePrefix = QStringLiteral("T");
    batch.startNumber = 1;
    batch.endNumber = 3;
    const QList<Table> made = syncWait(tables_->createBatchTables(batch));
    ASSERT_EQ(made.size(), 3);
    EXPECT_EQ(made[2].name, QStringLiteral("T3"));
    EXPECT_EQ(tableRows(), 104);

    syncWait(tables_->deleteTable(DeleteTableParam(1101)));
    EXPECT_EQ(tableRows(), 103);
    EXPECT_EQ(tableSignals_, 4);

    syncWait(tables_->lockTableForOnlineOrder(1001));
    EXPECT_EQ(cloud_.requests().back().path, QStringLiteral("/api/tables/lock-for-online-order"));
    EXPECT_EQ(cloud_.requests().back().json().dump(),
              R"({"table_id":1001,"shop_id":)" + std::to_string(shopId_) + "}");
    syncWait(tables_->unlockTableForOnlineOrder(1001));
    EXPECT_EQ(cloud_.requests().back().path, QStringLiteral("/api/tables/unlock-for-online-order"));
    EXPECT_EQ(tableSignals_, 4);
    EXPECT_EQ(tableRows(), 103);
}

TEST(TableNaturalOrderTest, DigitRunsCompareByValue) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"Bàn 2", "Bàn 10", -1}, {"A1", "A1b", -1}, {"A01", "A1", 0},   {"", "A", -1},
        {"a", "B", 1},           {"1x", "x", -1},   {"99999999999999999999", "1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(TableUseCase::naturalCompare(QString::fromUtf8(c.a), QString::fromUtf8(c.b)),
                  c.expected);
    }
}

}  // namespace
