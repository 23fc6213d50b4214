#include "staff_test_fixture.h"

#include "common/crypto/crypto_utils.h"
#include "common/sync/sync_data_type.h"
#include "data/entities/staff/staff_collaborator_partner.h"
#include "data/entities/staff/staff_group.h"
#include "data/staff/staff_secrets.h"
#include "data/table/server_list.h"

namespace {

using StaffUseCaseTest = StaffTillTest;

TEST_F(StaffUseCaseTest, TheStaffSyncAsksForTheDigestsAndTheOwnerAndKeepsOnlyVerifiers) {
    signInOwner();
    cloud_.clearRequests();
    syncWait(staff_->syncStaff());

    ASSERT_EQ(cloud_.requests().size(), 1u);
    const local_cloud::CloudRequest& sent = cloud_.requests().front();
    EXPECT_EQ(sent.path, QStringLiteral("/api/getListStaff"));
    EXPECT_EQ(sent.query.queryItemValue(QStringLiteral("v")), QStringLiteral("2"));
    EXPECT_EQ(sent.json(), (Json{{"shop_id", cloud_.demoShopId()}, {"locale", "vi"},
                                 {"with_auth_data", 1}, {"with_owner", 1}}));

    const QList<Staff> rows = staff_->loadAllStaff();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].staffId, 2001);  // the server's order
    EXPECT_EQ(rows[1].username, QStringLiteral("cashier01"));
    EXPECT_EQ(rows[1].branchRoles.size(), 0);

    // Not one seeded secret's digest is on disk, and the verifiers still answer.
    store_.reset();
    const QByteArray files = allFileBytes();
    for (const char* secret : {"DemoOwner#2026", "246810", "135790", "112233"}) {
        EXPECT_FALSE(files.contains(CryptoUtils::hashSha1(QString::fromUtf8(secret)).toUtf8()))
            << secret;
    }
    store_ = store::Store::open(dir_.path() + "/db", store::getStoreModel());
    StaffLocalImpl reopened(std::make_shared<AppDatabase>(store_), secrets_);
    const std::optional<Staff> owner = reopened.loadStaffByPassAndUser(
        CryptoUtils::hashSha1(QStringLiteral("DemoOwner#2026")), QStringLiteral("OWNER@demo.zentil.local"));
    ASSERT_TRUE(owner.has_value());
    EXPECT_EQ(owner->staffId, 2001);
    EXPECT_TRUE(StaffSecrets::matches(*reopened.loadStaffById(2002), StaffSecrets::Kind::pin,
                                      CryptoUtils::hashSha1(QStringLiteral("246810"))));
}

TEST_F(StaffUseCaseTest, AFailedOrUnreadableAnswerKeepsEveryBoxAndOnlyAnEmptyListEmptiesIt) {
    signInOwner();
    syncWait(staff_->syncStaff());
    syncWait(staff_->syncStaffGroup());
    syncWait(partners_->syncStaffCollaboratorPartners());
    struct Sync {
        const char* name;
        const char* path;
        std::function<QCoro::Task<void>()> run;
        std::function<qsizetype()> rows;
        qsizetype seeded;
    };
    const Sync syncs[] = {
        {"staff", "/api/getListStaff", [this] { return staff_->syncStaff(); },
         [this] { return staff_->loadAllStaff().size(); }, 5},
        {"groups", "/api/getListAccountGroup", [this] { return staff_->syncStaffGroup(); },
         [this] { return staffLocal_->loadAllStaffGroups().size(); }, 2},
        {"partners", "/api/getListStaffCollaboratorPartner",
         [this] { return partners_->syncStaffCollaboratorPartners(); },
         [this] { return partners_->getAllStaffCollaboratorPartners().size(); }, 4},
    };
    struct Outcome {
        const char* name;
        local_cloud::CloudFault fault;
        bool fails;
        qsizetype rowsAfter;  // -1: as seeded
    };
    local_cloud::CloudFault serverError;
    serverError.status = 500;
    local_cloud::CloudFault envelopeError;
    envelopeError.errorCode = 3;
    local_cloud::CloudFault object;
    object.data = Json{{"list", Json::array()}};
    local_cloud::CloudFault text;
    text.data = "not a list";
    local_cloud::CloudFault empty;
    empty.data = Json::array();
    const Outcome outcomes[] = {
        {"server error", serverError, true, -1},
        {"envelope error", envelopeError, true, -1},
        {"data is an object", object, true, -1},
        {"data is a text", text, true, -1},
        {"an empty list", empty, false, 0},
    };
    for (const Sync& sync : syncs) {
        for (const Outcome& outcome : outcomes) {
            SCOPED_TRACE(std::string(sync.name) + ": " + outcome.name);
            cloud_.failNext(QString::fromLatin1(sync.path), outcome.fault);
            if (outcome.fails) {
                EXPECT_ANY_THROW(syncWait(sync.run()));
            } else {
                EXPECT_NO_THROW(syncWait(sync.run()));
            }
            EXPECT_EQ(sync.rows(), outcome.rowsAfter < 0 ? sync.seeded : outcome.rowsAfter);
            if (outcome.rowsAfter == 0) syncWait(sync.run());  // seeded again
        }
    }
}

