#include "data/entities/table/area.h"
#include "data/entities/table/table.h"
#include "data/table/area_repository.h"
#include "data/table/server_list.h"
#include "data/table/table_repository.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

Json areaTableParse(const char* text) {
    return Json::parse(text);
}

TEST(AreaJsonTest, TheJsonFormKeepsTheServerKeyOrderAndWritesAbsentFieldsAsNull) {
    Area area = Area::fromJson(areaTableParse(
        R"({"id":"12","name":"Tầng 1","shop_id":1001,"width":"350.5","height":600,
            "elements":"[]","created_at":"2026-01-05 08:00:00"})"));
    area.id = 77;  // the store id never reaches JSON
    EXPECT_EQ(area.toJson().dump(),
              R"({"id":12,"name":"Tầng 1","shop_id":1001,"created_at":"2026-01-05 08:00:00",)"
              R"("updated_at":null,"staft_right":null,"product_default":null,"width":350.5,)"
              R"("height":600.0,"elements":"[]"})");
    EXPECT_EQ(Area::fromJson(area.toJson()).toJson(), area.toJson());
}

TEST(AreaJsonTest, FieldsThatDoNotParseAreAbsent) {
    struct Case {
        const char* name;
        const char* json;
        std::optional<std::int64_t> areaId;
        std::optional<QString> name_;
        std::optional<double> width;
    };
    const Case cases[] = {
        {"digits as text", R"({"id":"12","width":"350.5"})", 12, std::nullopt, 350.5},
        {"width that is no number", R"({"id":3,"width":"wide"})", 3, std::nullopt, std::nullopt},
        {"null name", R"({"name":null})", std::nullopt, std::nullopt, std::nullopt},
        {"the text null", R"({"name":"null"})", std::nullopt, std::nullopt, std::nullopt},
        {"plain name", R"({"name":"Sân vườn"})", std::nullopt, QStringLiteral("Sân vườn"),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Area area = Area::fromJson(areaTableParse(c.json));
        EXPECT_EQ(area.areaId, c.areaId);
        EXPECT_EQ(area.name, c.name_);
        EXPECT_EQ(area.width, c.width);
        EXPECT_FALSE(area.id.has_value());
    }
    EXPECT_EQ(Area::fake().name, QStringLiteral("Area name"));
}

TEST(TableJsonTest, TheJsonFormHasItsNineteenKeysInOrderAndNeverTheStoreId) {
    Table table;
    table.id = 5;
    table.tableId = 1001;
    table.areaId = 501;
    table.locationX = 40;
    EXPECT_EQ(table.toJson().dump(),
              R"({"id":1001,"name":null,"area_id":501,"shop_id":null,"available":null,)"
              R"("created_at":null,"updated_at":null,"area_name":null,"product_default":null,)"
              R"("staft_right":null,"shape_type":null,"location_x":40.0,"location_y":null,)"
              R"("width":null,"height":null,"qrcode_url":null,"seats":null,"seats_data":null,)"
              R"("rotation":null})");
    Table back = Table::fromJson(table.toJson());
    back.id = 5;
    EXPECT_EQ(back, table);
}

TEST(TableJsonTest, CamelCaseKeysAreReadWhenTheSnakeCaseKeyIsMissingOrNull) {
    struct Case {
        const char* name;
        const char* json;
        std::optional<std::int64_t> tableId;
        std::optional<std::int64_t> areaId;
        std::optional<double> locationX;
    };
    const Case cases[] = {
        {"snake null, camel set", R"({"area_id":null,"areaId":5})", std::nullopt, 5, std::nullopt},
        {"snake wins", R"({"area_id":7,"areaId":5})", std::nullopt, 7, std::nullopt},
        {"camel only", R"({"id":"12","locationX":12.5})", 12, std::nullopt, 12.5},
        {"unreadable snake is not replaced", R"({"area_id":"x","areaId":5,"location_x":"left"})",
         std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Table table = Table::fromJson(areaTableParse(c.json));
        EXPECT_EQ(table.tableId, c.tableId);
        EXPECT_EQ(table.areaId, c.areaId);
        EXPECT_EQ(table.locationX, c.locationX);
    }
    EXPECT_EQ(Table::fake().name, QStringLiteral("Table name"));
}

TEST(AreaElementsTest, TheLayoutReadsWallsAndDoorsWithTheirDefaultsAndSkipsBadElements) {
    Area area;
    area.elements = QString::fromUtf8(
        R"([{"type":"wall"},
            "{\"type\":\"door\",\"x\":\"10\",\"properties\":{\"flipX\":\"1\",\"flipY\":0}}",
            5, "not json",
            {"type":"Door","properties":{}},
            {"type":"door","properties":"nope"}])");
    const QList<AreaElement> elements = area.areaElements();
    ASSERT_EQ(elements.size(), 4);
    EXPECT_TRUE(elements[0].isWall());
    EXPECT_EQ(elements[0].drawWidth(), 100);
    EXPECT_EQ(elements[0].drawHeight(), 5);
    EXPECT_FALSE(elements[0].x.has_value());
    EXPECT_TRUE(elements[1].isDoor());
    EXPECT_EQ(elements[1].drawX(), 10);
    EXPECT_EQ(elements[1].drawWidth(), 80);
    EXPECT_EQ(elements[1].drawHeight(), 10);
    EXPECT_EQ(elements[1].properties, (ElementProperties{true, false, std::nullopt}));
    EXPECT_FALSE(elements[2].isDoor());  // letter case differs: decoded, never drawn
    EXPECT_FALSE(elements[2].properties.has_value());
    EXPECT_FALSE(elements[3].properties.has_value());

    for (const char* layout : {"", "not json", R"({"type":"wall"})", "null", "[]"}) {
        SCOPED_TRACE(layout);
        Area other;
        other.elements = QString::fromUtf8(layout);
        EXPECT_TRUE(other.areaElements().isEmpty());
    }
    EXPECT_TRUE(Area{}.areaElements().isEmpty());
}

TEST(FloorPlanBoundsTest, HostileGeometryReadsAsBoundedDrawingValues) {
    const double huge = floor_plan::kMaxPlanSize;
    struct Case {
        const char* name;
        const char* value;  // JSON of the number
        double elementX;
        double elementWidth;
        double tableX;
        double tableWidth;
        double areaWidth;
        double areaHeight;
    };
    const Case cases[] = {
        {"NaN text", R"("NaN")", 0, 100, 0, 80, 400, 500},
        {"Infinity text", R"("Infinity")", 0, 100, 0, 80, 400, 500},
        {"minus infinity", R"("-inf")", 0, 100, 0, 80, 400, 500},
        {"a billion", "1e9", huge, huge, huge, huge, huge, huge},
        {"minus a billion", "-1e9", -huge, 0, -huge, 80, 400, 500},
        {"zero", "0", 0, 0, 0, 80, 400, 500},
        {"1e308", "1e308", huge, huge, huge, huge, huge, huge},
        {"ordinary", "350.5", 350.5, 350.5, 350.5, 350.5, 350.5, 350.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string v = c.value;
        Area area = Area::fromJson(areaTableParse(
            ("{\"width\":" + v + ",\"height\":" + v + "}").c_str()));
        area.elements = QString::fromStdString(
            "[{\"type\":\"wall\",\"x\":" + v + ",\"width\":" + v + ",\"rotation\":" + v + "}]");
        const Table table = Table::fromJson(areaTableParse(
            ("{\"location_x\":" + v + ",\"width\":" + v + ",\"height\":" + v + "}").c_str()));
        const QList<AreaElement> elements = area.areaElements();
        ASSERT_EQ(elements.size(), 1);
        EXPECT_EQ(elements[0].drawX(), c.elementX);
        EXPECT_EQ(elements[0].drawWidth(), c.elementWidth);
        EXPECT_TRUE(std::isfinite(elements[0].drawRotation()));
        EXPECT_GE(elements[0].drawRotation(), 0);
        EXPECT_LT(elements[0].drawRotation(), 360);
        EXPECT_EQ(table.planX(), c.tableX);
        EXPECT_EQ(table.planWidth(), c.tableWidth);
        EXPECT_EQ(table.planHeight(), c.tableWidth);
        EXPECT_EQ(area.planWidth(), c.areaWidth);
        EXPECT_EQ(area.planHeight(), c.areaHeight);
    }
}

TEST(FloorPlanBoundsTest, SeatCountsRotationsAndSeatListsAreBounded) {
    Table table = Table::fromJson(areaTableParse(R"({"seats":1000000000,"rotation":-450})"));
    EXPECT_EQ(table.planSeats(), floor_plan::kMaxSeats);
    EXPECT_EQ(table.planRotation(), 270);
    table.seats = -3;
    EXPECT_EQ(table.planSeats(), 0);

    Json seats = Json::object();
    seats["seat_positions"] = Json::array();
    for (int i = 0; i < 5000; ++i) seats["seat_positions"].push_back({{"x", 1e12}, {"y", "3"}});
    table.seatsData = QString::fromStdString(seats.dump());
    const std::optional<TableSeats> read = table.tableSeats();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->seatPositions.size(), floor_plan::kMaxSeats);
    EXPECT_EQ(read->seatPositions[0].x, std::int64_t(floor_plan::kMaxPlanSize));
    EXPECT_EQ(read->seatPositions[0].y, 3);

    for (const char* none : {"", "{}", "[]", "not json", R"({"seat_positions":[]})",
                             R"({"seat_positions":"x"})"}) {
        SCOPED_TRACE(none);
        table.seatsData = QString::fromUtf8(none);
        EXPECT_FALSE(table.tableSeats().has_value());
    }
}

TEST(ServerListTest, AnItemThatIsNoObjectIsSkippedAndDataThatIsNoListGivesNone) {
    const std::optional<QList<Table>> tables = serverList<Table>(
        areaTableParse(R"([{"id":1}, 5, "oops", "{\"id\":2}", null, {"id":3}])"), "table",
        &Table::fromJson);
    ASSERT_TRUE(tables.has_value());
    ASSERT_EQ(tables->size(), 3);
    EXPECT_EQ(tables->at(1).tableId, 2);
    EXPECT_TRUE(serverList<Table>(areaTableParse("[]"), "table", &Table::fromJson)->isEmpty());
    for (const char* data : {"null", R"({"id":1})", R"("not json")", "7"}) {
        SCOPED_TRACE(data);
        EXPECT_FALSE(serverList<Table>(areaTableParse(data), "table", &Table::fromJson));
    }
}

TEST(AreaTableParamTest, RequestMapsHoldTheirKeysInOrderWithTheShopLast) {
    SaveAreaParam newArea;
    struct Case {
        const char* name;
        Json map;
        const char* expected;
    };
    SaveAreaParam rename(1001);
    rename.id = 12;
    rename.name = QStringLiteral("Tầng 2");
    GetAreasParam branch(1002);
    branch.targetShopId = 7;
    SaveTableParam move(501, 1001);
    move.id = 1003;
    move.name = QStringLiteral("Bàn 3");
    CreateBatchTablesParam batch(1001);
    batch.areaId = 502;
    batch.namePrefix = QStringLiteral("T");
    batch.startNumber = 1;
    batch.endNumber = 2;
    CreateBatchTablesParam none;
    none.startNumber = 5;
    none.endNumber = 4;
    const Case cases[] = {
        {"new area", newArea.toMap(), R"({"id":0,"name":null})"},
        {"rename", rename.toMap(), R"({"id":12,"name":"Tầng 2","shop_id":1001})"},
        {"areas of a branch", branch.toMap(), R"({"target_shop_id":7,"shop_id":1002})"},
        {"delete area", DeleteAreaParam(12).toMap(), R"({"id":12})"},
        {"new table", SaveTableParam(501).toMap(), R"({"id":0,"area_id":501,"name":null})"},
        {"move table", move.toMap(), R"({"id":1003,"area_id":501,"name":"Bàn 3","shop_id":1001})"},
        {"batch", batch.toMap(),
         R"({"tables":[{"id":0,"area_id":502,"available":1,"name":"T1"},)"
         R"({"id":0,"area_id":502,"available":1,"name":"T2"}],"shop_id":1001})"},
        {"empty batch", none.toMap(), R"({"tables":[]})"},
        {"delete table", DeleteTableParam(1003, 1002).toMap(), R"({"id":1003,"shop_id":1002})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.map.dump(), c.expected);
    }
}

}  // namespace
