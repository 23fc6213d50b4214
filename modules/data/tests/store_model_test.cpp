#include "data/store/store_model.h"
#include "data/store/box.h"
#include "data/store/model.h"
#include "data/store/store.h"
#include "data/store/store_exception.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <numeric>
#include <set>

namespace {

using store::getStoreModel;
using store::PropertyType;

// The entity table as the product's data model lists it: id, entity, properties, last property
// id, property ids not in use, key (property, property id, kind, index id).
const char* const kEntityTable = R"(
1 | `AgencySetting` | 82 | 82 | - | `agencyId` (2), 64-bit integer, index 1
2 | `Area` | 11 | 11 | - | `areaId` (2), 64-bit integer, index 2
3 | `Asset` | 15 | 15 | - | `assetId` (2), 64-bit integer, index 3
4 | `AssetGroup` | 4 | 4 | - | `assetGroupId` (2), 64-bit integer, index 4
5 | `Branch` | 8 | 8 | - | `shopId` (2), 64-bit integer, index 5
6 | `BranchRole` | 5 | 5 | - | `shopBranchId` (2), 64-bit integer, index 6
7 | `Category` | 20 | 20 | - | `categoryId` (2), 64-bit integer, index 7
8 | `CommissionDetail` | 19 | 19 | - | `commisisionMasterId` (2), 64-bit integer, index 8
9 | `CommissionProduct` | 15 | 16 | 2 | `compositeId` (14), string, index 46
10 | `Customer` | 76 | 77 | 60 | `customerId` (2), 64-bit integer, index 10
11 | `CustomerGroup` | 23 | 23 | - | `groupId` (2), 64-bit integer, index 11
12 | `CustomerInventory` | 32 | 32 | - | `inventoryId` (32), 64-bit integer, index 48
13 | `Device` | 21 | 21 | - | `deviceId` (2), 64-bit integer, index 13
16 | `Menu` | 14 | 15 | 13 | `menuId` (2), 64-bit integer, index 16
19 | `Order` | 131 | 131 | - | `localId` (2), string, index 19
20 | `OrderItem` | 102 | 103 | 92 | `orderProductLocalId` (2), string, index 20
21 | `OrderPda` | 17 | 17 | - | `key` (2), string, index 21
22 | `OrderStatus` | 16 | 16 | - | `statusId` (2), 64-bit integer, index 22
24 | `PrintTemplateConfig` | 9 | 9 | - | `templateConfigId` (2), 64-bit integer, index 24
25 | `Product` | 111 | 114 | 38, 85, 93 | `productId` (2), 64-bit integer, index 25
26 | `Promotion` | 56 | 56 | - | `compositeId` (53), string, index 68
27 | `PromotionDetail` | 31 | 31 | - | `promotionDetailId` (2), 64-bit integer, index 27
28 | `PushNotification` | 8 | 8 | - | `key` (2), 64-bit integer, index 28
29 | `RecentlyShift` | 75 | 75 | - | `recentlyShiftId` (2), 64-bit integer, index 29
30 | `Region` | 11 | 11 | - | `regionId` (2), 64-bit integer, index 30
31 | `Role` | 12 | 12 | - | `roleId` (2), 64-bit integer, index 31
32 | `RolePermission` | 11 | 11 | - | `shopId` (2), 64-bit integer, index 32
33 | `RoleShopBranch` | 10 | 10 | - | `shopId` (2), 64-bit integer, index 33
34 | `SaleChannel` | 13 | 14 | 5 | `channelId` (2), 64-bit integer, index 34
35 | `ShiftWorkingHours` | 10 | 11 | 9 | `shiftId` (2), 64-bit integer, index 35
36 | `ShopBranch` | 28 | 28 | - | none (id chosen by the program)
37 | `ShopDevice` | 16 | 17 | 16 | `deviceId` (17), 64-bit integer, index 57
38 | `ShopOptions` | 143 | 146 | 42, 88, 120 | none (id chosen by the program)
39 | `Staff` | 38 | 38 | - | `staffId` (2), 64-bit integer, index 37
40 | `StaffGroup` | 11 | 11 | - | `groupId` (2), 64-bit integer, index 38
41 | `Table` | 20 | 20 | - | `tableId` (2), 64-bit integer, index 39
42 | `TreatmentCard` | 24 | 24 | - | `treatmentCardId` (23), 64-bit integer, index 70
43 | `Unit` | 9 | 9 | - | `unitId` (2), 64-bit integer, index 41
44 | `UnitProduct` | 13 | 13 | - | `compositeKey` (13), string, index 59
46 | `User` | 30 | 33 | 23, 27, 29 | `accountId` (2), 64-bit integer, index 44
47 | `CommissionSaleChannel` | 5 | 5 | - | `compositeId` (2), string, index 47
48 | `ExternalOrderNotification` | 21 | 21 | - | `orderId` (2), string, index 49
49 | `OrderCode` | 4 | 4 | - | none (id chosen by the program)
50 | `OrderProcessing` | 5 | 5 | - | `processingId` (2), string, index 50
51 | `OrderSyncSchedule` | 3 | 3 | - | none
53 | `PrinterConfig` | 25 | 26 | 22 | `idSetting` (2), 64-bit integer, index 51
54 | `ProductOptionGroup` | 12 | 12 | - | `compositeId` (2), string, index 53
55 | `ProductOptionItem` | 32 | 32 | - | `compositeId` (2), string, index 54
56 | `ProductStock` | 7 | 7 | - | `compositeId` (4), string, index 56
57 | `StaffCollaboratorPartner` | 7 | 7 | - | `staffCollaboratorPartnerId` (2), 64-bit integer, index 58
58 | `AssistantDocument` | 6 | 6 | - | `documentId` (2), string, index 61
59 | `AssistantSuggestion` | 4 | 4 | - | `messageId` (2), string, index 62
60 | `KitchenPrintErrorLog` | 7 | 7 | - | none
62 | `KitchenPrintError` | 3 | 3 | - | `orderId` (2), string, index 64
63 | `CurrencyUnit` | 6 | 6 | - | none
64 | `ProductSuggestion` | 5 | 5 | - | `compositeId` (2), string, index 65
65 | `ShopWorkingHour` | 10 | 10 | - | `shopWorkingHourId` (2), 64-bit integer, index 69
)";