TEST_F(StaffUseCaseTest, EditsAreAnnouncedOnlyWhenTheServerTookThemAndNeverTouchTheBox) {
    signInOwner();
    syncWait(staff_->syncStaff());
    const Staff created = syncWait(staff_->newAccount(
        Json{{"username", "moi01"}, {"full_name", "Nhân viên mới"}, {"account_group_id", 7}}));
    EXPECT_EQ(created.staffId, 2101);
    EXPECT_EQ(created.accountGroupId, 7);
    EXPECT_EQ(created.customerSupplierGroupId, 7);
    const Staff updated = syncWait(staff_->updateAccount(Json{{"id", 2101}, {"account_group_id", 7}}));
    EXPECT_FALSE(updated.customerSupplierGroupId.has_value());
    syncWait(staff_->deleteAccount(Json{{"id", "2003"}, {"shop_id", cloud_.demoShopId()}}));
    const StaffGroup group = syncWait(staff_->newAccountGroup(StaffGroup::fake().toJson()));
    EXPECT_EQ(group.groupName, QStringLiteral("Nhóm nhân viên"));
    EXPECT_EQ(announced_, (std::vector<SyncDataType>{SyncDataType::employee, SyncDataType::employee,
                                                      SyncDataType::employee,
                                                      SyncDataType::employeeGroup}));
    EXPECT_EQ(staff_->loadAllStaff().size(), 5);

    announced_.clear();
    local_cloud::CloudFault refused;
    refused.status = 500;
    cloud_.failNext(QStringLiteral("/api/deleteAccount"), refused);
    EXPECT_ANY_THROW(syncWait(staff_->deleteAccount(Json{{"id", "2002"}})));
    local_cloud::CloudFault noObject;
    noObject.data = Json::array();
    cloud_.failNext(QStringLiteral("/api/updateAccount"), noObject);
    try {
        syncWait(staff_->updateAccount(Json{{"id", 2001}}));
        ADD_FAILURE() << "an answer without an object was taken";
    } catch (const ServerListFormatError&) {
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    EXPECT_TRUE(announced_.empty());

    cloud_.clearRequests();
    EXPECT_TRUE(syncWait(staff_->updateStaffBusyFlg({3, 5})));
    EXPECT_EQ(cloud_.requests().back().json()["staff_ids"], Json::array({3, 5}));
    EXPECT_EQ(cloud_.requests().back().json()["busy_flg"], 1);
    cloud_.failNext(QStringLiteral("/api/updateStaffBusyFlg"), refused);
    EXPECT_FALSE(syncWait(staff_->updateStaffBusyFlg({3})));
}

TEST_F(StaffUseCaseTest, PartnersKeepTheAnswersOrderAndMarkMissingFlags) {
    signInOwner();
    cloud_.clearRequests();
    const QList<StaffCollaboratorPartner> other = syncWait(partners_->getStaffCollaboratorPartner(5));
    EXPECT_TRUE(other.isEmpty());
    EXPECT_EQ(cloud_.requests().back().json(),
              (Json{{"shop_id", 5}, {"staff_flg", 1}, {"partner_flg", 1}, {"collaborator_flg", 1}}));
    EXPECT_TRUE(partners_->getAllStaffCollaboratorPartners().isEmpty());

    syncWait(partners_->syncStaffCollaboratorPartners());
    EXPECT_EQ(cloud_.requests().back().json()["shop_id"], cloud_.demoShopId());
    const QList<StaffCollaboratorPartner> stored = partners_->getAllStaffCollaboratorPartners();
    ASSERT_EQ(stored.size(), 4);
    EXPECT_EQ(stored[0].staffCollaboratorPartnerId, 9002);
    EXPECT_EQ(stored[3].name, QStringLiteral("Đối tác Minh"));
    EXPECT_EQ(stored[3].staffFlg, -1);
    EXPECT_EQ(stored[3].customerFlg, 2);

    local_cloud::CloudFault twice;
    twice.data = Json::array({{{"id", 1}, {"name", "A"}}, {{"id", 1}, {"name", "B"}}, {{"name", "C"}}});
    cloud_.failNext(QStringLiteral("/api/getListStaffCollaboratorPartner"), twice);
    syncWait(partners_->syncStaffCollaboratorPartners());
    const QList<StaffCollaboratorPartner> replaced = partners_->getAllStaffCollaboratorPartners();
    ASSERT_EQ(replaced.size(), 2);
    EXPECT_EQ(replaced[0].name, QStringLiteral("B"));
    EXPECT_EQ(replaced[1].staffCollaboratorPartnerId, 0);
}

}  // namespace
