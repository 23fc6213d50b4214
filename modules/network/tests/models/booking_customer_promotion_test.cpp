#include <gtest/gtest.h>

#include "common/utils/parse_utils.h"
#include "model_test_support.h"
#include "network/models/customer_group_response.h"
#include "network/models/customer_response.h"
#include "network/models/order_reservation_response.h"
#include "network/models/promotion_response.h"
#include "network/models/reservation_response.h"

TEST(BookingModels, BookingFieldsFlagsListsAndNestedObjects) {
    const struct {
        const char* answer;
        std::optional<bool> paymentCycle;
    } flags[] = {{R"({})", {}},
                 {R"({"is_payment_cycle": "1"})", true},
                 {R"({"is_payment_cycle": false})", false},
                 {R"({"is_payment_cycle": 2})", {}},
                 {R"({"is_payment_cycle": "yes"})", {}}};
    for (const auto& f : flags) {
        EXPECT_EQ(OrderReservationResponse::fromJson(answerJson(f.answer)).isPaymentCycle,
                  f.paymentCycle)
            << f.answer;
    }

    const OrderReservationResponse booking = OrderReservationResponse::fromJson(answerJson(R"({
        "id": "3", "customer": {}, "tables": [{"id": 1, "name": "B1"}, "{oops"],
        "orders": [{"id": 44, "payment_date_range": "3,5"}],
        "paid_in_order": {"id": "p", "payment_date_range": 4},
        "products": [{"productId": 1, "productSubInfo": "{\"unit\": 2}"}],
        "rule_event": {"dtstart": "2024-05-01 09:00:00", "rrule_count": "4",
                       "cancellations": [{"original_dtstart": "2024-05-08 09:00:00"}]}})"));
    EXPECT_EQ(booking.id, 3);
    EXPECT_FALSE(booking.customer);
    EXPECT_FALSE(booking.tables);  // one unreadable table: no tables at all
    EXPECT_EQ(booking.orders->at(0).id, "44");
    EXPECT_EQ(booking.orders->at(0).paymentDateRange, (QList<std::int64_t>{3, 5}));
    EXPECT_EQ(booking.paidInOrder->paymentDateRange, QList<std::int64_t>{4});
    EXPECT_EQ(booking.products->at(0).productSubInfo, answerJson(R"({"unit": 2})"));
    ASSERT_TRUE(booking.ruleEvent);
    EXPECT_EQ(booking.ruleEvent->rruleCount, 4);
    EXPECT_FALSE(booking.ruleEvent->exceptions);  // empty, not an empty list
    EXPECT_EQ(booking.ruleEvent->cancellations->size(), 1);

    const OrderReservationByDateResponse occurrence = OrderReservationByDateResponse::fromJson(
        answerJson(R"({"dtstart": "a", "info": {"code": "BK1"}})"));
    EXPECT_EQ(occurrence.info->code, "BK1");
}

TEST(BookingModels, StockReservationIdsAndNestedStockLists) {
    const ReservationResponse reservation = ReservationResponse::fromJson(answerJson(R"({
        "id": 5, "paidTotal": "10.5", "transactions": [{"id": 1}],
        "reservation_detail": [{"product_id": "9", "units": [{"unit_id": 1,
            "commission_details": [{"commission_percent": "5"}, 2]}]}],
        "inventory_transaction_master": [{"id": 8, "changelog": {"a": 1}}]})"));
    EXPECT_EQ(reservation.id, "5");
    EXPECT_EQ(reservation.paidTotal, 10.5);
    EXPECT_FALSE(reservation.transactions);  // a voucher without its required keys
    const ReservationDetailResponse& line = reservation.reservationDetail->at(0);
    EXPECT_EQ(line.productId, 9);
    EXPECT_EQ(line.units->at(0).commissionDetails->size(), 1);
    EXPECT_EQ(line.units->at(0).commissionDetails->at(0).commissionPercent, 5.0);
    EXPECT_EQ(reservation.inventoryTransactionMaster->at(0).id, "8");
    EXPECT_EQ(reservation.inventoryTransactionMaster->at(0).changelog,
              QList<Json>{answerJson(R"({"a": 1})")});
}

