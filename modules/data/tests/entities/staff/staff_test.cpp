#include "data/entities/staff/staff.h"
#include "data/entities/staff/staff_group.h"

#include "common/crypto/crypto_utils.h"
#include "common/secret_store.h"
#include "data/app_database.h"
#include "data/staff/staff_repository.h"
#include "data/staff/staff_secrets.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "network/models/account_response.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(StaffJsonTest, ServerValuesAreReadTolerantly) {
    struct Case {
        const char* name;
        const char* json;
        std::function<void(const Staff&)> check;
    };
    const Case cases[] = {
        {"id as text", R"({"id":"15"})", [](const Staff& s) { EXPECT_EQ(s.staffId, 15); }},
        {"id as decimal", R"({"id":15.9})", [](const Staff& s) { EXPECT_EQ(s.staffId, 15); }},
        {"login flag true", R"({"login_flg":true})", [](const Staff& s) { EXPECT_EQ(s.loginFlg, 1); }},
        {"shop id not a number", R"({"shop_id":"abc"})",
         [](const Staff& s) { EXPECT_FALSE(s.shopId.has_value()); }},
        {"the text null", R"({"email":"null"})",
         [](const Staff& s) { EXPECT_FALSE(s.email.has_value()); }},
        {"number as text", R"({"phone":905})",
         [](const Staff& s) { EXPECT_EQ(s.phone, QStringLiteral("905")); }},
        {"user name lower-cased", R"({"username":"Thu.Ngan"})",
         [](const Staff& s) { EXPECT_EQ(s.username, QStringLiteral("thu.ngan")); }},
        {"no user name", R"({})", [](const Staff& s) { EXPECT_EQ(s.username, QString()); }},
        {"branch roles as a JSON text", R"({"branch_role":"[{\"shop_branch_id\":3}]"})",
         [](const Staff& s) {
             ASSERT_EQ(s.branchRoles.size(), 1);
             EXPECT_EQ(s.branchRoles[0].shopBranchId, 3);
         }},
        {"branch roles as an object", R"({"branch_role":{"shop_branch_id":3}})",
         [](const Staff& s) { EXPECT_TRUE(s.branchRoles.isEmpty()); }},
        {"digest kept as received", R"({"pin_code":"AbC","password":"x"})",
         [](const Staff& s) {
             EXPECT_EQ(s.pinCode, QStringLiteral("AbC"));
             EXPECT_EQ(s.passWord, QStringLiteral("x"));
         }},
        {"picture read", R"({"portrait_img":"a.png","checkin_flg":"1"})",
         [](const Staff& s) {
             EXPECT_EQ(s.portraitImg, QStringLiteral("a.png"));
             EXPECT_EQ(s.checkInFlg, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Staff staff = Staff::fromJson(Json::parse(c.json));
        EXPECT_FALSE(staff.id.has_value());
        c.check(staff);
    }
}

TEST(StaffJsonTest, TheAccountFormHasItsFortyThreeKeysInOrderAndNoStoredSecret) {
    Staff staff = Staff::fromJson(Json::parse(
        R"({"id":7,"shop_id":1001,"username":"A","password":"p-digest","pin_code":"q-digest",
            "token":"t","portrait_img":"a.png","role":3,"login_flg":1,"login_type":1,
            "branch_role":[{"shop_branch_id":1}]})"));
    staff.id = 99;
    const Json json = staff.toJson();
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    const std::vector<std::string> expected = {
        "id", "shop_id", "username", "email", "full_name", "phone", "address", "orderpass",
        "role_shop", "langcode", "timework", "token", "role_permission_id",
        "role_permission_name", "account_group_id", "account_group_name", "commission_id",
        "customer_supplier_group_id", "isAgencyAccount", "shipping_flg", "partner_flg",
        "customer_flg", "collaborator_flg", "account_flg", "pin_code", "shop_branch_name",
        "customer_supplier_id", "invite_code", "password", "login_flg", "login_type",
        "description", "portrait_img", "device_type_flg", "portrait_img_x", "portrait_img_y",
        "portrait_img_w", "portrait_img_h", "is_image_change", "checkin_flg", "busy_flg", "role",
        "avatar"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(json["id"], 7);
    EXPECT_TRUE(json["password"].is_null());
    EXPECT_TRUE(json["pin_code"].is_null());
    EXPECT_TRUE(json["portrait_img"].is_null());
    EXPECT_EQ(json["device_type_flg"], "1");
    EXPECT_EQ(json["is_image_change"], "0");
    EXPECT_EQ(json["role"], 3);
    EXPECT_EQ(json["token"], "t");

    const Staff copy = staff.copyWith(std::nullopt, QStringLiteral("d"), std::nullopt,
                                      QStringLiteral("F"), 0, std::nullopt, 1002, std::nullopt);
    EXPECT_FALSE(copy.id.has_value());
    EXPECT_EQ(copy.branchRoles, staff.branchRoles);
    EXPECT_EQ(copy.shopId, 1002);
    EXPECT_EQ(copy.loginFlg, 0);
    EXPECT_FALSE(copy.token.has_value());
    EXPECT_EQ(copy.pinCode, staff.pinCode);
    EXPECT_EQ(Staff::fake().fullName, QStringLiteral("Nhân viên"));
}

TEST(StaffGroupJsonTest, DefaultsApplyOnlyWhereTheGroupFormNeedsThem) {
    const StaffGroup group =
        StaffGroup::fromJson(Json::parse(R"({"id":"12","group_name":null,"memo":"null"})"));
    EXPECT_EQ(group.groupId, 12);
    EXPECT_FALSE(group.groupName.has_value());
    EXPECT_FALSE(group.memo.has_value());
    EXPECT_EQ(group.toJson().dump(),
              R"({"id":12,"shop_id":null,"group_name":null,"memo":null,"customer_flg":null,)"
              R"("supplier_flg":null,"account_flg":1,"is_default_customer_agency_register":0,)"
              R"("collaborator_flg":null,"shipping_flg":null})");
    StaffGroup stored = group;
    stored.id = 4;
    const StaffGroup copy = stored.copyWith(QStringLiteral("Giao hàng"), std::nullopt, 1, 1001);
    EXPECT_FALSE(copy.id.has_value());
    EXPECT_EQ(copy.groupId, 12);
    EXPECT_EQ(copy.shippingFlg, 1);
}

TEST(StaffParamsTest, TheListQueryAlwaysAsksForTheDigestsAndNamesTheOwnerOnlyWhenWanted) {
    StaffParams plain;
    EXPECT_EQ(plain.toMap(), (Json{{"with_auth_data", 1}}));
    StaffParams full(5);
    full.staffName = QStringLiteral("Lan");
    full.withOwner = true;
    EXPECT_EQ(full.toMap(),
              (Json{{"staff_name", "Lan"}, {"with_auth_data", 1}, {"with_owner", 1}, {"shop_id", 5}}));

    const Staff mapped = AccountStaffMapper().mapToEntity(
        AccountResponse::fromJson(Json{{"id", 3}, {"username", "Thu.Ngan"}, {"password", "d"}}));
    EXPECT_EQ(mapped.staffId, 3);
    EXPECT_EQ(mapped.username, QStringLiteral("Thu.Ngan"));
    EXPECT_EQ(mapped.passWord, QStringLiteral("d"));
    EXPECT_FALSE(mapped.pinCode.has_value());
    EXPECT_TRUE(mapped.branchRoles.isEmpty());
}

// The staff box over a real store and secret key, as the offline sign-in reads it.
class StaffLocalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        secrets_ = std::make_shared<SecretStore>(dir_.path() + "/key");
        store_ = store::Store::open(dir_.path() + "/db", store::getStoreModel());
        local_ = std::make_unique<StaffLocalImpl>(std::make_shared<AppDatabase>(store_), secrets_);
    }

    static Staff row(std::int64_t id, const char* user, const char* pin, const char* pass,
                     std::int64_t loginFlg = 1) {
        Staff s = Staff::fromJson(Json{{"id", id}, {"username", user}, {"login_flg", loginFlg}});
        if (pin) s.pinCode = CryptoUtils::hashSha1(QString::fromUtf8(pin));
        if (pass) s.passWord = CryptoUtils::hashSha1(QString::fromUtf8(pass));
        s.customerSupplierId = id + 7000;
        s.token = QStringLiteral("bearer-of-%1").arg(id);
        return s;
    }

    QByteArray allFileBytes() const {
        QByteArray bytes;
        QDirIterator it(dir_.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly)) bytes += file.readAll();
        }
        return bytes;
    }

    QTemporaryDir dir_;
    std::shared_ptr<SecretStore> secrets_;
    std::shared_ptr<store::Store> store_;
    std::unique_ptr<StaffLocalImpl> local_;
};