struct ExpectedEntity {
    uint32_t id;
    std::string name;
    uint32_t properties;
    uint32_t lastPropertyId;
    std::vector<uint32_t> gaps;
    std::optional<store::ModelIndex> key;
};

std::vector<ExpectedEntity> expectedEntities() {
    std::vector<ExpectedEntity> result;
    const QRegularExpression keyPattern(
        QStringLiteral("`(\\w+)` \\((\\d+)\\), (64-bit integer|string), index (\\d+)"));
    for (const QString& row : QString::fromUtf8(kEntityTable).split('\n', Qt::SkipEmptyParts)) {
        const QStringList cells = row.split(QStringLiteral(" | "));
        ExpectedEntity e;
        e.id = cells[0].toUInt();
        e.name = cells[1].mid(1, cells[1].size() - 2).toStdString();
        e.properties = cells[2].toUInt();
        e.lastPropertyId = cells[3].toUInt();
        if (cells[4] != QStringLiteral("-")) {
            for (const QString& gap : cells[4].split(',')) e.gaps.push_back(gap.trimmed().toUInt());
        }
        const auto match = keyPattern.match(cells[5]);
        if (match.hasMatch()) {
            store::ModelIndex key;
            key.propertyName = match.captured(1).toStdString();
            key.propertyId = match.captured(2).toUInt();
            key.type = match.captured(3) == QStringLiteral("string") ? PropertyType::String
                                                                     : PropertyType::Long;
            key.id = match.captured(4).toUInt();
            key.unique = true;
            e.key = key;
        }
        result.push_back(e);
    }
    return result;
}

