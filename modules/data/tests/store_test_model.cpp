#include "store_test_model.h"

#include "data/store/box.h"
#include "data/store/model.h"

namespace store_test {

using store::PropertyFlags::kHashIndex;
using store::PropertyFlags::kLongKey;
using store::PropertyFlags::kObjectId;
using store::PropertyFlags::kProgramChosenId;
using store::PropertyFlags::kStringKey;
using store::PropertyFlags::kValueIndex;

const store::EntityDef<TCategory>& TCategory::storeEntity() {
    static const store::EntityDef<TCategory> def{
        "TCategory",
        1,
        {
            STORE_FIELD(TCategory, id, 1, 1001001ULL, kObjectId),
            STORE_FIELD(TCategory, categoryId, 2, 1001002ULL, kLongKey),
            STORE_FIELD(TCategory, name, 3, 1001003ULL),
            STORE_FIELD(TCategory, parentId, 4, 1001004ULL, kValueIndex),
        },
        {}};
    return def;
}

const store::EntityDef<TLog>& TLog::storeEntity() {
    static const store::EntityDef<TLog> def{"TLog",
                                            2,
                                            {
                                                STORE_FIELD(TLog, id, 1, 1002001ULL, kObjectId),
                                                STORE_FIELD(TLog, message, 2, 1002002ULL),
                                            },
                                            {}};
    return def;
}

const store::EntityDef<TCounter>& TCounter::storeEntity() {
    static const store::EntityDef<TCounter> def{
        "TCounter",
        3,
        {
            STORE_FIELD(TCounter, id, 1, 1003001ULL, kProgramChosenId),
            STORE_FIELD(TCounter, lastCode, 2, 1003002ULL),
            STORE_FIELD(TCounter, returnedCodes, 3, 1003003ULL),
            STORE_FIELD(TCounter, lastResetDate, 4, 1003004ULL),
        },
        {}};
    return def;
}

const store::EntityDef<TValues>& TValues::storeEntity() {
    static const store::EntityDef<TValues> def{
        "TValues",
        4,
        {
            STORE_FIELD(TValues, id, 1, 1004001ULL, kObjectId),
            STORE_FIELD(TValues, number, 2, 1004002ULL),
            STORE_FIELD(TValues, text, 3, 1004003ULL),
            STORE_FIELD(TValues, flag, 4, 1004004ULL),
            STORE_FIELD(TValues, amount, 5, 1004005ULL),
            STORE_FIELD(TValues, plainNumber, 6, 1004006ULL),
            STORE_FIELD(TValues, plainText, 7, 1004007ULL),
            STORE_FIELD(TValues, plainFlag, 8, 1004008ULL),
            STORE_FIELD(TValues, plainAmount, 9, 1004009ULL),
            STORE_FIELD(TValues, when, 10, 1004010ULL),
            STORE_FIELD(TValues, instant, 11, 1004011ULL),
            STORE_FIELD(TValues, longs, 12, 1004012ULL),
            STORE_FIELD(TValues, strings, 13, 1004013ULL),
        },
        {}};
    return def;
}

const store::EntityDef<TOption>& TOption::storeEntity() {
    static const store::EntityDef<TOption> def{
        "TOption",
        5,
        {
            STORE_FIELD(TOption, id, 1, 1005001ULL, kObjectId),
            STORE_FIELD(TOption, optionKey, 2, 1005002ULL, kStringKey),
            STORE_FIELD(TOption, name, 3, 1005003ULL),
            STORE_FIELD(TOption, price, 4, 1005004ULL),
        },
        {}};
    return def;
}

const store::EntityDef<TLine>& TLine::storeEntity() {
    static const store::EntityDef<TLine> def{
        "TLine",
        6,
        {
            STORE_FIELD(TLine, id, 1, 1006001ULL, kObjectId),
            STORE_FIELD(TLine, lineKey, 2, 1006002ULL, kStringKey),
            STORE_FIELD(TLine, orderKey, 3, 1006003ULL, kHashIndex),
            STORE_FIELD(TLine, quantity, 4, 1006004ULL),
            // Property 5 was retired.
            STORE_FIELD(TLine, productName, 6, 1006006ULL),
        },
        {
            STORE_RELATION(TLine, options, 2),
        }};
    return def;
}

const store::EntityDef<TOrder>& TOrder::storeEntity() {
    static const store::EntityDef<TOrder> def{
        "TOrder",
        7,
        {
            STORE_FIELD(TOrder, id, 1, 1007001ULL, kObjectId),
            STORE_FIELD(TOrder, localId, 2, 1007002ULL, kStringKey),
            STORE_FIELD(TOrder, note, 3, 1007003ULL),
            STORE_FIELD(TOrder, total, 4, 1007004ULL),
        },
        {
            STORE_RELATION(TOrder, lines, 1),
        }};
    return def;
}

const store::EntityDef<TGroup>& TGroup::storeEntity() {
    static const store::EntityDef<TGroup> def{
        "TGroup",
        8,
        {
            STORE_FIELD(TGroup, id, 1, 1008001ULL, kObjectId),
            STORE_FIELD(TGroup, groupKey, 2, 1008002ULL, kStringKey),
        },
        {
            STORE_RELATION(TGroup, items, 3),
        }};
    return def;
}

namespace {
store::ModelEntity testEntity(uint32_t id, const char* name, uint32_t count, uint32_t last) {
    store::ModelEntity e;
    e.id = id;
    e.uid = 9000000 + id;
    e.name = name;
    e.propertyCount = count;
    e.lastPropertyId = last;
    return e;
}
store::ModelIndex testKey(uint32_t indexId, const char* property, uint32_t propertyId,
                          store::PropertyType type, bool unique = true) {
    return store::ModelIndex{indexId, 8000000 + indexId, property, propertyId, type, unique};
}

store::Model buildTestModel() {
    using store::PropertyType;
    store::Model m;
    auto category = testEntity(1, "TCategory", 4, 4);
    category.key = testKey(1, "categoryId", 2, PropertyType::Long);
    category.furtherIndexes.push_back(testKey(7, "parentId", 4, PropertyType::Long, false));
    auto log = testEntity(2, "TLog", 2, 2);
    auto counter = testEntity(3, "TCounter", 4, 4);
    counter.programChosenId = true;
    auto values = testEntity(4, "TValues", 13, 13);
    auto option = testEntity(5, "TOption", 4, 4);
    option.key = testKey(4, "optionKey", 2, PropertyType::String);
    auto line = testEntity(6, "TLine", 5, 6);
    line.retiredPropertyIds = {5};
    line.key = testKey(2, "lineKey", 2, PropertyType::String);
    line.furtherIndexes.push_back(testKey(6, "orderKey", 3, PropertyType::String, false));
    line.relations.push_back({2, 7000002, "options", 6, 5});
    auto order = testEntity(7, "TOrder", 4, 4);
    order.key = testKey(3, "localId", 2, PropertyType::String);
    order.relations.push_back({1, 7000001, "lines", 7, 6});
    auto group = testEntity(8, "TGroup", 2, 2);
    group.key = testKey(5, "groupKey", 2, PropertyType::String);
    group.relations.push_back({3, 7000003, "items", 8, 5});
    m.entities = {category, log, counter, values, option, line, order, group};
    m.lastEntity = {8, 9000008};
    m.lastIndex = {7, 8000007};
    m.lastRelation = {3, 7000003};
    return m;
}
}  // namespace

const store::Model& testModel() {
    static const store::Model model = buildTestModel();
    return model;
}

}  // namespace store_test
