#include <gtest/gtest.h>

#include "model_test_support.h"
#include "network/models/get_transactions_response.h"
#include "network/models/inventory_product_transaction_response.h"
#include "network/models/inventory_transaction_response.h"
#include "network/models/model_parse_error.h"
#include "network/models/order_status_response.h"
#include "network/models/ranking_by_shop_response.h"
#include "network/models/shift_order_product_response.h"
#include "network/models/shift_response.h"
#include "network/models/shop_branch_response.h"
#include "network/models/staff_collaborator_partner_response.h"
#include "network/models/three_groups_response.h"
#include "network/models/transaction_category_response.h"

TEST(ShiftModels, ShiftFiguresAndTheOrdersGrandTotalOfItsOwn) {
    const ShiftResponse shift = ShiftResponse::fromJson(answerJson(R"({
        "sale_order_num": 12, "tranfer_amount": "150000", "infact_amount": 5,
        "sale_order_grand_total": "980000.5", "open_local_business_date": "20240501"})"));
    EXPECT_EQ(shift.saleOrderNum, 12);
    EXPECT_EQ(shift.tranferAmount, 150000.0);
    EXPECT_EQ(shift.infactAmount, 5.0);
    EXPECT_EQ(shift.saleOrderGrandTotal, 980000.5);
    EXPECT_EQ(shift.openLocalBusinessDate, 20240501);
    // The order count is no money amount.
    EXPECT_FALSE(
        ShiftResponse::fromJson(answerJson(R"({"sale_order_num": 12})")).saleOrderGrandTotal);
}

TEST(ShiftModels, BranchesPartnersStatusesAndRanking) {
    const ShopBranchResponse branch =
        ShopBranchResponse::fromJson(answerJson(R"({"region_id": 79, "mainshop_flg": "1"})"));
    EXPECT_EQ(branch.id, 0);
    EXPECT_EQ(branch.token, "");
    EXPECT_EQ(branch.deletedAt, "");
    EXPECT_EQ(branch.regionId, "79");
    EXPECT_EQ(branch.mainshopFlg, 1);
    EXPECT_FALSE(branch.mainShopid);

    const StaffCollaboratorPartnerResponse partner =
        StaffCollaboratorPartnerResponse::fromJson(answerJson(R"({"staff_flg": true})"));
    EXPECT_EQ(partner.name, "");
    EXPECT_EQ(partner.staffFlg, 1);
    EXPECT_FALSE(partner.customerFlg);

    EXPECT_EQ(
        OrderStatusResponse::fromJson(answerJson(R"({"color": "#FF0000", "order_type": "2"})"))
            .orderType,
        2);
    const RankingByShopResponse rank = RankingByShopResponse::fromMap(answerJson(R"({"id": "3"})"));
    EXPECT_EQ(rank.id, 3);
    EXPECT_EQ(rank.name, "");
    EXPECT_EQ(rank.value, 0.0);
}

TEST(ShiftModels, SummaryLineWritesUnitBeforeProductAndReadsBack) {
    const ShiftOrderProductResponse line = ShiftOrderProductResponse::fromJson(answerJson(
        R"({"category_id": "2", "category_name": "Trà", "sum_num": 3, "unit_id": 9, "x": 1})"));
    const Json written = line.toJson();
    EXPECT_EQ(written.dump(),
              R"({"category_id":2,"category_name":"Trà","status":null,"sum_num":3.0,)"
              R"("sum_price":null,"product_name":null,"percent":null,"unit_name":null,)"
              R"("unit_id":9,"product_id":null})");
    EXPECT_EQ(ShiftOrderProductResponse::fromJson(written), line);
}

TEST(CashBookModels, PageTotalsRequiredPartsAndVouchers) {
    for (const char* answer : {R"({})", R"({"sub_data": {}})",
                               R"({"sub_data": {"total_exp": 1, "transaction_amount": {}}})"}) {
        EXPECT_THROW(GetTransactionsResponse::fromJson(answerJson(answer)), ModelParseError)
            << answer;
    }
    const GetTransactionsResponse empty = GetTransactionsResponse::fromJson(
        answerJson(R"({"total_page": "2", "sub_data": {"transaction_amount": {"all": 3.0}}})"));
    EXPECT_EQ(empty.totalPage, 2);
    EXPECT_EQ(empty.subData.transactionAmount.all, 3);
    EXPECT_EQ(empty.subData.transactionAmount.canceled, 0);
    EXPECT_EQ(empty.subData.totalRev, 0.0);
    EXPECT_TRUE(empty.subData.listItem.isEmpty());
    EXPECT_EQ(empty.subData.unreadableItems, 0);

    const char* voucher =
        R"({"id": 15, "version_code": "1", "code": "PT1", "type": 1, "sub_type": 2, "status": 1,
            "regdate": "2024-05-01", "regdate_local": "2024-05-01 10:00:00", "editable": "1",
            "attachments": {"image_urls": "a.png,b.png"}, "soure_type": "3"})";
    const TransactionResponse read = TransactionResponse::fromJson(answerJson(voucher));
    EXPECT_EQ(read.id, "15");
    EXPECT_EQ(read.editable, true);
    EXPECT_EQ(read.attachments.imageUrls, (QList<QString>{"a.png", "b.png"}));
    EXPECT_EQ(read.soureType, 3);

    // A voucher that cannot be read is left out and counted; the others stay on the page.
    Json page = answerJson(R"({"sub_data": {"total_rev": "500", "transaction_amount": {"all": 3},
                                            "list_item": [7, "{oops"]}})");
    page["sub_data"]["list_item"].push_back(answerJson(voucher));
    page["sub_data"]["list_item"].push_back(answerJson(R"({"code": "PT2"})"));
    const GetTransactionsResponse mixed = GetTransactionsResponse::fromJson(page);
    EXPECT_EQ(mixed.subData.totalRev, 500.0);
    ASSERT_EQ(mixed.subData.listItem.size(), 1);
    EXPECT_EQ(mixed.subData.listItem[0], read);
    EXPECT_EQ(mixed.subData.unreadableItems, 2);

    for (const char* field :
         {"id", "version_code", "code", "type", "sub_type", "status", "regdate", "regdate_local"}) {
        Json without = answerJson(voucher);
        without.erase(field);
        EXPECT_THROW(TransactionResponse::fromJson(without), ModelParseError) << field;
    }
    for (const char* attachments :
         {R"(null)", R"(5)", R"({"urls": ["a"]})", R"("{\"image_urls\": null}")"}) {
        Json withAttachments = answerJson(voucher);
        withAttachments["attachments"] = answerJson(attachments);
        EXPECT_TRUE(TransactionResponse::fromJson(withAttachments).attachments.imageUrls.isEmpty())
            << attachments;
    }
}