TEST(StoreModelCatalogue, ListsEveryEntityWithItsIdsKeysAndGaps) {
    const store::Model& model = getStoreModel();
    EXPECT_THAT(model.validate(), ::testing::IsEmpty());
    const auto expected = expectedEntities();
    ASSERT_EQ(expected.size(), 57u);
    ASSERT_EQ(model.entities.size(), 57u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& want = expected[i];
        const auto& got = model.entities[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.propertyCount, want.properties);
        EXPECT_EQ(got.lastPropertyId, want.lastPropertyId);
        EXPECT_EQ(got.retiredPropertyIds, want.gaps);
        ASSERT_EQ(got.key.has_value(), want.key.has_value());
        if (want.key) {
            EXPECT_EQ(got.key->propertyName, want.key->propertyName);
            EXPECT_EQ(got.key->propertyId, want.key->propertyId);
            EXPECT_EQ(got.key->type, want.key->type);
            EXPECT_EQ(got.key->id, want.key->id);
        }
        const bool chosen =
            want.name == "ShopBranch" || want.name == "ShopOptions" || want.name == "OrderCode";
        EXPECT_EQ(got.programChosenId, chosen);
        EXPECT_EQ(*got.fixedFlags(1), chosen ? 129u : 1u);
    }

    // Totals and flag words as the model counts them.
    const uint32_t properties = std::accumulate(
        model.entities.begin(), model.entities.end(), 0u,
        [](uint32_t sum, const store::ModelEntity& e) { return sum + e.propertyCount; });
    EXPECT_EQ(properties, 1462u);
    int longKeys = 0, stringKeys = 0, valueIndexes = 0, hashIndexes = 0;
    for (const store::ModelIndex* index : model.allIndexes()) {
        switch (index->flags()) {
            case 32808:
                ++longKeys;
                break;
            case 34848:
                ++stringKeys;
                break;
            case 8:
                ++valueIndexes;
                break;
            case 2048:
                ++hashIndexes;
                break;
            default:
                ADD_FAILURE() << "unexpected flags " << index->flags();
        }
    }
    EXPECT_EQ(longKeys, 35);
    EXPECT_EQ(stringKeys, 16);
    EXPECT_EQ(valueIndexes, 4);
    EXPECT_EQ(hashIndexes, 2);
    EXPECT_EQ(model.allIndexes().size(), 57u);
}

TEST(StoreModelCatalogue, FurtherIndexesRelationsAndRetiredIds) {
    const store::Model& model = getStoreModel();
    struct Index {
        const char* entity;
        const char* property;
        uint32_t propertyId;
        uint32_t flags;
        uint32_t indexId;
    };
    const Index indexes[] = {{"Product", "productCategoryId", 20, 8, 52},
                             {"Product", "productNameNoDiacritics", 105, 2048, 60},
                             {"Promotion", "promotionId", 2, 8, 26},
                             {"ProductStock", "productId", 3, 8, 55},
                             {"ProductSuggestion", "sourceProductId", 3, 8, 66},
                             {"ProductSuggestion", "type", 5, 2048, 67}};
    int further = 0;
    for (const auto& e : model.entities) further += static_cast<int>(e.furtherIndexes.size());
    EXPECT_EQ(further, 6);
    for (const auto& want : indexes) {
        SCOPED_TRACE(want.property);
        const store::ModelEntity* e = model.entity(std::string_view(want.entity));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->fixedFlags(want.propertyId), want.flags);
        bool found = false;
        for (const auto& i : e->furtherIndexes) {
            found |= i.propertyName == want.property && i.id == want.indexId;
        }
        EXPECT_TRUE(found);
    }

    struct Relation {
        uint32_t id;
        const char* owner;
        const char* name;
        uint32_t target;
    };
    const Relation relations[] = {{2, "CommissionDetail", "commissionProducts", 9},
                                  {5, "Order", "orderItems", 20},
                                  {6, "OrderItem", "options", 55},
                                  {7, "Product", "units", 44},
                                  {8, "Promotion", "promotionDetail", 27},
                                  {13, "TreatmentCard", "customerInventories", 12},
                                  {14, "User", "roles", 32},
                                  {15, "CommissionDetail", "commissionSaleChannels", 47},
                                  {16, "Product", "optionGroups", 54},
                                  {17, "Product", "comboGroups", 54},
                                  {18, "ProductOptionGroup", "products", 55}};
    ASSERT_EQ(model.allRelations().size(), 11u);
    for (const auto& want : relations) {
        const store::ModelRelation* r =
            model.entity(std::string_view(want.owner))->relation(want.name);
        ASSERT_NE(r, nullptr) << want.name;
        EXPECT_EQ(r->id, want.id);
        EXPECT_EQ(r->targetEntityId, want.target);
    }
    EXPECT_EQ(model.relationsTargeting(55).size(), 2u);

    auto ids = [](const std::vector<store::IdUid>& items) {
        std::vector<uint32_t> result;
        for (const auto& i : items) result.push_back(i.id);
        return result;
    };
    using ::testing::ElementsAre;
    EXPECT_THAT(ids(model.retiredEntities), ElementsAre(14, 15, 17, 18, 23, 45, 52, 61));
    EXPECT_THAT(ids(model.retiredIndexes),
                ElementsAre(9, 12, 14, 15, 17, 18, 23, 36, 40, 42, 43, 45, 63));
    EXPECT_THAT(ids(model.retiredRelations), ElementsAre(1, 3, 4, 9, 10, 11, 12));

    EXPECT_EQ(model.lastEntity.id, 65u);
    EXPECT_EQ(model.lastEntity.uid, model.entity(std::string_view("ShopWorkingHour"))->uid);
    EXPECT_EQ(model.lastIndex.id, 70u);
    EXPECT_EQ(model.lastIndex.uid, model.entity(std::string_view("TreatmentCard"))->key->uid);
    EXPECT_EQ(model.lastRelation.id, 18u);
    EXPECT_EQ(model.lastRelation.uid,
              model.entity(std::string_view("ProductOptionGroup"))->relation("products")->uid);
}

