#include "data/store/store_model.h"

#include "data/store/model.h"

#include <cstdint>
#include <vector>

// The application's entity model. Ids and uids are persisted in every database and are never
// changed or given again; a new entity, property, index or relation takes the next id after the
// last one and a fresh random uid. Entities own their field tables in the modules that define
// them; this list fixes what the model says about each of them.

namespace store {

namespace {

struct CatalogueKey {
    const char* property = nullptr;
    uint32_t propertyId = 0;
    PropertyType type = PropertyType::Long;
    uint32_t indexId = 0;
    uint64_t indexUid = 0;
};

struct CatalogueEntity {
    uint32_t id;
    uint64_t uid;
    const char* name;
    uint32_t properties;
    uint32_t lastPropertyId;
    uint64_t lastPropertyUid;
    std::vector<uint32_t> retiredPropertyIds;
    CatalogueKey key;
    bool programChosenId;
};

struct CatalogueIndex {
    const char* entity;
    const char* property;
    uint32_t propertyId;
    PropertyType type;
    uint32_t indexId;
    uint64_t indexUid;
};

struct CatalogueRelation {
    uint32_t id;
    uint64_t uid;
    const char* owner;
    const char* name;
    uint32_t targetEntityId;
};

Model buildCatalogue() {
    // Entities in ascending id: id, uid, name, properties, last property id, last property uid
    // (0 where the entity binding supplies it), retired property ids, key, program-chosen id.
    const CatalogueEntity kCatalogueEntities[] = {
        {1,
         8257037782874996577ULL,
         "AgencySetting",
         82,
         82,
         0ULL,
         {},
         {"agencyId", 2, PropertyType::Long, 1, 3186824701294169383ULL},
         false},
        {2,
         1091705742063727653ULL,
         "Area",
         11,
         11,
         0ULL,
         {},
         {"areaId", 2, PropertyType::Long, 2, 6505712676455868788ULL},
         false},
        {3,
         5254923379996400967ULL,
         "Asset",
         15,
         15,
         0ULL,
         {},
         {"assetId", 2, PropertyType::Long, 3, 7066868399005680564ULL},
         false},
        {4,
         3012760530602204360ULL,
         "AssetGroup",
         4,
         4,
         0ULL,
         {},
         {"assetGroupId", 2, PropertyType::Long, 4, 2505218035038340295ULL},
         false},
        {5,
         4688621619543346846ULL,
         "Branch",
         8,
         8,
         0ULL,
         {},
         {"shopId", 2, PropertyType::Long, 5, 1948416560251586541ULL},
         false},
        {6,
         4974863724693991704ULL,
         "BranchRole",
         5,
         5,
         0ULL,
         {},
         {"shopBranchId", 2, PropertyType::Long, 6, 3759551066048943021ULL},
         false},
        {7,
         1324143586091200857ULL,
         "Category",
         20,
         20,
         0ULL,
         {},
         {"categoryId", 2, PropertyType::Long, 7, 3841480514968650252ULL},
         false},
        {8,
         3029099213747723827ULL,
         "CommissionDetail",
         19,
         19,
         0ULL,
         {},
         {"commisisionMasterId", 2, PropertyType::Long, 8, 6991622087097786619ULL},
         false},
        {9,
         8254323572777468563ULL,
         "CommissionProduct",
         15,
         16,
         0ULL,
         {2},
         {"compositeId", 14, PropertyType::String, 46, 2851934451975702225ULL},
         false},
        {10,
         6243990981621251557ULL,
         "Customer",
         76,
         77,
         0ULL,
         {60},
         {"customerId", 2, PropertyType::Long, 10, 679427986859000380ULL},
         false},
        {11,
         2255429837042907155ULL,
         "CustomerGroup",
         23,
         23,
         0ULL,
         {},
         {"groupId", 2, PropertyType::Long, 11, 6933980182041121274ULL},
         false},
        {12,
         5627458188741058242ULL,
         "CustomerInventory",
         32,
         32,
         0ULL,
         {},
         {"inventoryId", 32, PropertyType::Long, 48, 2455684323345554777ULL},
         false},
        {13,
         8032444850648266632ULL,
         "Device",
         21,
         21,
         0ULL,
         {},
         {"deviceId", 2, PropertyType::Long, 13, 2836285465302550597ULL},
         false},
        {16,
         5401457630038075821ULL,
         "Menu",
         14,
         15,
         0ULL,
         {13},
         {"menuId", 2, PropertyType::Long, 16, 5580693472643868520ULL},
         false},
        {19,
         5371353926483891480ULL,
         "Order",
         131,
         131,
         0ULL,
         {},
         {"localId", 2, PropertyType::String, 19, 7300448229204237853ULL},
         false},
        {20,
         4216932882738101056ULL,
         "OrderItem",
         102,
         103,
         0ULL,
         {92},
         {"orderProductLocalId", 2, PropertyType::String, 20, 6625921301339975017ULL},
         false},
        {21,
         7506675684206511885ULL,
         "OrderPda",
         17,
         17,
         4236405400096511440ULL,
         {},
         {"key", 2, PropertyType::String, 21, 1409969485794986594ULL},
         false},
        {22,
         3237756378753906683ULL,
         "OrderStatus",
         16,
         16,
         4189607392255063361ULL,
         {},
         {"statusId", 2, PropertyType::Long, 22, 1592829789404515755ULL},
         false},
        {24,
         1971075760362183877ULL,
         "PrintTemplateConfig",
         9,
         9,
         0ULL,
         {},
         {"templateConfigId", 2, PropertyType::Long, 24, 4434909167618543327ULL},
         false},
        {25,
         3331455648155093121ULL,
         "Product",
         111,
         114,
         0ULL,
         {38, 85, 93},
         {"productId", 2, PropertyType::Long, 25, 2607028981942471736ULL},
         false},
        {26,
         1478663570873389191ULL,
         "Promotion",
         56,
         56,
         0ULL,
         {},
         {"compositeId", 53, PropertyType::String, 68, 1214714736668236534ULL},
         false},
        {27,
         4530187013773917766ULL,
         "PromotionDetail",
         31,
         31,
         0ULL,
         {},
         {"promotionDetailId", 2, PropertyType::Long, 27, 8726112035824580542ULL},
         false},
        {28,
         8359077383422851317ULL,
         "PushNotification",
         8,
         8,
         21798488710254205ULL,
         {},
         {"key", 2, PropertyType::Long, 28, 4047493344330944959ULL},
         false},
        {29,
         7416243474908767247ULL,
         "RecentlyShift",
         75,
         75,
         0ULL,
         {},
         {"recentlyShiftId", 2, PropertyType::Long, 29, 3901486756708779132ULL},
         false},
        {30,
         1017401664683620411ULL,
         "Region",
         11,
         11,
         0ULL,
         {},
         {"regionId", 2, PropertyType::Long, 30, 6587258683196697396ULL},
         false},
        {31,
         431764654461722973ULL,
         "Role",
         12,
         12,
         0ULL,
         {},
         {"roleId", 2, PropertyType::Long, 31, 5391762436146164822ULL},
         false},
        {32,
         8952478004517937123ULL,
         "RolePermission",
         11,
         11,
         0ULL,
         {},
         {"shopId", 2, PropertyType::Long, 32, 2852774824105710387ULL},
         false},
        {33,
         5855876914102436084ULL,
         "RoleShopBranch",
         10,
         10,
         0ULL,
         {},
         {"shopId", 2, PropertyType::Long, 33, 609860453915460850ULL},
         false},
        {34,
         806478673468206956ULL,
         "SaleChannel",
         13,
         14,
         0ULL,
         {5},
         {"channelId", 2, PropertyType::Long, 34, 4258073359887005644ULL},
         false},
        {35,
         7239005116808462649ULL,
         "ShiftWorkingHours",
         10,
         11,
         0ULL,
         {9},
         {"shiftId", 2, PropertyType::Long, 35, 8812697532099486203ULL},
         false},
        {36, 936065953303412789ULL, "ShopBranch", 28, 28, 0ULL, {}, {}, true},
        {37,
         1867169984898433306ULL,
         "ShopDevice",
         16,
         17,
         0ULL,
         {16},
         {"deviceId", 17, PropertyType::Long, 57, 4319866088320854207ULL},
         false},
        {38, 7338264999260473576ULL, "ShopOptions", 143, 146, 0ULL, {42, 88, 120}, {}, true},
        {39,
         8576357237009521968ULL,
         "Staff",
         38,
         38,
         0ULL,
         {},
         {"staffId", 2, PropertyType::Long, 37, 2307460124281177106ULL},
         false},
        {40,
         5197410906373147774ULL,
         "StaffGroup",
         11,
         11,
         0ULL,
         {},
         {"groupId", 2, PropertyType::Long, 38, 389437397866388840ULL},
         false},
        {41,
         8087825974929412001ULL,
         "Table",
         20,
         20,
         0ULL,
         {},
         {"tableId", 2, PropertyType::Long, 39, 5980443308594402616ULL},
         false},
        {42,
         4613142233777196331ULL,
         "TreatmentCard",
         24,
         24,
         0ULL,
         {},
         {"treatmentCardId", 23, PropertyType::Long, 70, 2740142924654791860ULL},
         false},
        {43,
         6460304660153124031ULL,
         "Unit",
         9,
         9,
         0ULL,
         {},
         {"unitId", 2, PropertyType::Long, 41, 4790082312434015092ULL},
         false},
        {44,
         8412924040103114468ULL,
         "UnitProduct",
         13,
         13,
         0ULL,
         {},
         {"compositeKey", 13, PropertyType::String, 59, 3947439703431958592ULL},
         false},
        {46,
         7442182212986088673ULL,
         "User",
         30,
         33,
         0ULL,
         {23, 27, 29},
         {"accountId", 2, PropertyType::Long, 44, 9000716278990185254ULL},
         false},
        {47,
         8501638425013245772ULL,
         "CommissionSaleChannel",
         5,
         5,
         0ULL,
         {},
         {"compositeId", 2, PropertyType::String, 47, 6709976377718535287ULL},
         false},
        {48,
         523448054706606182ULL,
         "ExternalOrderNotification",
         21,
         21,
         5440200800667109164ULL,
         {},
         {"orderId", 2, PropertyType::String, 49, 5277256918114449491ULL},
         false},
        {49, 2033791157609253811ULL, "OrderCode", 4, 4, 8174254093140354307ULL, {}, {}, true},
        {50,
         8682850113079453023ULL,
         "OrderProcessing",
         5,
         5,
         5357010217041633420ULL,
         {},
         {"processingId", 2, PropertyType::String, 50, 8707211779677371356ULL},
         false},
        {51,
         9155245049753257166ULL,
         "OrderSyncSchedule",
         3,
         3,
         8996391558658309536ULL,
         {},
         {},
         false},
        {53,
         1643576971233277019ULL,
         "PrinterConfig",
         25,
         26,
         0ULL,
         {22},
         {"idSetting", 2, PropertyType::Long, 51, 4400562892226618646ULL},
         false},
        {54,
         2133925554597434743ULL,
         "ProductOptionGroup",
         12,
         12,
         0ULL,
         {},
         {"compositeId", 2, PropertyType::String, 53, 9218345811964660051ULL},
         false},
        {55,
         2444117561298604755ULL,
         "ProductOptionItem",
         32,
         32,
         0ULL,
         {},
         {"compositeId", 2, PropertyType::String, 54, 5495440524267880420ULL},
         false},
        {56,
         6527269229961668616ULL,
         "ProductStock",
         7,
         7,
         0ULL,
         {},
         {"compositeId", 4, PropertyType::String, 56, 3045386245384447113ULL},
         false},
        {57,
         6500948115092943502ULL,
         "StaffCollaboratorPartner",
         7,
         7,
         0ULL,
         {},
         {"staffCollaboratorPartnerId", 2, PropertyType::Long, 58, 703510770289781476ULL},
         false},
        {58,
         3803130434297837765ULL,
         "AssistantDocument",
         6,
         6,
         7646590690242333363ULL,
         {},
         {"documentId", 2, PropertyType::String, 61, 2918880096614259525ULL},
         false},
        {59,
         8425633839297072796ULL,
         "AssistantSuggestion",
         4,
         4,
         4187256933533587960ULL,
         {},
         {"messageId", 2, PropertyType::String, 62, 310211719763988460ULL},
         false},
        {60, 3119653191056870060ULL, "KitchenPrintErrorLog", 7, 7, 0ULL, {}, {}, false},
        {62,
         1609088564617965537ULL,
         "KitchenPrintError",
         3,
         3,
         0ULL,
         {},
         {"orderId", 2, PropertyType::String, 64, 4405060110577244845ULL},
         false},
        {63, 9019035456018061172ULL, "CurrencyUnit", 6, 6, 0ULL, {}, {}, false},
        {64,
         1459995261650744624ULL,
         "ProductSuggestion",
         5,
         5,
         0ULL,
         {},
         {"compositeId", 2, PropertyType::String, 65, 6505234577897955382ULL},
         false},
        {65,
         2154906878775565946ULL,
         "ShopWorkingHour",
         10,
         10,
         0ULL,
         {},
         {"shopWorkingHourId", 2, PropertyType::Long, 69, 2202801160720128617ULL},
         false},
    };

    // Further (non-unique) indexes: entity, property, property id, kind, index id, index uid.
    const CatalogueIndex kCatalogueFurtherIndexes[] = {
        {"Product", "productCategoryId", 20, PropertyType::Long, 52, 8396881675306455272ULL},
        {"Product", "productNameNoDiacritics", 105, PropertyType::String, 60,
         6811098750051285822ULL},
        {"Promotion", "promotionId", 2, PropertyType::Long, 26, 7637774231096286635ULL},
        {"ProductStock", "productId", 3, PropertyType::Long, 55, 4474581286687698150ULL},
        {"ProductSuggestion", "sourceProductId", 3, PropertyType::Long, 66, 6304762480502247171ULL},
        {"ProductSuggestion", "type", 5, PropertyType::String, 67, 6224126359575769282ULL},
    };

    // To-many relations: id, uid, owner entity, relation name, target entity id.
    const CatalogueRelation kCatalogueRelations[] = {
        {2, 2617113297742078756ULL, "CommissionDetail", "commissionProducts", 9},
        {5, 6128293597858204662ULL, "Order", "orderItems", 20},
        {6, 2804443046426757525ULL, "OrderItem", "options", 55},
        {7, 6054521261777925643ULL, "Product", "units", 44},
        {8, 5365216075863782121ULL, "Promotion", "promotionDetail", 27},
        {13, 1177218386909716283ULL, "TreatmentCard", "customerInventories", 12},
        {14, 3813235193033960075ULL, "User", "roles", 32},
        {15, 8135267633999805212ULL, "CommissionDetail", "commissionSaleChannels", 47},
        {16, 6201613802794439478ULL, "Product", "optionGroups", 54},
        {17, 7093119845055466479ULL, "Product", "comboGroups", 54},
        {18, 4460088527044612382ULL, "ProductOptionGroup", "products", 55},
    };

    // Retired ids with the uids they had; never given again.
    const IdUid kRetiredEntities[] = {{14, 332154852008976362ULL},  {15, 6226460482562965177ULL},
                                      {17, 6706422099178276858ULL}, {18, 1021694440875066152ULL},
                                      {23, 1267644637936324152ULL}, {45, 7774368265657224435ULL},
                                      {52, 8413066144548815575ULL}, {61, 775144904117667482ULL}};
    const IdUid kRetiredIndexes[] = {
        {9, 3646442230388978434ULL},  {12, 4249760048743872347ULL}, {14, 7272392969557225507ULL},
        {15, 9125862788056705342ULL}, {17, 5375294777847358756ULL}, {18, 9062940962345931904ULL},
        {23, 4347796501452059761ULL}, {36, 8928524445425049987ULL}, {40, 8374644809975436785ULL},
        {42, 1683298068161886497ULL}, {43, 1125887787487727144ULL}, {45, 5516657402967954375ULL},
        {63, 4602660212199871902ULL}};
    const IdUid kRetiredRelations[] = {{1, 4225472176339842146ULL},  {3, 7562490858007841938ULL},
                                       {4, 1587387320619856655ULL},  {9, 8035266014023231067ULL},
                                       {10, 7302412768212693228ULL}, {11, 6844612577916290297ULL},
                                       {12, 8772380970600838063ULL}};

    Model model;
    for (const auto& c : kCatalogueEntities) {
        ModelEntity e;
        e.id = c.id;
        e.uid = c.uid;
        e.name = c.name;
        e.propertyCount = c.properties;
        e.lastPropertyId = c.lastPropertyId;
        e.lastPropertyUid = c.lastPropertyUid;
        e.retiredPropertyIds = c.retiredPropertyIds;
        e.programChosenId = c.programChosenId;
        if (c.key.property != nullptr) {
            e.key = ModelIndex{c.key.indexId,    c.key.indexUid, c.key.property,
                               c.key.propertyId, c.key.type,     true};
        }
        model.entities.push_back(std::move(e));
    }
    for (const auto& c : kCatalogueFurtherIndexes) {
        for (auto& e : model.entities) {
            if (e.name == c.entity) {
                e.furtherIndexes.push_back(
                    ModelIndex{c.indexId, c.indexUid, c.property, c.propertyId, c.type, false});
            }
        }
    }
    for (const auto& c : kCatalogueRelations) {
        for (auto& e : model.entities) {
            if (e.name == c.owner) {
                e.relations.push_back(ModelRelation{c.id, c.uid, c.name, e.id, c.targetEntityId});
            }
        }
    }
    model.retiredEntities.assign(std::begin(kRetiredEntities), std::end(kRetiredEntities));
    model.retiredIndexes.assign(std::begin(kRetiredIndexes), std::end(kRetiredIndexes));
    model.retiredRelations.assign(std::begin(kRetiredRelations), std::end(kRetiredRelations));

    // The last ids and the uids of their holders.
    const ModelEntity* lastEntity = model.entity(65);
    model.lastEntity = {65, lastEntity->uid};
    for (const ModelIndex* index : model.allIndexes()) {
        if (index->id == 70) model.lastIndex = {70, index->uid};
    }
    for (const ModelRelation* relation : model.allRelations()) {
        if (relation->id == 18) model.lastRelation = {18, relation->uid};
    }
    return model;
}

}  // namespace

const Model& getStoreModel() {
    static const Model model = buildCatalogue();
    return model;
}

}  // namespace store