TEST(CashBookModels, GroupListsAndCategories) {
    const ThreeGroupsResponse groups = ThreeGroupsResponse::fromJson(answerJson(R"({
        "staff": [{"id": "2", "name": "An"}, {"id": 3}], "customers": [],
        "others": [{"name": 5}]})"));
    ASSERT_EQ(groups.superGroups.size(), 3);
    EXPECT_EQ(groups.superGroups[0].name, "staff");
    EXPECT_EQ(groups.superGroups[0].groups[0], (GroupResponse{"An", 2}));
    EXPECT_EQ(groups.superGroups[0].groups[1], (GroupResponse{"null", 3}));
    EXPECT_EQ(groups.superGroups[2].groups[0], (GroupResponse{"5", 0}));
    for (const char* answer : {R"({"staff": {"id": 1}})", R"({"staff": [1]})", R"({"staff": [{}]})",
                               R"({"staff": "[]"})"}) {
        EXPECT_THROW(ThreeGroupsResponse::fromJson(answerJson(answer)), ModelParseError) << answer;
    }

    EXPECT_EQ(TransactionCategoryResponse::fromJson(
                  answerJson(R"({"id": "1", "name": "Thu", "type": 1, "children": [2]})"))
                  .children,
              "[2]");
    EXPECT_THROW(TransactionCategoryResponse::fromJson(answerJson(R"({"id": 1, "type": 1})")),
                 ModelParseError);
}

TEST(StockModels, DocumentFallbackKeysLinesAndUnits) {
    const struct {
        const char* answer;
        std::optional<std::int64_t> partner;
        std::optional<QString> partnerName;
    } partners[] = {
        {R"({"transaction_with_id": null, "transaction_width_id": 42})", 42, {}},
        {R"({"transaction_with_id": 1, "transaction_width_id": 42})", 1, {}},
        {R"({"transaction_with_id": "x", "transaction_width_id": "43",
             "transaction_width_name": "B"})",
         43, "B"},
    };
    for (const auto& p : partners) {
        const InventoryTransactionResponse doc =
            InventoryTransactionResponse::fromJson(answerJson(p.answer));
        EXPECT_EQ(doc.transactionWithId, p.partner) << p.answer;
        EXPECT_EQ(doc.transactionWithName, p.partnerName) << p.answer;
    }

    const InventoryTransactionResponse doc = InventoryTransactionResponse::fromJson(answerJson(R"({
        "id": 7, "paidTotal": "5", "calculate_original_price_flg": 0, "changelog": [{"a": 1}, 2],
        "transaction_detail": [{"product_id": 1}, "{oops"],
        "list_transaction": [{"product_id": 2, "batch_flg": "0", "stocktake_quanity": "3",
                              "units": [{"unit_id": 4, "is_primary": true}],
                              "product": {"product_master_unit": [{"unit_id": 5}]}}]})"));
    EXPECT_EQ(doc.id, "7");
    EXPECT_EQ(doc.paidTotal, 5.0);
    EXPECT_EQ(doc.calculateOriginalPriceFlg, false);
    EXPECT_EQ(doc.changelog, QList<Json>{answerJson(R"({"a": 1})")});
    ASSERT_TRUE(doc.transactionDetail);
    const TransactionDetailResponse& line = doc.transactionDetail->at(0);
    EXPECT_EQ(line.productId, 2);
    EXPECT_EQ(line.batchFlg, false);
    EXPECT_EQ(line.stocktakeQuanity, 3.0);
    EXPECT_EQ(line.units->at(0).isPrimary, 1);
    EXPECT_EQ(line.product->productMasterUnit->at(0).unitId, 5);
    EXPECT_FALSE(InventoryTransactionResponse::fromJson(answerJson(R"({})")).transactionDetail);

    const InventoryProductTransactionResponse move = InventoryProductTransactionResponse::fromJson(
        answerJson(R"({"dateCreated": "2024-05-01", "quantity": "-2", "is_shop_receive": "1"})"));
    EXPECT_EQ(move.quantity, -2.0);
    EXPECT_EQ(move.isShopReceive, 1);
}
