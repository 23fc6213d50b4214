#include "data/entities/shift/shift_info_dto.h"
#include "data/entities/shift/shift_info_order_dto.h"
#include "data/entities/shift/shift_order_product_dto.h"
#include "data/entities/shift/shift_working_hours.h"
#include "data/entities/shop/shift_inventory_dto.h"
#include "data/shift/shift_params.h"
#include "data/store/box.h"
#include "data/store/store.h"
#include "data/store/store_model.h"
#include "network/models/shift_info_response.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ShiftReportData, ExtrasReadTheirDefaultsListsAndKeepTheShiftsOwnSettingsInACopy) {
    const ShiftInfoOrderDto empty = ShiftInfoOrderDto::fromJson(Json::object());
    EXPECT_EQ(empty.noteCashbox, QString());
    EXPECT_EQ(empty.inventoryMethod, 1);
    EXPECT_EQ(empty.shiftShowInventoryFlag, 0);
    EXPECT_EQ(empty.shiftCompareProductFlag, 0);
    EXPECT_TRUE(empty.byUnit.isEmpty() && empty.fundsSetup.isEmpty());

    const ShiftInfoOrderDto text = ShiftInfoOrderDto::fromJson(
        Json::parse(R"({"by_unit":"[{\"unit_name\":\"Ly\",\"sum_num\":\"4\"}]","by_product":5,)"
                    R"("inventory_method":0,"note_cash_box":"N"})"));
    ASSERT_EQ(text.byUnit.size(), 1);
    EXPECT_EQ(text.byUnit[0].sumNum, 4.0);
    EXPECT_TRUE(text.byProduct.isEmpty());

    // The detail of a past shift lays the fetched breakdowns over it; the settings it closed
    // under stay unless a caller names new ones.
    ShiftInfoOrderDto::Changes changes;
    changes.byProduct = QList<ShiftOrderProductDto>{ShiftOrderProductDto{}};
    const ShiftInfoOrderDto copy = text.copyWith(changes);
    EXPECT_EQ(copy.noteCashbox, QStringLiteral("N"));
    EXPECT_EQ(copy.inventoryMethod, 0);
    EXPECT_EQ(copy.byProduct.size(), 1);
    EXPECT_EQ(copy.byUnit, text.byUnit);
    changes.inventoryMethod = 1;
    EXPECT_EQ(text.copyWith(changes).inventoryMethod, 1);
}

TEST(ShiftReportData, SummaryAndStockLinesFromTheirAnswers) {
    const ShiftInfoDto bare = ShiftInfoDto::fromResponse(ShiftInfoResponse::fromJson(
        Json::parse(R"({"sale_order_num":12,"sale_order_grand_total":450000})")));
    EXPECT_EQ(bare.saleOrderNum, 12);
    EXPECT_EQ(bare.saleOrderGrandTotal, 450000.0);
    EXPECT_EQ(bare.shiftLocalId, 0);
    EXPECT_EQ(bare.note, QString());
    EXPECT_EQ(bare.otherIncome, 0.0);
    const ShiftInfoDto fake = ShiftInfoDto::fake();
    EXPECT_EQ(fake.saleReturnNum, 10);
    EXPECT_EQ(fake.listAssetInfo.size(), 3);

    const ShiftInventoryDto moved =
        ShiftInventoryDto::fromResponse(ShiftInventoryResponse::fromJson(
            Json::parse(R"({"product_id":5,"quantity":3,"sales":5,"unit_id":2})")));
    EXPECT_EQ(moved.sales, 3.0);
    EXPECT_EQ(moved.inventoryUnitId, 2);
    const ShiftInventoryDto stock = ShiftInventoryDto::fromInventoryByProducts(
        Json::parse(R"({"product_id":7,"total_balance":"12.5","product_name":"Sữa","sales":9})"));
    ShiftInventoryDto expected;
    expected.productId = 7;
    expected.prestock = 12.5;
    expected.productName = QStringLiteral("Sữa");
    EXPECT_EQ(stock, expected);

    ShiftInventoryDto line;
    line.productId = 5;
    line.productName = QStringLiteral("Trà");
    EXPECT_EQ(ShiftInventoryDto::encode({line}),
              QStringLiteral(R"([{"id":5,"prestock":null,"endstock":null,"name":"Trà",)"
                             R"("actual_stock":null,"unit_name":null,"inventoryUnitId":null,)"
                             R"("sales":null}])"));
    EXPECT_EQ(ShiftInventoryDto::fromShopOption(line.toShopOptionJson()), line);
    EXPECT_EQ(ShiftInventoryDto::fromJson(line.toJson()), line);
    EXPECT_EQ(ShiftInventoryDto::encode({}), QStringLiteral("[]"));

    ShiftOrderProductDto breakdown;
    breakdown.unitId = 1;
    breakdown.productId = 2;
    const std::string written = breakdown.toJson().dump();
    EXPECT_LT(written.find("\"unit_id\""), written.find("\"product_id\""));
    EXPECT_EQ(ShiftOrderProductDto::fromJson(breakdown.toJson()), breakdown);
}