TEST(StoreModelCatalogue, KeepsTheUidsTheOwnersFixed) {
    const store::Model& model = getStoreModel();
    struct Fixed {
        uint32_t entity;
        uint64_t uid;
        uint64_t lastPropertyUid;
        uint32_t indexId;
        uint64_t indexUid;
    };
    const Fixed fixed[] = {
        {21, 7506675684206511885ULL, 4236405400096511440ULL, 21, 1409969485794986594ULL},
        {22, 3237756378753906683ULL, 4189607392255063361ULL, 22, 1592829789404515755ULL},
        {28, 8359077383422851317ULL, 21798488710254205ULL, 28, 4047493344330944959ULL},
        {48, 523448054706606182ULL, 5440200800667109164ULL, 49, 5277256918114449491ULL},
        {49, 2033791157609253811ULL, 8174254093140354307ULL, 0, 0},
        {50, 8682850113079453023ULL, 5357010217041633420ULL, 50, 8707211779677371356ULL},
        {51, 9155245049753257166ULL, 8996391558658309536ULL, 0, 0},
        {58, 3803130434297837765ULL, 7646590690242333363ULL, 61, 2918880096614259525ULL},
        {59, 8425633839297072796ULL, 4187256933533587960ULL, 62, 310211719763988460ULL}};
    for (const auto& f : fixed) {
        const store::ModelEntity* e = model.entity(f.entity);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->uid, f.uid) << e->name;
        EXPECT_EQ(e->lastPropertyUid, f.lastPropertyUid) << e->name;
        if (f.indexId != 0) {
            EXPECT_EQ(e->key->id, f.indexId) << e->name;
            EXPECT_EQ(e->key->uid, f.indexUid) << e->name;
        }
    }
}

// A class bound to the catalogue's OrderCode exactly as its owner describes it.
struct CatalogueOrderCode {
    int64_t id = 1;
    int64_t lastCode = 0;
    QStringList returnedCodes;
    std::optional<QString> lastResetDate;
    static const store::EntityDef<CatalogueOrderCode>& storeEntity() {
        static const store::EntityDef<CatalogueOrderCode> def{
            "OrderCode",
            49,
            {
                STORE_FIELD(CatalogueOrderCode, id, 1, 1662881391535826546ULL,
                            store::PropertyFlags::kProgramChosenId),
                STORE_FIELD(CatalogueOrderCode, lastCode, 2, 1948307086380372595ULL),
                STORE_FIELD(CatalogueOrderCode, returnedCodes, 3, 3852904723058060183ULL),
                STORE_FIELD(CatalogueOrderCode, lastResetDate, 4, 8174254093140354307ULL),
            },
            {}};
        return def;
    }
};

