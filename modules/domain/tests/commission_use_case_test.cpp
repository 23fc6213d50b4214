#include "domain/commission_use_case.h"

#include "common/models/custom_error.h"
#include "config_cloud_fixture.h"
#include "data/store/box.h"
#include "sync_wait.h"

namespace {

Json commissionCaseRule(std::int64_t masterId, std::int64_t type) {
    Json rule = {{"commisision_master_id", masterId},
                 {"type", type},
                 {"customer_supplier_group_id", 4},
                 {"list_product", Json::array()},
                 {"external_app_identifies", {{{"id", 30}, {"name", 1}}}}};
    // Three quantity tiers of one product unit, the first two carrying another rule's id.
    for (int amount : {0, 5, 10}) {
        rule["list_product"].push_back({{"product_id", 501},
                                        {"unit_id", 1},
                                        {"product_amount", amount},
                                        {"commission_percent", amount + 1},
                                        {"commission_master_id", amount < 10 ? 999 : masterId}});
    }
    return rule;
}

class CommissionUseCaseTest : public ConfigCloudFixture {
protected:
    void SetUp() override {
        ConfigCloudFixture::SetUp();
        CommissionUseCase::Environment environment;
        environment.parentShopId = [this] { return parentShopId_; };
        environment.canMarkCommissionsPaid = [this] { return allowed_; };
        commissions_ = std::make_unique<CommissionUseCase>(
            std::make_shared<CommissionRepositoryImpl>(
                std::make_shared<CommissionRemoteImpl>(clientSource()),
                std::make_shared<CommissionLocalImpl>(database_)),
            environment);
    }
    Json& serverRules() { return cloud_.state("commissions")["rules"]; }

    std::int64_t parentShopId_ = 0;
    bool allowed_ = true;
    std::unique_ptr<CommissionUseCase> commissions_;
};

TEST_F(CommissionUseCaseTest, SyncKeepsEveryTierAndLooksRulesUpWithTheirRelations) {
    serverRules() = Json::array({commissionCaseRule(12, 0), commissionCaseRule(13, 3)});
    syncWait(commissions_->syncCommissionDetails());
    EXPECT_EQ(lastRequest().json().dump(), generalBody(R"(,"parent_shop_id":0)"));

    const std::vector<CommissionDetail> all = commissions_->loadCommissionDetails();
    ASSERT_EQ(all.size(), 2u);
    ASSERT_EQ(all[0].listProduct.size(), 3u) << "every quantity tier of the unit is kept";
    EXPECT_EQ(all[0].listProduct[2].productAmount, 10);
    EXPECT_EQ(all[1].listProduct.size(), 3u) << "a second rule's tiers do not replace the first's";
    const std::vector<CommissionDetail> staff = commissions_->getListCommissionDetailByType(0);
    ASSERT_EQ(staff.size(), 1u);
    EXPECT_EQ(staff[0].commissionSaleChannels.size(), 1u);
    const std::optional<CommissionDetail> byId = commissions_->getCommissionDetailById(13);
    ASSERT_TRUE(byId);
    EXPECT_EQ(byId->listProduct.size(), 3u);
    EXPECT_FALSE(commissions_->getCommissionDetailById(14));
}

TEST_F(CommissionUseCaseTest, AnUnreadableOrFailedSyncKeepsTheStoredRules) {
    parentShopId_ = 8;
    serverRules() = Json::array({commissionCaseRule(12, 0)});
    syncWait(commissions_->syncCommissionDetails());
    EXPECT_EQ(lastRequest().json().dump(), generalBody(R"(,"parent_shop_id":8)"));
    struct Case {
        const char* name;
        std::optional<Json> data;
    };
    const Case cases[] = {{"server error", std::nullopt},
                          {"data is an object", Json::object()},
                          {"data is a number", Json(5)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        failNext(QStringLiteral("/api/getListCommissionDetail"), c.data);
        EXPECT_ANY_THROW(syncWait(commissions_->syncCommissionDetails()));
        EXPECT_EQ(commissions_->loadCommissionDetails().size(), 1u);
        EXPECT_EQ(store_->box<CommissionProduct>().count(), 3);
    }
    serverRules() = Json::array();
    syncWait(commissions_->syncCommissionDetails());
    EXPECT_TRUE(commissions_->loadCommissionDetails().empty());
    EXPECT_EQ(store_->box<CommissionProduct>().count(), 0);
}

TEST_F(CommissionUseCaseTest, ReportBodyIsSentUnchangedAndReadPerStaffMember) {
    cloud_.state("commissions")["report"] = Json::parse(R"({
        "number_of_orders": 3, "commission_amount": 1500, "details": {
          "s-9": {"account_id": 9, "account_name": "Lan", "number_of_orders": 2, "commission_amount": 1000,
                  "details": {"2026-12-01": {"order_data": [{"order_id": "o1"}, {"order_id": "o2"}]}},
                  "transaction_commission_ids": ["t1", "t2"], "commission_paid_total": 0},
          "s-3": {"account_id": 3, "account_name": "Minh", "number_of_orders": 1}}})");
    const CommissionReportDto report = syncWait(commissions_->getStaffCommissions(
        {QStringLiteral("2026-12-01"), QStringLiteral("2026-12-17"), 0, std::nullopt}));
    EXPECT_EQ(lastRequest().json().dump(),
              R"({"date_start":"2026-12-01","date_end":"2026-12-17","collaborator_flg":0,"customer_flg":0,)"
              R"("staff_flg":1,"partner_flg":0,"account_id":0,"group_by":"date","report_type":"dashboard",)"
              R"("paid_flg":0,"paid_type":0})");
    ASSERT_EQ(report.staff.size(), 2u);
    EXPECT_EQ(report.staff[0].accountId, 9);
    EXPECT_EQ(report.staff[0].orders.size(), 2u);
    EXPECT_EQ(report.staff[0].transactionCommissionIds, (QStringList{"t1", "t2"}));
    EXPECT_EQ(report.staff[1].accountName, QStringLiteral("Minh"));

    failNext(QStringLiteral("/api/reportCommission"), Json::array());
    EXPECT_ANY_THROW(syncWait(commissions_->getStaffCommissions({"2026-12-01", "2026-12-17", -1, 3})));
}

TEST_F(CommissionUseCaseTest, MarkingPaidNeedsThePermission) {
    allowed_ = false;
    try {
        syncWait(commissions_->updateCommissionPaidFlg({3, {"t1"}}));
        ADD_FAILURE() << "marked without the permission";
    } catch (const CustomError& error) {
        EXPECT_EQ(error.code(), QStringLiteral("permission_denied"));
    }
    EXPECT_TRUE(cloud_.requestsTo(QStringLiteral("/api/updatePaidFlgCommission")).empty());

    allowed_ = true;
    syncWait(commissions_->updateCommissionPaidFlg({3, {"t1", "t2"}}));
    EXPECT_EQ(lastRequest().json().dump(), R"({"transaction_commission_ids":"t1,t2","shop_id":3})");
    syncWait(commissions_->updateCommissionPaidFlg({std::nullopt, {}}));
    EXPECT_EQ(lastRequest().json().dump(), R"({"transaction_commission_ids":""})");
    EXPECT_EQ(cloud_.state("commissions")["paid_ids"].dump(), R"(["t1","t2"])");
}

}  // namespace
