#include "data/entities/shop/branch.h"
#include "data/entities/shop/branch_role.h"
#include "data/entities/shop/region.h"
#include "data/store/box.h"
#include "data/store/store.h"
#include "data/store/store_model.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

TEST(BranchRoleTest, ReadsTheRoleKeyAndWritesThePermissionKeyAsText) {
    const BranchRole role = BranchRole::fromJson(Json::parse(
        R"({"id": 9, "shop_branch_id": "1002", "shop_branch_name": "Chi nhánh 2",
            "role_permission_id": 502, "role_permission_name": "null"})"));
    EXPECT_FALSE(role.id.has_value());  // not one of the keys read
    EXPECT_EQ(role.shopBranchId, 1002);
    EXPECT_EQ(role.shopBranchName, QStringLiteral("Chi nhánh 2"));
    EXPECT_EQ(role.rolePermissionId, 502);
    EXPECT_FALSE(role.rolePermissionName.has_value());
    EXPECT_EQ(role.toJson().dump(), R"({"shop_branch_id":"1002","permission_id":"502"})");
    EXPECT_EQ(BranchRole::fromJson(Json::object()).toJson().dump(),
              R"({"shop_branch_id":null,"permission_id":null})");
}

TEST(BranchRoleTest, TheDeclaredRecordsBindToTheStoresModel) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto store = store::Store::open(dir.path() + "/db", store::getStoreModel());
    BranchRole first;
    first.shopBranchId = 1001;
    first.rolePermissionName = QStringLiteral("first");
    BranchRole second = first;
    second.rolePermissionName = QStringLiteral("second");
    store->box<BranchRole>().put(first);
    store->box<BranchRole>().put(second);
    ASSERT_EQ(store->box<BranchRole>().getAll().size(), 1u);
    EXPECT_EQ(store->box<BranchRole>().getAll()[0].rolePermissionName, QStringLiteral("second"));

    Branch branch;
    branch.shopId = 1001;
    branch.name = QStringLiteral("Zentil Demo Café");
    const int64_t branchId = store->box<Branch>().put(branch);
    EXPECT_GT(branchId, 0);
    EXPECT_EQ(store->box<Branch>().get(branchId)->name, branch.name);

    Region region;
    region.regionId = 79;
    region.name = QStringLiteral("Hồ Chí Minh");
    region.countryId = 1;
    const int64_t regionId = store->box<Region>().put(region);
    EXPECT_EQ(store->box<Region>().get(regionId)->countryId, 1);
}

}  // namespace
