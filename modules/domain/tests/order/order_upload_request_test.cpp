#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <functional>
#include <limits>

#include "data/entities/order/order.h"
#include "domain/order/order_upload_request.h"

namespace {

// The keys of an ordinary order in the order the server reads them.
const char* const kUploadOrderKeys =
    "device_code shop_id customer_id customer_name customer_phone_number customer_address area_id "
    "area_name table_id table_name table_type version_code version_code_change_order order_status "
    "extra_status regdate_local last_update_local print_date shipping_price multipay_method "
    "table_status shift_id shift_local_id asset_id asset_name total total_price grand_total "
    "paid_total order_account_id order_account_name status type channel_id channel_name device_id "
    "note cashier_id cashier_name promotion_id person_num times_printed discount_id "
    "discount_reason discount_percent discount_price partner_discount_price "
    "partner_discount_percent partner_discount_create_debt_flg partner_discount_role surcharge_id "
    "surcharge_price surcharge_percent surcharge_reason tax tax_price tax_percent cancel_reason "
    "return_date booking_time checkin_time checkout_time type_name payment_status customer_email "
    "account_service_ids order_date tip tip_price commission_price_id number_of_bills_printed "
    "number_of_tickets_printed merged_order_id external_app_identify_id code pending shift_name "
    "delivery_external_app_identify_id delivery_external_service_id "
    "delivery_external_service_name delivery_external_order_id delivery_device_code "
    "external_order_id paid_deduct order_device_id paid_type extra_discount extra_surcharge "
    "public_flg log_order action order_local_id order_delivery vat_flg create_shipping_payment "
    "source_id source_type code_local product bill_info";

const char* const kUploadLineKeys =
    "order_product_local_id order_id shop_id order_product_version_code product_id "
    "product_master_id product_name product_extend_id batch_no batch_expire_date batch_id unit_id "
    "unit_name unit_type primary_unit_convert number price discount_price discount_percent "
    "discount_reason discount_id product_tax_percent product_tax_price cancel_reason transfer_from "
    "note_product shift_id type extra_name price_extra status order_product_status "
    "order_product_extra_status regdate_local last_update_local print_date_local "
    "name_sort_order_food order_index_order_food extra order_product_inprice promotion_detail_id "
    "original_reflocalitem itemextra_memo1 itemextra_memo2 price_policy_id "
    "order_product_account_id order_product_account_name order_product_category_id "
    "order_product_category_name order_product_parent_id inventory_created_flg commission area_id "
    "area_name table_id table_name from_time to_time item_account_service_ids product_type "
    "original_price grand_total start_time end_time product_price print_places surcharge_price "
    "surcharge_percent surcharge_reason surcharge_id card_type expiration verify_otp_flg "
    "price_editable_flg card_amount card_discount_percent card_decrease_commission_flg "
    "created_customer_inventory_flg customer_treatment_card_use_flg customer_treatment_card_id "
    "customer_treatment_card_use_quantity options times_printed combo_price topping_flg "
    "source_type source_id partner_warehouse_code time_of_use product_code number_return combo";

QString uploadKeysOf(const Json& object) {
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys << QString::fromStdString(it.key());
    return keys.join(QLatin1Char(' '));
}

OrderItem uploadLine(const char* id, double price, double productPrice, double number) {
    OrderItem line(QString::fromLatin1(id), QStringLiteral("L1"), 1001, 7, 70, QStringLiteral("Trà đào"));
    line.price = price;
    line.productPrice = productPrice;
    line.number = number;
    return line;
}

Order uploadFixture() {
    Order order(QStringLiteral("L1"), 1001);
    order.code = QStringLiteral("HD0001");
    order.status = 1;
    order.type = 1;
    order.versionCode = 3;
    order.tableId = 1001;
    order.tableName = QStringLiteral("Bàn 1");
    order.shippingPrice = 15000.5;
    order.grandTotal = 58000;
    order.billInfo = QStringLiteral(R"({"is_completed":false})");
    order.orderItems.set({uploadLine("P1", 25000, 20000, 2), uploadLine("P2", 8000, 10000, 1)});
    return order;
}

const OrderUploadRequest::Device kUploadDevice{QStringLiteral("quay01"), 1001, QStringLiteral("pc-7")};

}  // namespace

TEST(OrderUploadRequestTest, AnOrdinaryOrderSendsEveryKeyInTheServersOrderWithItsValues) {
    const Json request = OrderUploadRequest::build(uploadFixture(), kUploadDevice);
    EXPECT_EQ(uploadKeysOf(request), QString::fromLatin1(kUploadOrderKeys));
    ASSERT_EQ(request["product"].size(), 2u);
    EXPECT_EQ(uploadKeysOf(request["product"][0]), QString::fromLatin1(kUploadLineKeys));

    EXPECT_EQ(request["device_code"], "quay01");
    EXPECT_EQ(request["shop_id"], 1001);
    EXPECT_EQ(request["device_id"], "pc-7");
    EXPECT_EQ(request["table_type"], "");
    EXPECT_EQ(request["asset_name"], "");
    EXPECT_EQ(request["extra_status"], 0);
    EXPECT_EQ(request["partner_discount_role"], "3");
    EXPECT_EQ(request["order_status"], 1);
    EXPECT_EQ(request["version_code"], 3);
    EXPECT_EQ(request["shipping_price"], 15000.5);
    EXPECT_EQ(request["multipay_method"], "[]");
    EXPECT_EQ(request["public_flg"], 0);
    EXPECT_EQ(request["order_local_id"], "L1");
    EXPECT_EQ(request["table_name"], "Bàn 1");
    EXPECT_EQ(request["order_delivery"], Json::object());
    // 5,000 x 2 raised plus 2,000 x 1 lowered.
    EXPECT_EQ(request["bill_info"], R"({"is_completed":false,"total_amount_change":12000.0})");
    EXPECT_EQ(request["product"][1]["order_index_order_food"], "1");
    EXPECT_EQ(request["product"][0]["options"], "[]");
    EXPECT_EQ(request["product"][0]["batch_id"], 0);
    EXPECT_TRUE(request["product"][0]["batch_no"].is_null());
}

