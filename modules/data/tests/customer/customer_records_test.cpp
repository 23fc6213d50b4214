#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "data/customer/customer_mapper.h"
#include "data/customer/customer_params.h"
#include "data/entities/customer/customer.h"
#include "data/entities/customer/customer_group.h"
#include "data/entities/customer/treatment_card.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "network/models/customer_agency_list_response.h"
#include "network/models/customer_response.h"
#include "network/models/treatment_card_response.h"

#include <sqlite3.h>

namespace {

class CustomerRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(dir_.path(), store::getStoreModel());
        store_->box<Customer>();
        store_->box<CustomerGroup>();
    }
    // A bare row with only the given columns, as an older version may have left it.
    void rawInsert(const char* sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(store_->handle(), sql, nullptr, nullptr, &error), 0)
            << (error ? error : "");
    }
    QTemporaryDir dir_;
    std::shared_ptr<store::Store> store_;
};

// A server answer with every secret a real one carries.
const char* const kCustomerAnswer = R"({
  "id": 7004, "shop_id": 11, "name": "Lan", "image": "a.png", "groupid": 302, "tel": "0909000004",
  "debt": 150000, "status": 0, "rankcard_start_date": "2026-01-05", "cardrank_expire_date": "2027-01-01",
  "customer_username": "kh4", "ward_id": 77, "ward_name": "Bến Nghé", "invite_staff_id": 9,
  "region": "HCM", "address_delivery": "Kho 2", "type_customer": 1, "search_name": "lan",
  "allow_use_order_customer_info_for_invoice": 0,
  "password": "hash-4", "email_password": "mail-4", "otp_code": "80004", "token": "customer-token-4"
})";

const char* const kNewCustomerMap =
    R"({"access_account_id":0,"address":null,"address_delivery":"","allow_debt_percent":0.0,)"
    R"("allow_order_flg":null,"birthday":null,"code":"","company_address":null,"company_name":null,)"
    R"("country_id":358,"country_name":"Vietnam","created_shop_id":null,"customer_flg":0,)"
    R"("customer_require_update_info_flg":0,"customer_sex":null,"debt":0,"email":null,)"
    R"("group_name":null,"groupid":null,"id":null,"invalid":0,"member_card_type":null,)"
    R"("member_card_type_name":"","membercard_type":null,"name":null,"notes":null,)"
    R"("order_count":null,"otp_expire_date":"","otp_verify_flg":0,"payment_method":null,)"
    R"("payment_method_id":null,"payment_method_name":null,"price_policy_id":null,)"
    R"("pricegroup_update_flg":null,"priceplan":0,)"
    R"("product_categories_do_not_apply_prepaid_card":"",)"
    R"("product_categories_do_not_apply_scholarship":"","rank_card_expire_date":null,)"
    R"("rank_card_start_date":null,"regdate":null,"region":null,"region_id":null,"ward_id":null,)"
    R"("ward_name":null,"scan_card_id":null,"card_id":null,"status":1,"street":null,)"
    R"("supplier_flg":0,"identification_number":"","position":"","invite_staff_id":0,)"
    R"("tax_code":null,"tel":null,"total_earn_point":null,"total_point":0.0,)"
    R"("total_remain_amount":null,"town_id":null,"town_name":null,"type_customer":0,)"
    R"("warning_low_credit_debt":0.0,"warning_very_low_credit_debt":0.0,"website":null,)"
    R"("shop_id":null,"allow_use_order_customer_info_for_invoice":1})";

bool customerTestHasSecret(const Json& map) {
    for (const char* key : {"password", "email_password", "otp_code", "token"}) {
        if (map.contains(key)) return true;
    }
    return map.dump().find("customer-token") != std::string::npos;
}

TEST_F(CustomerRecordsTest, TheCustomerMapOfANewRecordIsTheServerFormInOrderWithoutSecrets) {
    EXPECT_EQ(Customer{}.toJson().dump(), kNewCustomerMap);
    // The unset status, debt and warnings take their defaults; the duplicates follow their field.
    Customer c{.shopId = 11, .membercardType = 3, .status = 0};
    const Json map = c.toJson();
    EXPECT_EQ(map["created_shop_id"], 11);
    EXPECT_EQ(map["membercard_type"], 3);
    EXPECT_EQ(map["status"], 0);
    c.token = QStringLiteral("customer-token-4");
    c.otpCode = QStringLiteral("80004");
    EXPECT_FALSE(customerTestHasSecret(c.toJson()));
    EXPECT_FALSE(customerTestHasSecret(c.toDraftJson()));
}