TEST_F(StaffLocalTest, DigestsAndTokensAreNeverStoredAsReceivedYetStillMatch) {
    local_->insertStaffs({row(1, "Thu.Ngan", "2468", nullptr), row(2, "chu", nullptr, "mật khẩu"),
                          row(3, "khoa", "9999", nullptr, 0), row(4, "rong", "", nullptr)});
    store_.reset();
    const QByteArray files = allFileBytes();
    for (const char* secret : {"2468", "mật khẩu", "9999"}) {
        EXPECT_FALSE(files.contains(CryptoUtils::hashSha1(QString::fromUtf8(secret)).toUtf8())) << secret;
    }
    for (int id : {1, 2, 3}) {
        EXPECT_FALSE(files.contains(QStringLiteral("bearer-of-%1").arg(id).toUtf8())) << id;
    }
    SetUp();

    const QString pin = CryptoUtils::hashSha1(QStringLiteral("2468"));
    ASSERT_TRUE(local_->loadStaffByPinCode(pin).has_value());
    EXPECT_EQ(local_->loadStaffByPinCode(pin)->staffId, 1);
    EXPECT_EQ(local_->loadStaffByPinCode(pin)->token, QStringLiteral("bearer-of-1"));
    EXPECT_FALSE(local_->loadStaffByPinCode(pin.toUpper()).has_value());
    const QString pass = CryptoUtils::hashSha1(QStringLiteral("mật khẩu"));
    EXPECT_EQ(local_->loadStaffByPassAndUser(pass, QStringLiteral("CHU"))->staffId, 2);
    EXPECT_FALSE(local_->loadStaffByPassAndUser(pass, QStringLiteral("thu.ngan")).has_value());
    // A row that may not sign in keeps no verifier; an empty digest never becomes one.
    EXPECT_FALSE(local_->loadStaffByPinCode(CryptoUtils::hashSha1(QStringLiteral("9999"))).has_value());
    EXPECT_FALSE(local_->loadStaffById(4)->pinCode.has_value());
    EXPECT_FALSE(local_->loadStaffByPinCode(QString()).has_value());
    EXPECT_FALSE(local_->loadStaffByPinCode(QStringLiteral("da39a3ee5e6b4b0d3255bfef95601890afd80709")));
}