TEST(ShiftWorkingHoursData, DaysOfTheWeekInEveryFormTheServerSends) {
    struct Case {
        const char* name;
        const char* json;
        QList<qint64> days;
    };
    const Case cases[] = {
        {"list", R"({"date_of_week":[1,2,3]})", {1, 2, 3}},
        {"JSON text of a list", R"({"date_of_week":"[0,6]"})", {0, 6}},
        {"comma text", R"({"date_of_week":"1,3,5"})", {1, 3, 5}},
        {"one number", R"({"date_of_week":4})", {4}},
        {"missing", R"({})", {}},
        {"unreadable", R"({"date_of_week":{"a":1}})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShiftWorkingHours::fromJson(Json::parse(c.json)).dateOfWeek, c.days);
    }
    const ShiftWorkingHours row = ShiftWorkingHours::fromJson(
        Json::parse(R"({"id":"71","type":"3","created_staff_id":2.9,"shift_name":"null"})"));
    EXPECT_EQ(row.shiftId, 71);
    EXPECT_EQ(row.type, 3);
    EXPECT_EQ(row.createdStaffId, 2);
    EXPECT_FALSE(row.shiftName.has_value());
    EXPECT_FALSE(row.id.has_value());
}

TEST(ShiftWorkingHoursData, RowsComeBackFromTheStoreAndTheServerIdReplaces) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto store = store::Store::open(dir.path() + "/db", store::getStoreModel());
    auto& box = store->box<ShiftWorkingHours>();
    ShiftWorkingHours none = ShiftWorkingHours::fromJson(Json::parse(R"({"id":1})"));
    ShiftWorkingHours full = ShiftWorkingHours::fromJson(
        Json::parse(R"({"id":2,"shop_id":1001,"shift_name":"Ca sáng","start_time":"06:00:00",)"
                    R"("end_time":"14:00:00","type":1,"description":"d","date_of_week":[1,2],)"
                    R"("created_staff_id":9})"));
    std::vector<ShiftWorkingHours> rows{none, full};
    box.putMany(rows);
    const std::vector<ShiftWorkingHours> back = box.getAll();
    ASSERT_EQ(back.size(), 2u);
    none.id = back[0].id;
    full.id = back[1].id;
    EXPECT_EQ(back[0], none);
    EXPECT_TRUE(back[0].dateOfWeek.isEmpty());
    EXPECT_EQ(back[1], full);
    ShiftWorkingHours later = ShiftWorkingHours::fromJson(Json::parse(R"({"id":2,"type":5})"));
    box.put(later);
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.get(later.id.value_or(0))->type, 5);
}

TEST(ShiftParams, AnActivityLogSendsOnlyTheKeysThatHoldAValue) {
    ActivityLogParam log(ActivityLogName::transactionCategory, ActivityAction::openCashDrawer, 2002,
                         1001);
    log.description = QStringLiteral("Mở két tiền");
    EXPECT_EQ(log.toMap().dump(),
              R"({"log_name":"transaction_category","action":"open_cash_drawer",)"
              R"("description":"Mở két tiền","causer_id":2002,"shop_id":1001})");
}

}  // namespace