TEST_F(CustomerRecordsTest, ReadingTheCustomerMapIsTolerantAndGivesNullsNotDefaults) {
    const Customer empty = Customer::fromJson(Json::object());
    EXPECT_FALSE(empty.code);
    EXPECT_FALSE(empty.countryId);
    EXPECT_EQ(empty.allowUseOrderCustomerInfoForInvoice, 1);
    EXPECT_EQ(empty.feeShip, 0.0);  // not carried by the map: the default stays
    EXPECT_EQ(empty.searchName, QString());
    EXPECT_EQ(empty.isLocal, false);
    EXPECT_FALSE(empty.wholeRecord);

    const Customer read = Customer::fromJson(Json::parse(
        R"({"debt": 12.7, "status": "2", "customer_flg": true, "name": "null", "total_point": "abc",
            "allow_use_order_customer_info_for_invoice": "x", "ward_id": 5, "otp_code": "80004",
            "token": "customer-token-4"})"));
    EXPECT_EQ(read.debt, 12);
    EXPECT_EQ(read.status, 2);
    EXPECT_EQ(read.customerFlg, 1);
    EXPECT_FALSE(read.name);
    EXPECT_FALSE(read.totalPoint);
    EXPECT_EQ(read.allowUseOrderCustomerInfoForInvoice, 1);
    EXPECT_FALSE(read.wardId);  // written but not read back
    EXPECT_EQ(read.otpCode, QString());  // secrets are not taken from a map
    EXPECT_EQ(read.token, QString());
}

TEST_F(CustomerRecordsTest, TheMapperKeepsWhatTheServerSentButItsSecrets) {
    const Customer c = CustomerMapper().mapToEntity(CustomerResponse::fromJson(Json::parse(kCustomerAnswer)));
    EXPECT_TRUE(c.wholeRecord);
    EXPECT_EQ(c.customerId, 7004);
    EXPECT_EQ(c.rankcardStartDate, QStringLiteral("2026-01-05"));
    EXPECT_EQ(c.rankCardStartDate, QStringLiteral("2026-01-05"));
    EXPECT_EQ(c.regionName, QStringLiteral("HCM"));
    EXPECT_EQ(c.deliveryAddress, QStringLiteral("Kho 2"));
    EXPECT_EQ(c.customerType, 1);
    EXPECT_EQ(c.customerUserName, QStringLiteral("kh4"));
    EXPECT_FALSE(c.cardId);
    EXPECT_EQ(c.isLocal, false);
    EXPECT_FALSE(c.password);
    EXPECT_FALSE(c.emailPassword);
    EXPECT_EQ(c.otpCode, QString());
    EXPECT_EQ(c.token, QString());
    EXPECT_FALSE(c.countryId);  // the answer had none: no default is made up
}

TEST_F(CustomerRecordsTest, ADraftRestoresWhatTheCustomerMapLoses) {
    const Customer c = CustomerMapper().mapToEntity(CustomerResponse::fromJson(Json::parse(kCustomerAnswer)));
    const Customer plain = Customer::fromJson(c.toJson());
    EXPECT_FALSE(plain.image);
    EXPECT_FALSE(plain.wardId);
    EXPECT_EQ(plain.customerUserName, QString());
    EXPECT_EQ(plain.cardrankExpireDate, QStringLiteral("2027-01-01"));

    const Customer restored = Customer::fromDraftJson(c.toDraftJson());
    EXPECT_EQ(restored.image, QStringLiteral("a.png"));
    EXPECT_EQ(restored.customerUserName, QStringLiteral("kh4"));
    EXPECT_EQ(restored.wardId, 77);
    EXPECT_EQ(restored.wardName, QStringLiteral("Bến Nghé"));
    EXPECT_EQ(restored.inviteStaffId, 9);
    EXPECT_EQ(restored.searchName, QStringLiteral("lan"));
    EXPECT_TRUE(restored.wholeRecord);
    EXPECT_EQ(restored.toJson(), c.toJson());
}