TEST(CustomerModels, CustomerConversionsTheDoubleStartDateAndItsWriter) {
    const CustomerResponse customer = CustomerResponse::fromJson(answerJson(R"({
        "id": 9007199254740993, "debt": 1500.75, "rankcard_start_date": "2024-01-01",
        "total_point": 12.5, "search_name": "an", "password": "secret", "fee_ship": "3"})"));
    EXPECT_EQ(customer.id, 9007199254740993LL);
    EXPECT_EQ(customer.debt, 1500);
    EXPECT_EQ(customer.rankcardStartDate, "2024-01-01");
    EXPECT_EQ(customer.rankCardStartDate, "2024-01-01");
    EXPECT_EQ(customer.feeShip, 3.0);

    const Json written = customer.toJson();
    EXPECT_EQ(written.size(), 70u);
    EXPECT_TRUE(written.at("email").is_null());
    EXPECT_FALSE(written.contains("total_point") || written.contains("search_name") ||
                 written.contains("member_card_type_name"));
    EXPECT_EQ(written.at("id").get<std::int64_t>(), 9007199254740993LL);
    EXPECT_EQ(written.begin().key(), "id");
    EXPECT_EQ((--written.end()).key(), "allow_use_order_customer_info_for_invoice");

    // Read back: the three unwritten keys are lost, the second start date follows the first.
    CustomerResponse back = CustomerResponse::fromJson(written);
    EXPECT_FALSE(back.totalPoint || back.searchName);
    back.totalPoint = customer.totalPoint;
    back.searchName = customer.searchName;
    EXPECT_EQ(back, customer);
    EXPECT_EQ(back.toJson().dump(), written.dump());

    const CustomerGroupResponse group = CustomerGroupResponse::fromJson(
        answerJson(R"({"payment_method": "2", "allow_debt_percent": "12.5", "usevat": 1})"));
    EXPECT_EQ(group.paymentMethod, 2);
    EXPECT_EQ(group.allowDebtPercent, 12.5);
    EXPECT_EQ(group.usevat, "1");
}

TEST(PromotionModels, DefaultsRawJsonTextsAndChildPromotionsReadBack) {
    const PromotionResponse bare = PromotionResponse::fromJson(answerJson(R"({})"));
    EXPECT_EQ(bare.childPromotions, "null");
    EXPECT_EQ(bare.branchesAreApplicable, "null");
    EXPECT_EQ(bare.targetChannel, "[]");
    EXPECT_EQ(bare.applyOnOriginalPriceFlg, 1);
    EXPECT_FALSE(bare.allowApplySameProgramConcurrentFlg);
    EXPECT_FALSE(ParseUtils::getList(Json(bare.childPromotions.toStdString()),
                                     &PromotionResponse::fromJson));

    const PromotionResponse group = PromotionResponse::fromJson(answerJson(R"({
        "id": 1, "branches_are_applicable": [1, 2], "allow_apply_same_program_concurrent_flg": "1",
        "child_promotions": [{"id": 2, "promotion_detail": [{"food_id": "5"}]}, {"id": 3}],
        "promotion_detail": [{"amount": "2"}, "{oops"]})"));
    EXPECT_EQ(group.branchesAreApplicable, "[1,2]");
    EXPECT_TRUE(group.allowApplySameProgramConcurrentFlg);
    EXPECT_FALSE(group.promotionDetail);  // one detail that fails: no details at all
    const auto children = ParseUtils::getList(Json(group.childPromotions.toStdString()),
                                              &PromotionResponse::fromJson);
    ASSERT_TRUE(children);
    ASSERT_EQ(children->size(), 2);
    EXPECT_EQ(children->at(0).promotionDetail->at(0).foodId, 5);

    // Sent as JSON text, the children keep their text instead of becoming a quoted string.
    const PromotionResponse asText = PromotionResponse::fromJson(answerJson(R"({
        "child_promotions": "[{\"id\": 4}]", "allow_apply_same_program_concurrent_flg": "yes"})"));
    EXPECT_EQ(ParseUtils::getList(Json(asText.childPromotions.toStdString()),
                                  &PromotionResponse::fromJson)
                  ->at(0)
                  .id,
              4);
    EXPECT_FALSE(asText.allowApplySameProgramConcurrentFlg);
}