TEST_F(StaffLocalTest, APinSharedByTwoAccountsNamesNeitherOfThem) {
    local_->insertStaffs({row(7, "an", "1357", nullptr), row(8, "binh", "1357", nullptr),
                          row(9, "chi", "8642", nullptr)});
    EXPECT_FALSE(local_->loadStaffByPinCode(CryptoUtils::hashSha1(QStringLiteral("1357"))).has_value());
    EXPECT_EQ(local_->loadStaffByPinCode(CryptoUtils::hashSha1(QStringLiteral("8642")))->staffId, 9);
}

TEST_F(StaffLocalTest, RowsReplaceByServerIdAndListsBelongToTheCaller) {
    Staff first = row(5, "a", nullptr, nullptr);
    first.branchRoles = {BranchRole{std::nullopt, 1, QStringLiteral("B"), 2, QStringLiteral("R")}};
    Staff later = row(5, "b", nullptr, nullptr);
    local_->insertStaffs({first, later, row(6, "c", nullptr, nullptr)});
    QList<Staff> all = local_->loadAllStaff();
    ASSERT_EQ(all.size(), 2);
    // The later object replaced the earlier one (a new row), before the third was stored.
    EXPECT_EQ(all[0].username, QStringLiteral("b"));
    EXPECT_TRUE(all[0].branchRoles.isEmpty());
    EXPECT_EQ(all[1].staffId, 6);
    all.push_back(Staff::fake());
    EXPECT_EQ(local_->loadAllStaff().size(), 2);

    EXPECT_TRUE(local_->loadStaffBySupplierIds({}).isEmpty());
    EXPECT_TRUE(local_->loadStaffBySupplierIds({1}).isEmpty());
    EXPECT_EQ(local_->loadStaffBySupplierIds({7005, 7005, 7006}).size(), 2);
    EXPECT_EQ(local_->loadStaffBySupplierId(7006)->staffId, 6);
    local_->removeAllStaff();
    EXPECT_TRUE(local_->loadAllStaff().isEmpty());
}

}  // namespace