TEST_F(CustomerRecordsTest, CopiesKeepFieldsForNullArgumentsAndClearWrappedOnes) {
    Customer source{.customerId = 7, .name = QStringLiteral("An"), .regionId = 4,
                    .rankCardStartDate = QStringLiteral("2026-02-01")};
    source.id = 3;
    source.rankcardStartDate = QStringLiteral("2026-02-02");
    source.wholeRecord = true;

    const Customer same = source.copyWith({});
    EXPECT_FALSE(same.id);
    EXPECT_EQ(same.toDraftJson(), source.toDraftJson());
    EXPECT_EQ(same.rankcardStartDate, source.rankcardStartDate);

    const Customer changed = source.copyWith(
        {.name = std::nullopt, .tel = QStringLiteral("0909"), .regionId = Wrapped<std::int64_t>::null(),
         .townName = Wrapped<QString>::of(QStringLiteral("Q1"))});
    EXPECT_EQ(changed.name, QStringLiteral("An"));
    EXPECT_FALSE(changed.regionId);
    EXPECT_EQ(changed.townName, QStringLiteral("Q1"));
    EXPECT_EQ(changed.tel, QStringLiteral("0909"));
    EXPECT_TRUE(changed.wholeRecord);
}

TEST_F(CustomerRecordsTest, SmallFormsTaxCodeIssueCardAndPlaceholder) {
    const Customer company = Customer::fromTaxCode(Json::parse(
        R"({"representative": "Bình", "tax_code": "0312345678", "name": "Cà Phê Sáng",
            "address": "12 Nguyễn Huệ", "identification_number": "0791"})"));
    EXPECT_EQ(company.name, QStringLiteral("Bình"));
    EXPECT_EQ(company.companyName, QStringLiteral("Cà Phê Sáng"));
    EXPECT_EQ(company.address, QStringLiteral("12 Nguyễn Huệ"));
    EXPECT_EQ(company.companyAddress, QStringLiteral("12 Nguyễn Huệ"));
    EXPECT_EQ(company.countryId, 358);
    EXPECT_EQ(company.allowUseOrderCustomerInfoForInvoice, 1);

    const Customer card{.customerId = 7, .name = QStringLiteral("An"), .groupid = 2,
                        .scanCardId = QStringLiteral("SC7")};
    EXPECT_EQ(card.toJsonIssueCard().dump(),
              R"({"id":7,"code":"","name":"An","tel":null,"email":null,"customer_group_id":2,)"
              R"("customer_group_name":null,"card_id":null,"scan_card_id":"SC7"})");

    const Customer fake = Customer::fake();
    EXPECT_FALSE(fake.id);
    EXPECT_FALSE(fake.customerId);
    EXPECT_EQ(fake.countryName, QStringLiteral("Vietnam"));
    EXPECT_EQ(fake.tel->size(), 10);
}

TEST_F(CustomerRecordsTest, StoredRowsReadBackAsWrittenWithoutSecrets) {
    Customer c = CustomerMapper().mapToEntity(CustomerResponse::fromJson(Json::parse(kCustomerAnswer)));
    c.countryId = std::nullopt;
    c.allowUseOrderCustomerInfoForInvoice = std::nullopt;
    c.isLocal = std::nullopt;
    c.feeShip = 0.0;
    c.code = QString("");
    c.password = QStringLiteral("hash-4");
    c.token = QStringLiteral("customer-token-4");
    c.otpCode = QStringLiteral("80004");
    c.passport = QStringLiteral("B123");
    store::Box<Customer>& box = store_->box<Customer>();
    const std::int64_t id = box.put(c);
    ASSERT_GT(id, 0);

    const std::optional<Customer> read =
        box.query(store::P<&Customer::customerId>.equals(std::int64_t(7004))).findFirst();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->id, id);
    EXPECT_FALSE(read->countryId);
    EXPECT_FALSE(read->allowUseOrderCustomerInfoForInvoice);
    EXPECT_FALSE(read->isLocal);
    EXPECT_EQ(read->feeShip, 0.0);
    EXPECT_EQ(read->code, QString(""));
    EXPECT_FALSE(read->password);
    EXPECT_FALSE(read->token);
    EXPECT_FALSE(read->otpCode);
    EXPECT_FALSE(read->passport);
    EXPECT_FALSE(read->rankcardStartDate);
    EXPECT_EQ(read->rankCardStartDate, c.rankCardStartDate);
    EXPECT_EQ(read->toJson(), c.toJson());

    // The same server id replaces the row; nothing is found for an id never stored.
    Customer again{.customerId = 7004, .name = QStringLiteral("Lan 2")};
    box.put(again);
    EXPECT_EQ(box.count(), 1);
    EXPECT_FALSE(box.query(store::P<&Customer::customerId>.equals(std::int64_t(1))).findFirst());

    char* error = nullptr;
    int secrets = -1;
    sqlite3_exec(store_->handle(),
                 "SELECT COUNT(*) FROM \"Customer\" WHERE \"token\" IS NOT NULL OR \"otpCode\" IS NOT "
                 "NULL OR \"password\" IS NOT NULL",
                 [](void* out, int, char** values, char**) {
                     *static_cast<int*>(out) = std::atoi(values[0]);
                     return 0;
                 },
                 &secrets, &error);
    EXPECT_EQ(secrets, 0) << (error ? error : "");
}

