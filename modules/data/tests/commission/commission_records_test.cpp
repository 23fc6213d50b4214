#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "data/app_database.h"
#include "data/commission/commission_repository.h"
#include "data/entities/commission/commission_detail.h"
#include "data/store/box.h"
#include "data/store/store_model.h"

namespace {

// A retail price list with two quantity tiers of one product unit, a duplicated tier, a line
// without a unit and two sale channels.
Json commissionRecordsRule(std::int64_t masterId, std::int64_t type) {
    return Json::parse(R"({
        "commisision_master_id": )" + std::to_string(masterId) + R"(,
        "customer_supplier_group_id": 4, "name": "Giá sỉ", "shop_id": "77", "note": null,
        "start_date": "2026-01-01", "end_date": "2026-12-31", "type": )" + std::to_string(type) + R"(,
        "apply_order_status": 2, "default_sale_commission_retail_flg": 0, "after_discount_flg": 1,
        "after_partner_commission_flg": 0, "default_commission_retail_flg": 1,
        "default_table_ids": "[3,4]", "force_product_through_commission_flg": "1",
        "apply_to_all_products_flg": 0, "increase_discount_flg": 1,
        "list_product": [
            {"product_id": 5, "product_name": "Cà phê", "product_category_id": 9,
             "product_category_name": "Đồ uống", "unit_id": 1, "unit_name": "Ly",
             "product_price": 25000.0, "product_amount": 0, "commission_percent": 10.0,
             "commission_price": 0.0, "commission_master_id": 99, "last_price": 24000.5, "shop_id": 77},
            {"product_id": 5, "unit_id": 1, "product_amount": 10, "commission_percent": 15.0},
            {"product_id": 5, "unit_id": 1, "product_amount": 10, "commission_percent": 20.0},
            {"product_id": 5, "product_amount": 0, "commission_price": 500.0},
            "not an object"
        ],
        "external_app_identifies": [{"id": 30, "name": "12"}, {"id": 31, "name": "Grab"}],
        "apply_customer_supplier_group_ids": "[4]"
    })");
}

TEST(CommissionRecordsTest, JsonKeepsEveryQuantityTierAndTiesGoToTheFirstLine) {
    const CommissionDetail rule = CommissionDetail::fromJson(commissionRecordsRule(12, 3));
    ASSERT_EQ(rule.listProduct.size(), 3u);
    EXPECT_EQ(rule.listProduct[0].productAmount, 0);
    EXPECT_EQ(rule.listProduct[1].productAmount, 10);
    EXPECT_EQ(rule.listProduct[1].commissionPercent, 15.0) << "the first of two equal tiers wins";
    EXPECT_EQ(rule.listProduct[2].compositeId, QStringLiteral("5-null-12-0"));
    // The rule's own master id keys the lines, not the one a line carries.
    EXPECT_EQ(rule.listProduct[0].compositeId, QStringLiteral("5-1-12-0"));
    EXPECT_EQ(rule.listProduct[0].commissionMasterId, 99);
    ASSERT_EQ(rule.commissionSaleChannels.size(), 2u);
    EXPECT_EQ(rule.commissionSaleChannels[0].name, 12);
    EXPECT_EQ(rule.commissionSaleChannels[1].name, std::nullopt);
    EXPECT_EQ(rule.commissionSaleChannels[1].commissionMasterId, 12);
    EXPECT_EQ(rule.commissionSaleChannels[1].compositeId, QStringLiteral("31-12"));
    EXPECT_TRUE(rule.isBoundToSaleChannel(30));
    EXPECT_FALSE(rule.isBoundToSaleChannel(32));
}

TEST(CommissionRecordsTest, MissingOrUnreadableValuesFallBackWithoutFailing) {
    struct Case {
        const char* name;
        const char* json;
        std::int64_t masterId;
        std::size_t lines;
        std::size_t channels;
    };
    const Case cases[] = {
        {"empty object", "{}", 0, 0, 0},
        {"master id as text, empty lists", R"({"commisision_master_id":"8","list_product":[],"external_app_identifies":[]})", 8, 0, 0},
        {"lists that are no lists", R"({"list_product":"oops","external_app_identifies":5})", 0, 0, 0},
        {"list as a JSON text", R"({"list_product":"[{\"product_id\":1,\"unit_id\":2}]"})", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommissionDetail rule = CommissionDetail::fromJson(Json::parse(c.json));
        EXPECT_EQ(rule.commisisionMasterId, c.masterId);
        EXPECT_EQ(rule.applyToAllProductsFlg, 0);
        EXPECT_EQ(rule.forceProductThroughCommissionFlg, 0);
        EXPECT_EQ(rule.increaseDiscountFlg, 0);
        EXPECT_EQ(rule.type, std::nullopt);
        EXPECT_EQ(rule.listProduct.size(), c.lines);
        EXPECT_EQ(rule.commissionSaleChannels.size(), c.channels);
    }
}

TEST(CommissionRecordsTest, JsonRoundTripKeepsTheRuleButNotCategoriesOrIds) {
    CommissionDetail rule = CommissionDetail::fromJson(commissionRecordsRule(12, 3));
    const Json written = rule.toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items()) keys.push_back(key);
    EXPECT_EQ(keys.front(), "commisision_master_id");
    EXPECT_EQ(keys[keys.size() - 3], "list_product");
    EXPECT_EQ(keys.back(), "apply_customer_supplier_group_ids");
    EXPECT_EQ(written["list_product"][0].dump(),
              R"({"product_id":5,"product_name":"Cà phê","unit_id":1,"unit_name":"Ly","product_price":25000.0,)"
              R"("product_amount":0.0,"commission_percent":10.0,"commission_price":0.0,"commission_master_id":99,)"
              R"("last_price":24000.5,"shop_id":77})");
    EXPECT_EQ(written["external_app_identifies"].dump(), R"([{"id":30,"name":12},{"id":31,"name":null}])");

    const CommissionDetail back = CommissionDetail::fromJson(written);
    EXPECT_EQ(back, rule);
    ASSERT_EQ(back.listProduct.size(), rule.listProduct.size());
    EXPECT_EQ(back.listProduct[0].productCategoryId, std::nullopt);
    CommissionProduct withoutCategory = rule.listProduct[0];
    withoutCategory.productCategoryId.reset();
    withoutCategory.productCategoryName.reset();
    EXPECT_EQ(back.listProduct[0], withoutCategory);
    EXPECT_EQ(back.commissionSaleChannels[0], rule.commissionSaleChannels[0]);
}

class CommissionLocalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(dir_.path(), store::getStoreModel());
        local_ = std::make_unique<CommissionLocalImpl>(std::make_shared<AppDatabase>(store_));
    }
    std::vector<CommissionDetail> rules(std::initializer_list<std::pair<std::int64_t, std::int64_t>> ids) {
        std::vector<CommissionDetail> out;
        for (const auto& [masterId, type] : ids) {
            out.push_back(CommissionDetail::fromJson(commissionRecordsRule(masterId, type)));
        }
        return out;
    }

    QTemporaryDir dir_;
    std::shared_ptr<store::Store> store_;
    std::unique_ptr<CommissionLocalImpl> local_;
};

TEST_F(CommissionLocalTest, RulesComeBackInStoredOrderWithTheirLinesAndChannels) {
    local_->replaceCommissionDetails(rules({{12, 3}, {7, 0}, {40, 4}}));
    const std::vector<CommissionDetail> all = local_->loadCommissionDetails();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].commisisionMasterId, 12);
    EXPECT_EQ(all[1].commisisionMasterId, 7);
    const CommissionDetail expected = CommissionDetail::fromJson(commissionRecordsRule(12, 3));
    ASSERT_EQ(all[0].listProduct.size(), 3u);
    EXPECT_EQ(all[0].listProduct[1].productAmount, 10);
    EXPECT_EQ(all[0].listProduct[0].productCategoryName, expected.listProduct[0].productCategoryName);
    EXPECT_EQ(all[0].listProduct[0].lastPrice, 24000.5);
    ASSERT_EQ(all[2].commissionSaleChannels.size(), 2u);
    EXPECT_EQ(all[2].commissionSaleChannels[0].commissionMasterId, 40);

    const std::vector<CommissionDetail> staff = local_->getListCommissionDetailByType(0);
    ASSERT_EQ(staff.size(), 1u);
    EXPECT_EQ(staff[0].listProduct.size(), 3u);
    EXPECT_TRUE(local_->getListCommissionDetailByType(1).empty());

    const std::optional<CommissionDetail> byId = local_->getCommissionDetailById(40);
    ASSERT_TRUE(byId);
    EXPECT_EQ(byId->listProduct.size(), 3u);
    EXPECT_EQ(byId->commissionSaleChannels.size(), 2u);
    EXPECT_FALSE(local_->getCommissionDetailById(41));
}

TEST_F(CommissionLocalTest, ReplacingTwiceLeavesNoOrphanLinesOrChannels) {
    local_->replaceCommissionDetails(rules({{12, 3}, {7, 0}}));
    local_->replaceCommissionDetails(rules({{7, 0}}));
    EXPECT_EQ(store_->box<CommissionDetail>().count(), 1);
    EXPECT_EQ(store_->box<CommissionProduct>().count(), 3);
    EXPECT_EQ(store_->box<CommissionSaleChannel>().count(), 2);
    local_->replaceCommissionDetails({});
    EXPECT_EQ(store_->box<CommissionProduct>().count(), 0);
    EXPECT_EQ(store_->box<CommissionSaleChannel>().count(), 0);
}

TEST(CommissionParamsTest, MapsCarryTheirKeysInOrder) {
    EXPECT_EQ(UpdateCommissionPaidFlgParam(5, {}).toMap().dump(),
              R"({"transaction_commission_ids":"","shop_id":5})");
    EXPECT_EQ(UpdateCommissionPaidFlgParam(std::nullopt, {"a1", "b2"}).toMap().dump(),
              R"({"transaction_commission_ids":"a1,b2"})");
    GetCommissionReportParam report{QStringLiteral("2026-12-01"), QStringLiteral("2026-12-17"), -1, 3};
    EXPECT_EQ(report.toMap().dump(),
              R"({"date_start":"2026-12-01","date_end":"2026-12-17","collaborator_flg":0,"customer_flg":0,)"
              R"("staff_flg":1,"partner_flg":0,"account_id":0,"group_by":"date","report_type":"dashboard",)"
              R"("paid_flg":-1,"paid_type":0,"shop_id":3})");
}

}  // namespace