TEST(OrderUploadRequestTest, OptionalKeysAppearOnlyWhenTheOrderCallsForThem) {
    struct Case {
        const char* name;
        std::function<void(Order&)> change;
        std::function<void(const Json&)> check;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"status -1 is sent as empty text and as a number",
         [](Order& o) { o.status = -1; },
         [](const Json& r) {
             EXPECT_EQ(r["order_status"], "");
             EXPECT_EQ(r["status"], -1);
         }},
        {"a return names its source and no order id",
         [](Order& o) { o.returnFlag = 1; o.publicFlag = 1; },
         [](const Json& r) {
             EXPECT_EQ(r["return_flg"], 1);
             EXPECT_EQ(r["source_id_return"], "L1");
             EXPECT_FALSE(r.contains("order_id"));
             EXPECT_FALSE(r.contains("order_local_id"));
         }},
        {"a public order is named by order_id",
         [](Order& o) { o.publicFlag = 1; },
         [](const Json& r) {
             EXPECT_EQ(r["order_id"], "L1");
             EXPECT_FALSE(r.contains("order_local_id"));
         }},
        {"no lines: an empty product list and no price change",
         [](Order& o) { o.orderItems.set({}); },
         [](const Json& r) {
             EXPECT_EQ(r["product"], Json::array());
             EXPECT_EQ(r["bill_info"], R"({"is_completed":false,"total_amount_change":0.0})");
         }},
        {"a topping does not count towards the price change",
         [](Order& o) {
             OrderItem topping = uploadLine("P3", 9000, 1000, 1);
             topping.orderProductParentId = QStringLiteral("12");
             o.orderItems.add(topping);
         },
         [](const Json& r) { EXPECT_NE(r["bill_info"].get<std::string>().find("12000.0"), std::string::npos); }},
        {"numbers that are not numbers are sent as 0",
         [nan](Order& o) { o.discountPercent = nan; o.taxPrice = std::numeric_limits<double>::infinity(); },
         [](const Json& r) {
             EXPECT_EQ(r["discount_percent"], 0.0);
             EXPECT_EQ(r["tax_price"], 0.0);
         }},
        {"a returned line sends no line id and its selected quantity",
         [](Order& o) {
             std::vector<OrderItem> lines = o.orderItems.items();
             lines[0].returnFlag = 1;
             lines[0].selectedReturnQuantity = 1;
             o.orderItems.set(lines);
         },
         [](const Json& r) {
             const Json& line = r["product"][0];
             EXPECT_EQ(line.begin().key(), "order_product_local_id");
             EXPECT_TRUE(line["order_product_local_id"].is_null());
             EXPECT_EQ(line["quantity"], 1.0);
             EXPECT_EQ(line["return_flg"], 1);
             EXPECT_TRUE(line["product_master_unit"].is_null());
         }},
        {"unreadable or empty embedded JSON falls back",
         [](Order& o) {
             o.customCommission = QStringLiteral("abc");
             o.eInvoice = QStringLiteral("{}");
             o.orderDelivery = QStringLiteral("{not json");
             o.billInfo = QStringLiteral("[1");
         },
         [](const Json& r) {
             EXPECT_FALSE(r.contains("custom_commission"));
             EXPECT_FALSE(r.contains("e_invoice"));
             EXPECT_EQ(r["order_delivery"], Json::object());
             EXPECT_EQ(r["bill_info"], R"({"total_amount_change":12000.0})");
         }},
        {"readable embedded JSON is sent as nested values",
         [](Order& o) {
             o.customCommission = QStringLiteral(R"([{"id":1}])");
             o.eInvoice = QStringLiteral(R"({"publish_type":1})");
             o.tags = {QStringLiteral("vip")};
         },
         [](const Json& r) {
             EXPECT_EQ(r["custom_commission"], Json::parse(R"([{"id":1}])"));
             EXPECT_EQ(r["e_invoice"], Json::parse(R"({"publish_type":1})"));
             EXPECT_EQ(r["tags"], R"(["vip"])");
         }},
        {"excess cash only for type 2, card issuing only with a card line",
         [](Order& o) {
             o.type = 2;
             o.autoIssueCardSelling = 1;
             std::vector<OrderItem> lines = o.orderItems.items();
             lines[0].productType = 3;
             lines[0].cardType = 1;
             o.orderItems.set(lines);
         },
         [](const Json& r) {
             EXPECT_EQ(r["excess_cash"], -1);
             EXPECT_EQ(r["auto_issue_card_selling"], 1);
             EXPECT_EQ(r["async_issue_card_selling"], 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Order order = uploadFixture();
        c.change(order);
        c.check(OrderUploadRequest::build(order, kUploadDevice));
    }
    const Json plain = OrderUploadRequest::build(uploadFixture(), kUploadDevice);
    for (const char* key : {"excess_cash", "auto_issue_card_selling", "async_issue_card_selling",
                            "tags", "exchange_gift", "customer_scan_card_id",
                            "not_deduct_balance_system", "e_invoice", "custom_commission"}) {
        EXPECT_FALSE(plain.contains(key)) << key;
    }
}