TEST_F(CustomerRecordsTest, AnOldRowLackingPropertiesReadsThemAsNull) {
    rawInsert("INSERT INTO \"Customer\" (\"id\", \"customerId\", \"name\") VALUES (5, 42, 'An')");
    rawInsert("INSERT INTO \"CustomerGroup\" (\"id\", \"groupId\") VALUES (6, 301)");
    const std::optional<Customer> c = store_->box<Customer>().get(5);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, QStringLiteral("An"));
    EXPECT_FALSE(c->countryId);
    EXPECT_FALSE(c->isLocal);
    EXPECT_FALSE(c->allowUseOrderCustomerInfoForInvoice);
    EXPECT_FALSE(c->customerUserName);
    const std::optional<CustomerGroup> g = store_->box<CustomerGroup>().get(6);
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->allowDebtPercent);
    EXPECT_FALSE(g->totalProductBuyPerDay);
}

TEST_F(CustomerRecordsTest, GroupsWriteTheServerFormAndCopyWithoutClearing) {
    EXPECT_EQ(CustomerGroup{}.toJson().dump(),
              R"({"id":null,"shop_id":null,"group_name":null,"memo":null,"price_policy_id":null,)"
              R"("usevat":null,"payment_method":null,"customer_flg":null,"supplier_flg":null,)"
              R"("regdate":null,"is_default_customer_agency_register":null,"allow_debt_percent":0.0,)"
              R"("total_product_buy_per_day":0,"group_code":null,)"
              R"("product_categories_do_not_apply_scholarship":null,)"
              R"("product_categories_do_not_apply_prepaid_card":null,"allow_debt_amount_per_month":null,)"
              R"("total_product_buy_per_day_apply_product_categories":null,"group_thumbnail":null,)"
              R"("created_shop_id":null,"default_flg":null,"can_action":null})");

    CustomerGroup group{.groupId = 301, .groupName = QStringLiteral("VIP"), .defaultFlg = 1};
    CustomerGroup read = group;
    read.id = 4;
    const CustomerGroup copy = read.copyWith(0, {.groupName = std::nullopt, .usevat = QStringLiteral("8")});
    EXPECT_FALSE(copy.id);
    EXPECT_EQ(copy.groupId, 301);
    EXPECT_EQ(copy.groupName, QStringLiteral("VIP"));
    EXPECT_EQ(copy.usevat, QStringLiteral("8"));
    EXPECT_EQ(copy.defaultFlg, 0);
    EXPECT_EQ(CustomerGroup::fake().groupName, QStringLiteral("Nhóm khách hàng"));

    store::Box<CustomerGroup>& box = store_->box<CustomerGroup>();
    box.put(group);
    CustomerGroup later{.groupId = 301, .groupName = QStringLiteral("VIP 2")};
    box.put(later);
    ASSERT_EQ(box.count(), 1);
    EXPECT_EQ(box.getAll().front().groupName, QStringLiteral("VIP 2"));
}

