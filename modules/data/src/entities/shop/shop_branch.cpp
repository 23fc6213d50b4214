#include "data/entities/shop/shop_branch.h"

#include "../order/entity_table.h"
#include "data/store/box.h"
#include "network/models/shop_branch_response.h"

#include <QDateTime>
#include <QHash>

namespace {

using store::PropertyFlags::kProgramChosenId;

const entity_table::Table<ShopBranch>& shopBranchTable() {
    using B = ShopBranch;
    static const entity_table::Table<B> table(
        "ShopBranch",
        {
            TABLE_FIELD(B, id, nullptr).store(1, 4654322814608552691ULL, kProgramChosenId),
            TABLE_FIELD(B, accountId, nullptr).store(2, 5754719785243732001ULL),
            TABLE_FIELD(B, shopId, nullptr).store(3, 5060007302847309716ULL),
            TABLE_FIELD(B, shopName, nullptr).store(4, 2618194989218413984ULL),
            TABLE_FIELD(B, rolePermissionId, nullptr).store(5, 7623431051178499433ULL),
            TABLE_FIELD(B, token, nullptr).store(6, 7787457824553931592ULL),
            TABLE_FIELD(B, mainshopFlg, nullptr).store(7, 7765326112212048459ULL),
            TABLE_FIELD(B, regdate, nullptr).store(8, 3158731530962976221ULL),
            TABLE_FIELD(B, menuKeys, nullptr).store(9, 3000129596646559695ULL),
            TABLE_FIELD(B, pushOptions, nullptr).store(10, 2264342850418686889ULL),
            TABLE_FIELD(B, pushOptionsExtra, nullptr).store(11, 1595082869819546409ULL),
            TABLE_FIELD(B, deletedAt, nullptr).store(12, 6845629252358594114ULL),
            TABLE_FIELD(B, spareText, nullptr).store(13, 1220408140190395162ULL),
            TABLE_FIELD(B, showDateFormat, nullptr).store(14, 1951070051768676252ULL),
            TABLE_FIELD(B, shopLogoImage, nullptr).store(15, 150419292098684842ULL),
            TABLE_FIELD(B, address, nullptr).store(16, 3287430729168378179ULL),
            TABLE_FIELD(B, mainShopid, nullptr).store(17, 2153111661711502523ULL),
            TABLE_FIELD(B, shopPhone, nullptr).store(18, 805616412222129684ULL),
            TABLE_FIELD(B, email, nullptr).store(19, 4035435314097531445ULL),
            TABLE_FIELD(B, shopWardName, nullptr).store(20, 3170642767591346859ULL),
            TABLE_FIELD(B, shopWardId, nullptr).store(21, 4880500316311999215ULL),
            TABLE_FIELD(B, shopRegionName, nullptr).store(22, 2170062649159227707ULL),
            TABLE_FIELD(B, shopRegionId, nullptr).store(23, 4437706020780756615ULL),
            TABLE_FIELD(B, shopTownName, nullptr).store(24, 4573842997984433369ULL),
            TABLE_FIELD(B, shopTownId, nullptr).store(25, 111051636476820774ULL),
            TABLE_FIELD(B, shopCountryName, nullptr).store(26, 7541466289657367121ULL),
            TABLE_FIELD(B, shopCountryId, nullptr).store(27, 5942416115420129558ULL),
            TABLE_FIELD(B, imageDomain, nullptr).store(28, 659951928936157810ULL),
        });
    return table;
}

template <class T>
std::size_t shopBranchHashOf(const std::optional<T>& value) {
    return value ? std::size_t(qHash(*value)) : 0;
}

template <class T>
std::size_t shopBranchHashOf(const T& value) {
    return std::size_t(qHash(value));
}

}  // namespace

ShopBranch ShopBranch::fromResponse(const ShopBranchResponse& r) {
    ShopBranch b;
    b.id = r.id;
    b.accountId = r.accountId;
    b.shopId = r.shopId;
    b.shopName = r.shopName;
    b.rolePermissionId = r.rolePermissionId;
    b.token = r.token;
    b.mainshopFlg = r.mainshopFlg;
    b.regdate = r.regdate;
    b.menuKeys = r.menuKeys;
    b.pushOptions = r.pushOptions;
    b.pushOptionsExtra = r.pushOptionsExtra;
    b.deletedAt = r.deletedAt;
    b.showDateFormat = r.showDateFormat;
    b.shopLogoImage = r.shopLogoImage;
    b.address = r.address;
    b.mainShopid = r.mainShopid;
    b.shopPhone = r.shopPhone;
    b.email = r.email;
    b.shopWardName = r.wardName;
    b.shopWardId = r.wardId;
    b.shopRegionName = r.regionName;
    b.shopRegionId = r.regionId;
    b.shopTownName = r.townName;
    b.shopTownId = r.townId;
    b.shopCountryName = r.countryName;
    b.shopCountryId = r.countryId;
    b.imageDomain = r.imageDomain;
    return b;
}

ShopBranch ShopBranch::fromUser(std::int64_t accountId, std::optional<std::int64_t> shopId,
                                const std::optional<QString>& token,
                                const std::optional<QString>& shopName) {
    ShopBranch b;
    b.id = shopId.value_or(0);
    b.shopId = shopId.value_or(0);
    b.accountId = accountId;
    b.token = token.value_or(QString());
    b.shopName = shopName.value_or(QString());
    // A constant, so that two calls give equal records.
    b.regdate = QDateTime(QDate(2025, 12, 10), QTime(0, 0))
                    .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return b;
}

bool operator==(const ShopBranch& a, const ShopBranch& b) {
    return &a == &b || shopBranchTable().equal(a, b);
}

std::size_t qHash(const ShopBranch& b, std::size_t seed) {
    std::size_t h = seed;
    for (std::size_t part :
         {shopBranchHashOf(b.id), shopBranchHashOf(b.accountId), shopBranchHashOf(b.shopId),
          shopBranchHashOf(b.shopName), shopBranchHashOf(b.rolePermissionId),
          shopBranchHashOf(b.token), shopBranchHashOf(b.mainshopFlg), shopBranchHashOf(b.regdate),
          shopBranchHashOf(b.menuKeys), shopBranchHashOf(b.pushOptions),
          shopBranchHashOf(b.pushOptionsExtra), shopBranchHashOf(b.deletedAt),
          shopBranchHashOf(b.spareText), shopBranchHashOf(b.showDateFormat),
          shopBranchHashOf(b.shopLogoImage), shopBranchHashOf(b.address),
          shopBranchHashOf(b.mainShopid), shopBranchHashOf(b.shopPhone), shopBranchHashOf(b.email),
          shopBranchHashOf(b.shopWardName), shopBranchHashOf(b.shopWardId),
          shopBranchHashOf(b.shopRegionName), shopBranchHashOf(b.shopRegionId),
          shopBranchHashOf(b.shopTownName), shopBranchHashOf(b.shopTownId),
          shopBranchHashOf(b.shopCountryName), shopBranchHashOf(b.shopCountryId),
          shopBranchHashOf(b.imageDomain)}) {
        h ^= part;
    }
    return h;
}

const store::EntityDef<ShopBranch>& ShopBranch::storeEntity() {
    static const store::EntityDef<ShopBranch> def{"ShopBranch", 36, shopBranchTable().storeFields(),
                                                  {}};
    return def;
}