struct CatalogueOrderProcessing {
    std::optional<int64_t> id;
    QString processingId;
    QString orderJson;
    int64_t orderSource = 0;
    int64_t priority = 0;
    static const store::EntityDef<CatalogueOrderProcessing>& storeEntity() {
        static const store::EntityDef<CatalogueOrderProcessing> def{
            "OrderProcessing",
            50,
            {
                STORE_FIELD(CatalogueOrderProcessing, id, 1, 6371410275224173684ULL,
                            store::PropertyFlags::kObjectId),
                STORE_FIELD(CatalogueOrderProcessing, processingId, 2, 3870866022527136792ULL,
                            store::PropertyFlags::kStringKey),
                STORE_FIELD(CatalogueOrderProcessing, orderJson, 3, 7560740454215882624ULL),
                STORE_FIELD(CatalogueOrderProcessing, orderSource, 4, 559187088831638221ULL),
                STORE_FIELD(CatalogueOrderProcessing, priority, 5, 5357010217041633420ULL),
            },
            {}};
        return def;
    }
};

// Same entity, but a property short.
struct CatalogueShortOrderCode {
    int64_t id = 1;
    int64_t lastCode = 0;
    static const store::EntityDef<CatalogueShortOrderCode>& storeEntity() {
        static const store::EntityDef<CatalogueShortOrderCode> def{
            "OrderCode",
            49,
            {
                STORE_FIELD(CatalogueShortOrderCode, id, 1, 1662881391535826546ULL,
                            store::PropertyFlags::kProgramChosenId),
                STORE_FIELD(CatalogueShortOrderCode, lastCode, 2, 1948307086380372595ULL),
            },
            {}};
        return def;
    }
};

class StoreCatalogueOpen : public ::testing::Test {
protected:
    QString folder() const { return dir_.path() + "/app_database"; }
    QTemporaryDir dir_;
};

TEST_F(StoreCatalogueOpen, OwnersBindingsWorkAgainstTheCatalogue) {
    auto s = store::Store::open(folder(), getStoreModel());
    CatalogueOrderCode code;
    code.lastCode = 56;
    EXPECT_EQ(s->box<CatalogueOrderCode>().put(code), 1);
    code.returnedCodes = {QStringLiteral("12")};
    s->box<CatalogueOrderCode>().put(code);
    EXPECT_EQ(s->box<CatalogueOrderCode>().count(), 1);
    EXPECT_EQ(s->box<CatalogueOrderCode>().get(1)->returnedCodes, QStringList{"12"});

    CatalogueOrderProcessing job;
    job.processingId = QStringLiteral("job-1");
    s->box<CatalogueOrderProcessing>().put(job);
    CatalogueOrderProcessing again;
    again.processingId = QStringLiteral("job-1");
    again.priority = 2;
    s->box<CatalogueOrderProcessing>().put(again);
    ASSERT_EQ(s->box<CatalogueOrderProcessing>().count(), 1);
    EXPECT_EQ(s->box<CatalogueOrderProcessing>().getAll().front().priority, 2);

    EXPECT_THROW(s->box<CatalogueShortOrderCode>(), store::StoreException);
    EXPECT_EQ(s->integrityCheck(), QStringLiteral("ok"));
}

TEST_F(StoreCatalogueOpen, ADatabaseMadeWithAnotherUidIsRefused) {
    store::Model other = getStoreModel();
    for (auto& e : other.entities) {
        if (e.id == 19) e.uid = 1234567890123456789ULL;
    }
    store::Store::open(folder(), other).reset();
    try {
        store::Store::open(folder(), getStoreModel());
        FAIL() << "expected a refusal";
    } catch (const store::ModelMismatchException& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("entity 19 (Order)"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("1234567890123456789"));
    }
    EXPECT_FALSE(store::Store::isOpen(folder()));
}

TEST_F(StoreCatalogueOpen, ADatabaseOfANewerModelIsRefused) {
    store::Model newer = getStoreModel();
    store::ModelEntity extra;
    extra.id = 66;
    extra.uid = 4444444444444444444ULL;
    extra.name = "FutureThing";
    extra.propertyCount = 1;
    extra.lastPropertyId = 1;
    newer.entities.push_back(extra);
    newer.lastEntity = {66, extra.uid};
    store::Store::open(folder(), newer).reset();
    try {
        store::Store::open(folder(), getStoreModel());
        FAIL() << "expected a refusal";
    } catch (const store::ModelMismatchException& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("newer version"));
    }
    // The same database opens again with the model that made it.
    EXPECT_NO_THROW(store::Store::open(folder(), newer));
}

}  // namespace