TEST_F(CustomerRecordsTest, TreatmentCardsMapTheirLinesAndSubjectsTolerantly) {
    struct Case {
        const char* name;
        const char* answer;
        std::size_t lines;
        const char* subjectsJson;
    };
    const Case cases[] = {
        {"no lines, no subjects", R"({"id": 1})", 0, "[]"},
        {"lines not a list", R"({"id": 1, "customer_inventories": 5})", 0, "[]"},
        {"lines and a subject",
         R"({"id": 1, "card_type": 5, "customer_inventories": [{"id": 8, "product_id": 3, "quantity": 4.9}],
             "subjects": [{"id": 2, "title": "Da", "values": [{"value": "ok"}]}]})",
         1, R"([{"id":2,"title":"Da","subject_type":null,"values":[{"field_key":"","label":"","value":"ok"}]}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TreatmentCard card =
            TreatmentCardMapper().mapToEntity(TreatmentCardResponse::fromJson(Json::parse(c.answer)));
        EXPECT_FALSE(card.id);
        EXPECT_EQ(card.customerInventories.size(), c.lines);
        EXPECT_EQ(card.subjectsJson, QString::fromUtf8(c.subjectsJson));
    }
    const TreatmentCard card = TreatmentCardMapper().mapToEntity(TreatmentCardResponse::fromJson(
        Json::parse(R"({"id": 1, "customer_inventories": [{"id": 8, "quantity": 4.9, "used_quantity": 1}]})")));
    EXPECT_EQ(card.customerInventories.items().front().inventoryId, 8);
    EXPECT_EQ(card.customerInventories.items().front().quantity, 4);

    for (const char* text : {"", "not json", "{\"a\":1}", "[1, \"x\"]"}) {
        SCOPED_TRACE(text);
        TreatmentCard broken;
        broken.subjectsJson = QString::fromUtf8(text);
        EXPECT_TRUE(broken.subjects().isEmpty());
    }
    EXPECT_TRUE(TreatmentCard{}.subjects().isEmpty());
}

TEST_F(CustomerRecordsTest, StoredCardsKeepTheirLinesInOrderAndOneRowPerServerId) {
    store::Box<TreatmentCard>& cards = store_->box<TreatmentCard>();
    TreatmentCard card = TreatmentCardMapper().mapToEntity(TreatmentCardResponse::fromJson(Json::parse(
        R"({"id": 11, "customer_inventories": [{"id": 81, "product_id": 3}, {"id": 82, "product_id": 4}]})")));
    const std::int64_t id = cards.put(card);
    const std::optional<TreatmentCard> read = cards.get(id);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->customerInventories.size(), 2u);
    EXPECT_EQ(read->customerInventories.items()[0].inventoryId, 81);
    EXPECT_EQ(read->customerInventories.items()[1].inventoryId, 82);

    TreatmentCard again = TreatmentCardMapper().mapToEntity(
        TreatmentCardResponse::fromJson(Json::parse(R"({"id": 11, "note": "later"})")));
    cards.put(again);
    ASSERT_EQ(cards.count(), 1);
    EXPECT_EQ(cards.getAll().front().note, QStringLiteral("later"));
}

TEST_F(CustomerRecordsTest, RequestParamsWriteTheirKeysInOrderAndDropNulls) {
    GetCustomerDebtParam debt;
    debt.customerId = 7004;
    debt.partnerFlg = 0;
    EXPECT_EQ(debt.toJson().dump(),
              R"({"customer_id":7004,"date_from":null,"date_to":null,"partner_flg":0,)"
              R"("customer_flg":null,"customer_supplier_id":"0","report_type":"order","type":null,)"
              R"("debt_tracking_flg":"0"})");

    GetListCustomerAgencyParam agencies(11);
    agencies.inventoryTransactionFlg = 1;
    agencies.status = 1;
    agencies.parentFlg = 1;
    agencies.excludeSelf = 1;
    EXPECT_EQ(agencies.toMap().dump(),
              R"({"inventory_transaction_flg":1,"status":1,"parent_flg":1,"exclude_self":1,"shop_id":11})");

    GetListCustomerParam suppliers;
    suppliers.status = 1;
    suppliers.customerFlg = 2;
    suppliers.customerSupplierId = 5;
    EXPECT_EQ(suppliers.toMap().dump(), R"({"status":1,"customer_flg":2,"customer_supplier_id":5})");

    const PartnerOrBranchDto bare = PartnerOrBranchDto::fromResponse(CustomerAgencyResponse{});
    EXPECT_EQ(bare.id, -1);
    EXPECT_EQ(bare.name, QString());
    const CustomerDebtDto report = CustomerDebtDto::fromJson(Json::parse(R"({"total_debt": 5, "details": 3})"));
    EXPECT_EQ(report.totalDebt, 5.0);
    EXPECT_FALSE(report.details);
}

}  // namespace
