// The object store against raw SQLite prepared statements on the same schema and the same
// durability settings (WAL, synchronous=FULL): saving an order with 10 lines, a sync of 5,000
// products, reading by id and a query by key. The entities are as wide as the application's
// (products 111 properties, orders 131, lines 102) and have the same relations.
#include "data/store/box.h"
#include "data/store/store.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct BenchUnit {
    int64_t id = 0;
    std::optional<QString> unitKey;
    static const store::EntityDef<BenchUnit>& storeEntity();
};

struct BenchGroup {
    int64_t id = 0;
    std::optional<QString> groupKey;
    static const store::EntityDef<BenchGroup>& storeEntity();
};

struct BenchProduct {
    int64_t id = 0;
    std::optional<int64_t> productId;
    std::optional<int64_t> l0;
    std::optional<int64_t> l1;
    std::optional<int64_t> l2;
    std::optional<int64_t> l3;
    std::optional<int64_t> l4;
    std::optional<int64_t> l5;
    std::optional<int64_t> l6;
    std::optional<int64_t> l7;
    std::optional<int64_t> l8;
    std::optional<int64_t> l9;
    std::optional<int64_t> l10;
    std::optional<int64_t> l11;
    std::optional<int64_t> l12;
    std::optional<int64_t> l13;
    std::optional<int64_t> l14;
    std::optional<int64_t> l15;
    std::optional<int64_t> l16;
    std::optional<int64_t> l17;
    std::optional<int64_t> l18;
    std::optional<int64_t> l19;
    std::optional<int64_t> l20;
    std::optional<int64_t> l21;
    std::optional<int64_t> l22;
    std::optional<int64_t> l23;
    std::optional<int64_t> l24;
    std::optional<int64_t> l25;
    std::optional<int64_t> l26;
    std::optional<int64_t> l27;
    std::optional<int64_t> l28;
    std::optional<int64_t> l29;
    std::optional<int64_t> l30;
    std::optional<int64_t> l31;
    std::optional<int64_t> l32;
    std::optional<int64_t> l33;
    std::optional<int64_t> l34;
    std::optional<int64_t> l35;
    std::optional<int64_t> l36;
    std::optional<int64_t> l37;
    std::optional<int64_t> l38;
    std::optional<int64_t> l39;
    std::optional<int64_t> l40;
    std::optional<int64_t> l41;
    std::optional<int64_t> l42;
    std::optional<int64_t> l43;
    std::optional<int64_t> l44;
    std::optional<int64_t> l45;
    std::optional<QString> s0;
    std::optional<QString> s1;
    std::optional<QString> s2;
    std::optional<QString> s3;
    std::optional<QString> s4;
    std::optional<QString> s5;
    std::optional<QString> s6;
    std::optional<QString> s7;
    std::optional<QString> s8;
    std::optional<QString> s9;
    std::optional<QString> s10;
    std::optional<QString> s11;
    std::optional<QString> s12;
    std::optional<QString> s13;
    std::optional<QString> s14;
    std::optional<QString> s15;
    std::optional<QString> s16;
    std::optional<QString> s17;
    std::optional<QString> s18;
    std::optional<QString> s19;
    std::optional<QString> s20;
    std::optional<QString> s21;
    std::optional<QString> s22;
    std::optional<QString> s23;
    std::optional<QString> s24;
    std::optional<QString> s25;
    std::optional<QString> s26;
    std::optional<QString> s27;
    std::optional<QString> s28;
    std::optional<QString> s29;
    std::optional<QString> s30;
    std::optional<QString> s31;
    std::optional<QString> s32;
    std::optional<QString> s33;
    std::optional<QString> s34;
    std::optional<QString> s35;
    std::optional<QString> s36;
    std::optional<QString> s37;
    std::optional<QString> s38;
    std::optional<QString> s39;
    std::optional<double> d0;
    std::optional<double> d1;
    std::optional<double> d2;
    std::optional<double> d3;
    std::optional<double> d4;
    std::optional<double> d5;
    std::optional<double> d6;
    std::optional<double> d7;
    std::optional<double> d8;
    std::optional<double> d9;
    std::optional<double> d10;
    std::optional<double> d11;
    std::optional<double> d12;
    std::optional<double> d13;
    std::optional<double> d14;
    std::optional<double> d15;
    std::optional<double> d16;
    std::optional<double> d17;
    bool b0 = false;
    bool b1 = false;
    bool b2 = false;
    bool b3 = false;
    bool b4 = false;
    store::ToMany<BenchUnit> units;
    store::ToMany<BenchGroup> optionGroups;
    store::ToMany<BenchGroup> comboGroups;
    static const store::EntityDef<BenchProduct>& storeEntity();
};

struct BenchLine {
    int64_t id = 0;
    std::optional<QString> lineKey;
    std::optional<int64_t> l0;
    std::optional<int64_t> l1;
    std::optional<int64_t> l2;
    std::optional<int64_t> l3;
    std::optional<int64_t> l4;
    std::optional<int64_t> l5;
    std::optional<int64_t> l6;
    std::optional<int64_t> l7;
    std::optional<int64_t> l8;
    std::optional<int64_t> l9;
    std::optional<int64_t> l10;
    std::optional<int64_t> l11;
    std::optional<int64_t> l12;
    std::optional<int64_t> l13;
    std::optional<int64_t> l14;
    std::optional<int64_t> l15;
    std::optional<int64_t> l16;
    std::optional<int64_t> l17;
    std::optional<int64_t> l18;
    std::optional<int64_t> l19;
    std::optional<int64_t> l20;
    std::optional<int64_t> l21;
    std::optional<int64_t> l22;
    std::optional<int64_t> l23;
    std::optional<int64_t> l24;
    std::optional<int64_t> l25;
    std::optional<int64_t> l26;
    std::optional<int64_t> l27;
    std::optional<int64_t> l28;
    std::optional<int64_t> l29;
    std::optional<int64_t> l30;
    std::optional<int64_t> l31;
    std::optional<int64_t> l32;
    std::optional<int64_t> l33;
    std::optional<int64_t> l34;
    std::optional<int64_t> l35;
    std::optional<int64_t> l36;
    std::optional<int64_t> l37;
    std::optional<int64_t> l38;
    std::optional<int64_t> l39;
    std::optional<QString> s0;
    std::optional<QString> s1;
    std::optional<QString> s2;
    std::optional<QString> s3;
    std::optional<QString> s4;
    std::optional<QString> s5;
    std::optional<QString> s6;
    std::optional<QString> s7;
    std::optional<QString> s8;
    std::optional<QString> s9;
    std::optional<QString> s10;
    std::optional<QString> s11;
    std::optional<QString> s12;
    std::optional<QString> s13;
    std::optional<QString> s14;
    std::optional<QString> s15;
    std::optional<QString> s16;
    std::optional<QString> s17;
    std::optional<QString> s18;
    std::optional<QString> s19;
    std::optional<QString> s20;
    std::optional<QString> s21;
    std::optional<QString> s22;
    std::optional<QString> s23;
    std::optional<QString> s24;
    std::optional<QString> s25;
    std::optional<QString> s26;
    std::optional<QString> s27;
    std::optional<QString> s28;
    std::optional<QString> s29;
    std::optional<QString> s30;
    std::optional<QString> s31;
    std::optional<QString> s32;
    std::optional<QString> s33;
    std::optional<QString> s34;
    std::optional<double> d0;
    std::optional<double> d1;
    std::optional<double> d2;
    std::optional<double> d3;
    std::optional<double> d4;
    std::optional<double> d5;
    std::optional<double> d6;
    std::optional<double> d7;
    std::optional<double> d8;
    std::optional<double> d9;
    std::optional<double> d10;
    std::optional<double> d11;
    std::optional<double> d12;
    std::optional<double> d13;
    std::optional<double> d14;
    std::optional<double> d15;
    std::optional<double> d16;
    std::optional<double> d17;
    std::optional<double> d18;
    std::optional<double> d19;
    bool b0 = false;
    bool b1 = false;
    bool b2 = false;
    bool b3 = false;
    bool b4 = false;
    static const store::EntityDef<BenchLine>& storeEntity();
};

struct BenchOrder {
    int64_t id = 0;
    std::optional<QString> localId;
    std::optional<int64_t> l0;
    std::optional<int64_t> l1;
    std::optional<int64_t> l2;
    std::optional<int64_t> l3;
    std::optional<int64_t> l4;
    std::optional<int64_t> l5;
    std::optional<int64_t> l6;
    std::optional<int64_t> l7;
    std::optional<int64_t> l8;
    std::optional<int64_t> l9;
    std::optional<int64_t> l10;
    std::optional<int64_t> l11;
    std::optional<int64_t> l12;
    std::optional<int64_t> l13;
    std::optional<int64_t> l14;
    std::optional<int64_t> l15;
    std::optional<int64_t> l16;
    std::optional<int64_t> l17;
    std::optional<int64_t> l18;
    std::optional<int64_t> l19;
    std::optional<int64_t> l20;
    std::optional<int64_t> l21;
    std::optional<int64_t> l22;
    std::optional<int64_t> l23;
    std::optional<int64_t> l24;
    std::optional<int64_t> l25;
    std::optional<int64_t> l26;
    std::optional<int64_t> l27;
    std::optional<int64_t> l28;
    std::optional<int64_t> l29;
    std::optional<int64_t> l30;
    std::optional<int64_t> l31;
    std::optional<int64_t> l32;
    std::optional<int64_t> l33;
    std::optional<int64_t> l34;
    std::optional<int64_t> l35;
    std::optional<int64_t> l36;
    std::optional<int64_t> l37;
    std::optional<int64_t> l38;
    std::optional<int64_t> l39;
    std::optional<int64_t> l40;
    std::optional<int64_t> l41;
    std::optional<int64_t> l42;
    std::optional<int64_t> l43;
    std::optional<int64_t> l44;
    std::optional<int64_t> l45;
    std::optional<int64_t> l46;
    std::optional<int64_t> l47;
    std::optional<int64_t> l48;
    std::optional<int64_t> l49;
    std::optional<int64_t> l50;
    std::optional<int64_t> l51;
    std::optional<int64_t> l52;
    std::optional<int64_t> l53;
    std::optional<int64_t> l54;
    std::optional<int64_t> l55;
    std::optional<int64_t> l56;
    std::optional<int64_t> l57;
    std::optional<int64_t> l58;
    std::optional<int64_t> l59;
    std::optional<QString> s0;
    std::optional<QString> s1;
    std::optional<QString> s2;
    std::optional<QString> s3;
    std::optional<QString> s4;
    std::optional<QString> s5;
    std::optional<QString> s6;
    std::optional<QString> s7;
    std::optional<QString> s8;
    std::optional<QString> s9;
    std::optional<QString> s10;
    std::optional<QString> s11;
    std::optional<QString> s12;
    std::optional<QString> s13;
    std::optional<QString> s14;
    std::optional<QString> s15;
    std::optional<QString> s16;
    std::optional<QString> s17;
    std::optional<QString> s18;
    std::optional<QString> s19;
    std::optional<QString> s20;
    std::optional<QString> s21;
    std::optional<QString> s22;
    std::optional<QString> s23;
    std::optional<QString> s24;
    std::optional<QString> s25;
    std::optional<QString> s26;
    std::optional<QString> s27;
    std::optional<QString> s28;
    std::optional<QString> s29;
    std::optional<QString> s30;
    std::optional<QString> s31;
    std::optional<QString> s32;
    std::optional<QString> s33;
    std::optional<QString> s34;
    std::optional<QString> s35;
    std::optional<QString> s36;
    std::optional<QString> s37;
    std::optional<QString> s38;
    std::optional<QString> s39;
    std::optional<QString> s40;
    std::optional<QString> s41;
    std::optional<QString> s42;
    std::optional<QString> s43;
    std::optional<QString> s44;
    std::optional<double> d0;
    std::optional<double> d1;
    std::optional<double> d2;
    std::optional<double> d3;
    std::optional<double> d4;
    std::optional<double> d5;
    std::optional<double> d6;
    std::optional<double> d7;
    std::optional<double> d8;
    std::optional<double> d9;
    std::optional<double> d10;
    std::optional<double> d11;
    std::optional<double> d12;
    std::optional<double> d13;
    std::optional<double> d14;
    std::optional<double> d15;
    std::optional<double> d16;
    std::optional<double> d17;
    std::optional<double> d18;
    std::optional<double> d19;
    bool b0 = false;
    bool b1 = false;
    bool b2 = false;
    bool b3 = false;
    store::ToMany<BenchLine> orderItems;
    static const store::EntityDef<BenchOrder>& storeEntity();
};

const store::EntityDef<BenchUnit>& BenchUnit::storeEntity() {
    static const store::EntityDef<BenchUnit> def{
        "BenchUnit",
        4,
        {
            STORE_FIELD(BenchUnit, id, 1, 400000001ULL, store::PropertyFlags::kObjectId),
            STORE_FIELD(BenchUnit, unitKey, 2, 400000002ULL, store::PropertyFlags::kStringKey),
        },
        {}};
    return def;
}

const store::EntityDef<BenchGroup>& BenchGroup::storeEntity() {
    static const store::EntityDef<BenchGroup> def{
        "BenchGroup",
        5,
        {
            STORE_FIELD(BenchGroup, id, 1, 500000001ULL, store::PropertyFlags::kObjectId),
            STORE_FIELD(BenchGroup, groupKey, 2, 500000002ULL, store::PropertyFlags::kStringKey),
        },
        {}};
    return def;
}

const store::EntityDef<BenchProduct>& BenchProduct::storeEntity() {
    static const store::EntityDef<BenchProduct> def{
        "BenchProduct",
        1,
        {
            STORE_FIELD(BenchProduct, id, 1, 100000001ULL, store::PropertyFlags::kObjectId),
            STORE_FIELD(BenchProduct, productId, 2, 100000002ULL, store::PropertyFlags::kLongKey),
            STORE_FIELD(BenchProduct, l0, 3, 100000003ULL),
            STORE_FIELD(BenchProduct, l1, 4, 100000004ULL),
            STORE_FIELD(BenchProduct, l2, 5, 100000005ULL),
            STORE_FIELD(BenchProduct, l3, 6, 100000006ULL),
            STORE_FIELD(BenchProduct, l4, 7, 100000007ULL),
            STORE_FIELD(BenchProduct, l5, 8, 100000008ULL),
            STORE_FIELD(BenchProduct, l6, 9, 100000009ULL),
            STORE_FIELD(BenchProduct, l7, 10, 100000010ULL),
            STORE_FIELD(BenchProduct, l8, 11, 100000011ULL),
            STORE_FIELD(BenchProduct, l9, 12, 100000012ULL),
            STORE_FIELD(BenchProduct, l10, 13, 100000013ULL),
            STORE_FIELD(BenchProduct, l11, 14, 100000014ULL),
            STORE_FIELD(BenchProduct, l12, 15, 100000015ULL),
            STORE_FIELD(BenchProduct, l13, 16, 100000016ULL),
            STORE_FIELD(BenchProduct, l14, 17, 100000017ULL),
            STORE_FIELD(BenchProduct, l15, 18, 100000018ULL),
            STORE_FIELD(BenchProduct, l16, 19, 100000019ULL),
            STORE_FIELD(BenchProduct, l17, 20, 100000020ULL),
            STORE_FIELD(BenchProduct, l18, 21, 100000021ULL),
            STORE_FIELD(BenchProduct, l19, 22, 100000022ULL),
            STORE_FIELD(BenchProduct, l20, 23, 100000023ULL),
            STORE_FIELD(BenchProduct, l21, 24, 100000024ULL),
            STORE_FIELD(BenchProduct, l22, 25, 100000025ULL),
            STORE_FIELD(BenchProduct, l23, 26, 100000026ULL),
            STORE_FIELD(BenchProduct, l24, 27, 100000027ULL),
            STORE_FIELD(BenchProduct, l25, 28, 100000028ULL),
            STORE_FIELD(BenchProduct, l26, 29, 100000029ULL),
            STORE_FIELD(BenchProduct, l27, 30, 100000030ULL),
            STORE_FIELD(BenchProduct, l28, 31, 100000031ULL),
            STORE_FIELD(BenchProduct, l29, 32, 100000032ULL),
            STORE_FIELD(BenchProduct, l30, 33, 100000033ULL),
            STORE_FIELD(BenchProduct, l31, 34, 100000034ULL),
            STORE_FIELD(BenchProduct, l32, 35, 100000035ULL),
            STORE_FIELD(BenchProduct, l33, 36, 100000036ULL),
            STORE_FIELD(BenchProduct, l34, 37, 100000037ULL),
            STORE_FIELD(BenchProduct, l35, 38, 100000038ULL),
            STORE_FIELD(BenchProduct, l36, 39, 100000039ULL),
            STORE_FIELD(BenchProduct, l37, 40, 100000040ULL),
            STORE_FIELD(BenchProduct, l38, 41, 100000041ULL),
            STORE_FIELD(BenchProduct, l39, 42, 100000042ULL),
            STORE_FIELD(BenchProduct, l40, 43, 100000043ULL),
            STORE_FIELD(BenchProduct, l41, 44, 100000044ULL),
            STORE_FIELD(BenchProduct, l42, 45, 100000045ULL),
            STORE_FIELD(BenchProduct, l43, 46, 100000046ULL),
            STORE_FIELD(BenchProduct, l44, 47, 100000047ULL),
            STORE_FIELD(BenchProduct, l45, 48, 100000048ULL),
            STORE_FIELD(BenchProduct, s0, 49, 100000049ULL),
            STORE_FIELD(BenchProduct, s1, 50, 100000050ULL),
            STORE_FIELD(BenchProduct, s2, 51, 100000051ULL),
            STORE_FIELD(BenchProduct, s3, 52, 100000052ULL),
            STORE_FIELD(BenchProduct, s4, 53, 100000053ULL),
            STORE_FIELD(BenchProduct, s5, 54, 100000054ULL),
            STORE_FIELD(BenchProduct, s6, 55, 100000055ULL),
            STORE_FIELD(BenchProduct, s7, 56, 100000056ULL),
            STORE_FIELD(BenchProduct, s8, 57, 100000057ULL),
            STORE_FIELD(BenchProduct, s9, 58, 100000058ULL),
            STORE_FIELD(BenchProduct, s10, 59, 100000059ULL),
            STORE_FIELD(BenchProduct, s11, 60, 100000060ULL),
            STORE_FIELD(BenchProduct, s12, 61, 100000061ULL),
            STORE_FIELD(BenchProduct, s13, 62, 100000062ULL),
            STORE_FIELD(BenchProduct, s14, 63, 100000063ULL),
            STORE_FIELD(BenchProduct, s15, 64, 100000064ULL),
            STORE_FIELD(BenchProduct, s16, 65, 100000065ULL),
            STORE_FIELD(BenchProduct, s17, 66, 100000066ULL),
            STORE_FIELD(BenchProduct, s18, 67, 100000067ULL),
            STORE_FIELD(BenchProduct, s19, 68, 100000068ULL),
            STORE_FIELD(BenchProduct, s20, 69, 100000069ULL),
            STORE_FIELD(BenchProduct, s21, 70, 100000070ULL),
            STORE_FIELD(BenchProduct, s22, 71, 100000071ULL),
            STORE_FIELD(BenchProduct, s23, 72, 100000072ULL),
            STORE_FIELD(BenchProduct, s24, 73, 100000073ULL),
            STORE_FIELD(BenchProduct, s25, 74, 100000074ULL),
            STORE_FIELD(BenchProduct, s26, 75, 100000075ULL),
            STORE_FIELD(BenchProduct, s27, 76, 100000076ULL),
            STORE_FIELD(BenchProduct, s28, 77, 100000077ULL),
            STORE_FIELD(BenchProduct, s29, 78, 100000078ULL),
            STORE_FIELD(BenchProduct, s30, 79, 100000079ULL),
            STORE_FIELD(BenchProduct, s31, 80, 100000080ULL),
            STORE_FIELD(BenchProduct, s32, 81, 100000081ULL),
            STORE_FIELD(BenchProduct, s33, 82, 100000082ULL),
            STORE_FIELD(BenchProduct, s34, 83, 100000083ULL),
            STORE_FIELD(BenchProduct, s35, 84, 100000084ULL),
            STORE_FIELD(BenchProduct, s36, 85, 100000085ULL),
            STORE_FIELD(BenchProduct, s37, 86, 100000086ULL),
            STORE_FIELD(BenchProduct, s38, 87, 100000087ULL),
            STORE_FIELD(BenchProduct, s39, 88, 100000088ULL),
            STORE_FIELD(BenchProduct, d0, 89, 100000089ULL),
            STORE_FIELD(BenchProduct, d1, 90, 100000090ULL),
            STORE_FIELD(BenchProduct, d2, 91, 100000091ULL),
            STORE_FIELD(BenchProduct, d3, 92, 100000092ULL),
            STORE_FIELD(BenchProduct, d4, 93, 100000093ULL),
            STORE_FIELD(BenchProduct, d5, 94, 100000094ULL),
            STORE_FIELD(BenchProduct, d6, 95, 100000095ULL),
            STORE_FIELD(BenchProduct, d7, 96, 100000096ULL),
            STORE_FIELD(BenchProduct, d8, 97, 100000097ULL),
            STORE_FIELD(BenchProduct, d9, 98, 100000098ULL),
            STORE_FIELD(BenchProduct, d10, 99, 100000099ULL),
            STORE_FIELD(BenchProduct, d11, 100, 100000100ULL),
            STORE_FIELD(BenchProduct, d12, 101, 100000101ULL),
            STORE_FIELD(BenchProduct, d13, 102, 100000102ULL),
            STORE_FIELD(BenchProduct, d14, 103, 100000103ULL),
            STORE_FIELD(BenchProduct, d15, 104, 100000104ULL),
            STORE_FIELD(BenchProduct, d16, 105, 100000105ULL),
            STORE_FIELD(BenchProduct, d17, 106, 100000106ULL),
            STORE_FIELD(BenchProduct, b0, 107, 100000107ULL),
            STORE_FIELD(BenchProduct, b1, 108, 100000108ULL),
            STORE_FIELD(BenchProduct, b2, 109, 100000109ULL),
            STORE_FIELD(BenchProduct, b3, 110, 100000110ULL),
            STORE_FIELD(BenchProduct, b4, 111, 100000111ULL),
        },
        {
            STORE_RELATION(BenchProduct, units, 1),
            STORE_RELATION(BenchProduct, optionGroups, 2),
            STORE_RELATION(BenchProduct, comboGroups, 3),
        }};
    return def;
}

const store::EntityDef<BenchLine>& BenchLine::storeEntity() {
    static const store::EntityDef<BenchLine> def{
        "BenchLine",
        3,
        {
            STORE_FIELD(BenchLine, id, 1, 200000001ULL, store::PropertyFlags::kObjectId),
            STORE_FIELD(BenchLine, lineKey, 2, 200000002ULL, store::PropertyFlags::kStringKey),
            STORE_FIELD(BenchLine, l0, 3, 200000003ULL),
            STORE_FIELD(BenchLine, l1, 4, 200000004ULL),
            STORE_FIELD(BenchLine, l2, 5, 200000005ULL),
            STORE_FIELD(BenchLine, l3, 6, 200000006ULL),
            STORE_FIELD(BenchLine, l4, 7, 200000007ULL),
            STORE_FIELD(BenchLine, l5, 8, 200000008ULL),
            STORE_FIELD(BenchLine, l6, 9, 200000009ULL),
            STORE_FIELD(BenchLine, l7, 10, 200000010ULL),
            STORE_FIELD(BenchLine, l8, 11, 200000011ULL),
            STORE_FIELD(BenchLine, l9, 12, 200000012ULL),
            STORE_FIELD(BenchLine, l10, 13, 200000013ULL),
            STORE_FIELD(BenchLine, l11, 14, 200000014ULL),
            STORE_FIELD(BenchLine, l12, 15, 200000015ULL),
            STORE_FIELD(BenchLine, l13, 16, 200000016ULL),
            STORE_FIELD(BenchLine, l14, 17, 200000017ULL),
            STORE_FIELD(BenchLine, l15, 18, 200000018ULL),
            STORE_FIELD(BenchLine, l16, 19, 200000019ULL),
            STORE_FIELD(BenchLine, l17, 20, 200000020ULL),
            STORE_FIELD(BenchLine, l18, 21, 200000021ULL),
            STORE_FIELD(BenchLine, l19, 22, 200000022ULL),
            STORE_FIELD(BenchLine, l20, 23, 200000023ULL),
            STORE_FIELD(BenchLine, l21, 24, 200000024ULL),
            STORE_FIELD(BenchLine, l22, 25, 200000025ULL),
            STORE_FIELD(BenchLine, l23, 26, 200000026ULL),
            STORE_FIELD(BenchLine, l24, 27, 200000027ULL),
            STORE_FIELD(BenchLine, l25, 28, 200000028ULL),
            STORE_FIELD(BenchLine, l26, 29, 200000029ULL),
            STORE_FIELD(BenchLine, l27, 30, 200000030ULL),
            STORE_FIELD(BenchLine, l28, 31, 200000031ULL),
            STORE_FIELD(BenchLine, l29, 32, 200000032ULL),
            STORE_FIELD(BenchLine, l30, 33, 200000033ULL),
            STORE_FIELD(BenchLine, l31, 34, 200000034ULL),
            STORE_FIELD(BenchLine, l32, 35, 200000035ULL),
            STORE_FIELD(BenchLine, l33, 36, 200000036ULL),
            STORE_FIELD(BenchLine, l34, 37, 200000037ULL),
            STORE_FIELD(BenchLine, l35, 38, 200000038ULL),
            STORE_FIELD(BenchLine, l36, 39, 200000039ULL),
            STORE_FIELD(BenchLine, l37, 40, 200000040ULL),
            STORE_FIELD(BenchLine, l38, 41, 200000041ULL),
            STORE_FIELD(BenchLine, l39, 42, 200000042ULL),
            STORE_FIELD(BenchLine, s0, 43, 200000043ULL),
            STORE_FIELD(BenchLine, s1, 44, 200000044ULL),
            STORE_FIELD(BenchLine, s2, 45, 200000045ULL),
            STORE_FIELD(BenchLine, s3, 46, 200000046ULL),
            STORE_FIELD(BenchLine, s4, 47, 200000047ULL),
            STORE_FIELD(BenchLine, s5, 48, 200000048ULL),
            STORE_FIELD(BenchLine, s6, 49, 200000049ULL),
            STORE_FIELD(BenchLine, s7, 50, 200000050ULL),
            STORE_FIELD(BenchLine, s8, 51, 200000051ULL),
            STORE_FIELD(BenchLine, s9, 52, 200000052ULL),
            STORE_FIELD(BenchLine, s10, 53, 200000053ULL),
            STORE_FIELD(BenchLine, s11, 54, 200000054ULL),
            STORE_FIELD(BenchLine, s12, 55, 200000055ULL),
            STORE_FIELD(BenchLine, s13, 56, 200000056ULL),
            STORE_FIELD(BenchLine, s14, 57, 200000057ULL),
            STORE_FIELD(BenchLine, s15, 58, 200000058ULL),
            STORE_FIELD(BenchLine, s16, 59, 200000059ULL),
            STORE_FIELD(BenchLine, s17, 60, 200000060ULL),
            STORE_FIELD(BenchLine, s18, 61, 200000061ULL),
            STORE_FIELD(BenchLine, s19, 62, 200000062ULL),
            STORE_FIELD(BenchLine, s20, 63, 200000063ULL),
            STORE_FIELD(BenchLine, s21, 64, 200000064ULL),
            STORE_FIELD(BenchLine, s22, 65, 200000065ULL),
            STORE_FIELD(BenchLine, s23, 66, 200000066ULL),
            STORE_FIELD(BenchLine, s24, 67, 200000067ULL),
            STORE_FIELD(BenchLine, s25, 68, 200000068ULL),
            STORE_FIELD(BenchLine, s26, 69, 200000069ULL),
            STORE_FIELD(BenchLine, s27, 70, 200000070ULL),
            STORE_FIELD(BenchLine, s28, 71, 200000071ULL),
            STORE_FIELD(BenchLine, s29, 72, 200000072ULL),
            STORE_FIELD(BenchLine, s30, 73, 200000073ULL),
            STORE_FIELD(BenchLine, s31, 74, 200000074ULL),
            STORE_FIELD(BenchLine, s32, 75, 200000075ULL),
            STORE_FIELD(BenchLine, s33, 76, 200000076ULL),
            STORE_FIELD(BenchLine, s34, 77, 200000077ULL),
            STORE_FIELD(BenchLine, d0, 78, 200000078ULL),
            STORE_FIELD(BenchLine, d1, 79, 200000079ULL),
            STORE_FIELD(BenchLine, d2, 80, 200000080ULL),
            STORE_FIELD(BenchLine, d3, 81, 200000081ULL),
            STORE_FIELD(BenchLine, d4, 82, 200000082ULL),
            STORE_FIELD(BenchLine, d5, 83, 200000083ULL),
            STORE_FIELD(BenchLine, d6, 84, 200000084ULL),
            STORE_FIELD(BenchLine, d7, 85, 200000085ULL),
            STORE_FIELD(BenchLine, d8, 86, 200000086ULL),
            STORE_FIELD(BenchLine, d9, 87, 200000087ULL),
            STORE_FIELD(BenchLine, d10, 88, 200000088ULL),
            STORE_FIELD(BenchLine, d11, 89, 200000089ULL),
            STORE_FIELD(BenchLine, d12, 90, 200000090ULL),
            STORE_FIELD(BenchLine, d13, 91, 200000091ULL),
            STORE_FIELD(BenchLine, d14, 92, 200000092ULL),
            STORE_FIELD(BenchLine, d15, 93, 200000093ULL),
            STORE_FIELD(BenchLine, d16, 94, 200000094ULL),
            STORE_FIELD(BenchLine, d17, 95, 200000095ULL),
            STORE_FIELD(BenchLine, d18, 96, 200000096ULL),
            STORE_FIELD(BenchLine, d19, 97, 200000097ULL),
            STORE_FIELD(BenchLine, b0, 98, 200000098ULL),
            STORE_FIELD(BenchLine, b1, 99, 200000099ULL),
            STORE_FIELD(BenchLine, b2, 100, 200000100ULL),
            STORE_FIELD(BenchLine, b3, 101, 200000101ULL),
            STORE_FIELD(BenchLine, b4, 102, 200000102ULL),
        },
        {

        }};
    return def;
}

const store::EntityDef<BenchOrder>& BenchOrder::storeEntity() {
    static const store::EntityDef<BenchOrder> def{
        "BenchOrder",
        2,
        {
            STORE_FIELD(BenchOrder, id, 1, 300000001ULL, store::PropertyFlags::kObjectId),
            STORE_FIELD(BenchOrder, localId, 2, 300000002ULL, store::PropertyFlags::kStringKey),
            STORE_FIELD(BenchOrder, l0, 3, 300000003ULL),
            STORE_FIELD(BenchOrder, l1, 4, 300000004ULL),
            STORE_FIELD(BenchOrder, l2, 5, 300000005ULL),
            STORE_FIELD(BenchOrder, l3, 6, 300000006ULL),
            STORE_FIELD(BenchOrder, l4, 7, 300000007ULL),
            STORE_FIELD(BenchOrder, l5, 8, 300000008ULL),
            STORE_FIELD(BenchOrder, l6, 9, 300000009ULL),
            STORE_FIELD(BenchOrder, l7, 10, 300000010ULL),
            STORE_FIELD(BenchOrder, l8, 11, 300000011ULL),
            STORE_FIELD(BenchOrder, l9, 12, 300000012ULL),
            STORE_FIELD(BenchOrder, l10, 13, 300000013ULL),
            STORE_FIELD(BenchOrder, l11, 14, 300000014ULL),
            STORE_FIELD(BenchOrder, l12, 15, 300000015ULL),
            STORE_FIELD(BenchOrder, l13, 16, 300000016ULL),
            STORE_FIELD(BenchOrder, l14, 17, 300000017ULL),
            STORE_FIELD(BenchOrder, l15, 18, 300000018ULL),
            STORE_FIELD(BenchOrder, l16, 19, 300000019ULL),
            STORE_FIELD(BenchOrder, l17, 20, 300000020ULL),
            STORE_FIELD(BenchOrder, l18, 21, 300000021ULL),
            STORE_FIELD(BenchOrder, l19, 22, 300000022ULL),
            STORE_FIELD(BenchOrder, l20, 23, 300000023ULL),
            STORE_FIELD(BenchOrder, l21, 24, 300000024ULL),
            STORE_FIELD(BenchOrder, l22, 25, 300000025ULL),
            STORE_FIELD(BenchOrder, l23, 26, 300000026ULL),
            STORE_FIELD(BenchOrder, l24, 27, 300000027ULL),
            STORE_FIELD(BenchOrder, l25, 28, 300000028ULL),
            STORE_FIELD(BenchOrder, l26, 29, 300000029ULL),
            STORE_FIELD(BenchOrder, l27, 30, 300000030ULL),
            STORE_FIELD(BenchOrder, l28, 31, 300000031ULL),
            STORE_FIELD(BenchOrder, l29, 32, 300000032ULL),
            STORE_FIELD(BenchOrder, l30, 33, 300000033ULL),
            STORE_FIELD(BenchOrder, l31, 34, 300000034ULL),
            STORE_FIELD(BenchOrder, l32, 35, 300000035ULL),
            STORE_FIELD(BenchOrder, l33, 36, 300000036ULL),
            STORE_FIELD(BenchOrder, l34, 37, 300000037ULL),
            STORE_FIELD(BenchOrder, l35, 38, 300000038ULL),
            STORE_FIELD(BenchOrder, l36, 39, 300000039ULL),
            STORE_FIELD(BenchOrder, l37, 40, 300000040ULL),
            STORE_FIELD(BenchOrder, l38, 41, 300000041ULL),
            STORE_FIELD(BenchOrder, l39, 42, 300000042ULL),
            STORE_FIELD(BenchOrder, l40, 43, 300000043ULL),
            STORE_FIELD(BenchOrder, l41, 44, 300000044ULL),
            STORE_FIELD(BenchOrder, l42, 45, 300000045ULL),
            STORE_FIELD(BenchOrder, l43, 46, 300000046ULL),
            STORE_FIELD(BenchOrder, l44, 47, 300000047ULL),
            STORE_FIELD(BenchOrder, l45, 48, 300000048ULL),
            STORE_FIELD(BenchOrder, l46, 49, 300000049ULL),
            STORE_FIELD(BenchOrder, l47, 50, 300000050ULL),
            STORE_FIELD(BenchOrder, l48, 51, 300000051ULL),
            STORE_FIELD(BenchOrder, l49, 52, 300000052ULL),
            STORE_FIELD(BenchOrder, l50, 53, 300000053ULL),
            STORE_FIELD(BenchOrder, l51, 54, 300000054ULL),
            STORE_FIELD(BenchOrder, l52, 55, 300000055ULL),
            STORE_FIELD(BenchOrder, l53, 56, 300000056ULL),
            STORE_FIELD(BenchOrder, l54, 57, 300000057ULL),
            STORE_FIELD(BenchOrder, l55, 58, 300000058ULL),
            STORE_FIELD(BenchOrder, l56, 59, 300000059ULL),
            STORE_FIELD(BenchOrder, l57, 60, 300000060ULL),
            STORE_FIELD(BenchOrder, l58, 61, 300000061ULL),
            STORE_FIELD(BenchOrder, l59, 62, 300000062ULL),
            STORE_FIELD(BenchOrder, s0, 63, 300000063ULL),
            STORE_FIELD(BenchOrder, s1, 64, 300000064ULL),
            STORE_FIELD(BenchOrder, s2, 65, 300000065ULL),
            STORE_FIELD(BenchOrder, s3, 66, 300000066ULL),
            STORE_FIELD(BenchOrder, s4, 67, 300000067ULL),
            STORE_FIELD(BenchOrder, s5, 68, 300000068ULL),
            STORE_FIELD(BenchOrder, s6, 69, 300000069ULL),
            STORE_FIELD(BenchOrder, s7, 70, 300000070ULL),
            STORE_FIELD(BenchOrder, s8, 71, 300000071ULL),
            STORE_FIELD(BenchOrder, s9, 72, 300000072ULL),
            STORE_FIELD(BenchOrder, s10, 73, 300000073ULL),
            STORE_FIELD(BenchOrder, s11, 74, 300000074ULL),
            STORE_FIELD(BenchOrder, s12, 75, 300000075ULL),
            STORE_FIELD(BenchOrder, s13, 76, 300000076ULL),
            STORE_FIELD(BenchOrder, s14, 77, 300000077ULL),
            STORE_FIELD(BenchOrder, s15, 78, 300000078ULL),
            STORE_FIELD(BenchOrder, s16, 79, 300000079ULL),
            STORE_FIELD(BenchOrder, s17, 80, 300000080ULL),
            STORE_FIELD(BenchOrder, s18, 81, 300000081ULL),
            STORE_FIELD(BenchOrder, s19, 82, 300000082ULL),
            STORE_FIELD(BenchOrder, s20, 83, 300000083ULL),
            STORE_FIELD(BenchOrder, s21, 84, 300000084ULL),
            STORE_FIELD(BenchOrder, s22, 85, 300000085ULL),
            STORE_FIELD(BenchOrder, s23, 86, 300000086ULL),
            STORE_FIELD(BenchOrder, s24, 87, 300000087ULL),
            STORE_FIELD(BenchOrder, s25, 88, 300000088ULL),
            STORE_FIELD(BenchOrder, s26, 89, 300000089ULL),
            STORE_FIELD(BenchOrder, s27, 90, 300000090ULL),
            STORE_FIELD(BenchOrder, s28, 91, 300000091ULL),
            STORE_FIELD(BenchOrder, s29, 92, 300000092ULL),
            STORE_FIELD(BenchOrder, s30, 93, 300000093ULL),
            STORE_FIELD(BenchOrder, s31, 94, 300000094ULL),
            STORE_FIELD(BenchOrder, s32, 95, 300000095ULL),
            STORE_FIELD(BenchOrder, s33, 96, 300000096ULL),
            STORE_FIELD(BenchOrder, s34, 97, 300000097ULL),
            STORE_FIELD(BenchOrder, s35, 98, 300000098ULL),
            STORE_FIELD(BenchOrder, s36, 99, 300000099ULL),
            STORE_FIELD(BenchOrder, s37, 100, 300000100ULL),
            STORE_FIELD(BenchOrder, s38, 101, 300000101ULL),
            STORE_FIELD(BenchOrder, s39, 102, 300000102ULL),
            STORE_FIELD(BenchOrder, s40, 103, 300000103ULL),
            STORE_FIELD(BenchOrder, s41, 104, 300000104ULL),
            STORE_FIELD(BenchOrder, s42, 105, 300000105ULL),
            STORE_FIELD(BenchOrder, s43, 106, 300000106ULL),
            STORE_FIELD(BenchOrder, s44, 107, 300000107ULL),
            STORE_FIELD(BenchOrder, d0, 108, 300000108ULL),
            STORE_FIELD(BenchOrder, d1, 109, 300000109ULL),
            STORE_FIELD(BenchOrder, d2, 110, 300000110ULL),
            STORE_FIELD(BenchOrder, d3, 111, 300000111ULL),
            STORE_FIELD(BenchOrder, d4, 112, 300000112ULL),
            STORE_FIELD(BenchOrder, d5, 113, 300000113ULL),
            STORE_FIELD(BenchOrder, d6, 114, 300000114ULL),
            STORE_FIELD(BenchOrder, d7, 115, 300000115ULL),
            STORE_FIELD(BenchOrder, d8, 116, 300000116ULL),
            STORE_FIELD(BenchOrder, d9, 117, 300000117ULL),
            STORE_FIELD(BenchOrder, d10, 118, 300000118ULL),
            STORE_FIELD(BenchOrder, d11, 119, 300000119ULL),
            STORE_FIELD(BenchOrder, d12, 120, 300000120ULL),
            STORE_FIELD(BenchOrder, d13, 121, 300000121ULL),
            STORE_FIELD(BenchOrder, d14, 122, 300000122ULL),
            STORE_FIELD(BenchOrder, d15, 123, 300000123ULL),
            STORE_FIELD(BenchOrder, d16, 124, 300000124ULL),
            STORE_FIELD(BenchOrder, d17, 125, 300000125ULL),
            STORE_FIELD(BenchOrder, d18, 126, 300000126ULL),
            STORE_FIELD(BenchOrder, d19, 127, 300000127ULL),
            STORE_FIELD(BenchOrder, b0, 128, 300000128ULL),
            STORE_FIELD(BenchOrder, b1, 129, 300000129ULL),
            STORE_FIELD(BenchOrder, b2, 130, 300000130ULL),
            STORE_FIELD(BenchOrder, b3, 131, 300000131ULL),
        },
        {
            STORE_RELATION(BenchOrder, orderItems, 4),
        }};
    return def;
}

const store::Model& benchModel() {
    static const store::Model model = [] {
        store::Model m;
        {
            store::ModelEntity e;
            e.id = 1;
            e.uid = 100000000ULL;
            e.name = "BenchProduct";
            e.propertyCount = 111;
            e.lastPropertyId = 111;
            e.key =
                store::ModelIndex{1, 100000900ULL, "productId", 2, store::PropertyType::Long, true};
            e.relations.push_back({1, 100000801ULL, "units", 1, 4});
            e.relations.push_back({2, 100000802ULL, "optionGroups", 1, 5});
            e.relations.push_back({3, 100000803ULL, "comboGroups", 1, 5});
            m.entities.push_back(e);
        }
        {
            store::ModelEntity e;
            e.id = 3;
            e.uid = 200000000ULL;
            e.name = "BenchLine";
            e.propertyCount = 102;
            e.lastPropertyId = 102;
            e.key =
                store::ModelIndex{3, 200000900ULL, "lineKey", 2, store::PropertyType::String, true};
            m.entities.push_back(e);
        }
        {
            store::ModelEntity e;
            e.id = 2;
            e.uid = 300000000ULL;
            e.name = "BenchOrder";
            e.propertyCount = 131;
            e.lastPropertyId = 131;
            e.key =
                store::ModelIndex{2, 300000900ULL, "localId", 2, store::PropertyType::String, true};
            e.relations.push_back({4, 300000804ULL, "orderItems", 2, 3});
            m.entities.push_back(e);
        }
        for (uint32_t id : {4u, 5u}) {
            store::ModelEntity e;
            e.id = id;
            e.uid = id * 100000000ULL;
            e.name = id == 4 ? "BenchUnit" : "BenchGroup";
            e.propertyCount = 2;
            e.lastPropertyId = 2;
            e.key =
                store::ModelIndex{id, id * 100000000ULL + 900,     id == 4 ? "unitKey" : "groupKey",
                                  2,  store::PropertyType::String, true};
            m.entities.push_back(e);
        }
        std::sort(m.entities.begin(), m.entities.end(),
                  [](const auto& a, const auto& b) { return a.id < b.id; });
        m.lastEntity = {5, 500000000ULL};
        m.lastIndex = {5, 500000900ULL};
        m.lastRelation = {4, 300000804ULL};
        return m;
    }();
    return model;
}

// --- raw SQLite ---

void rawBindOpt(sqlite3_stmt* s, int i, const std::optional<int64_t>& v) {
    if (v)
        sqlite3_bind_int64(s, i, *v);
    else
        sqlite3_bind_null(s, i);
}
void rawBindOpt(sqlite3_stmt* s, int i, const std::optional<double>& v) {
    if (v)
        sqlite3_bind_double(s, i, *v);
    else
        sqlite3_bind_null(s, i);
}
void rawBindOpt(sqlite3_stmt* s, int i, const std::optional<QString>& v) {
    if (v) {
        sqlite3_bind_text16(s, i, v->utf16(), static_cast<int>(v->size() * 2), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(s, i);
    }
}
void rawBindOpt(sqlite3_stmt* s, int i, bool v) {
    sqlite3_bind_int64(s, i, v ? 1 : 0);
}

void rawReadOpt(sqlite3_stmt* s, int i, std::optional<int64_t>& v) {
    if (sqlite3_column_type(s, i) != SQLITE_NULL) v = sqlite3_column_int64(s, i);
}
void rawReadOpt(sqlite3_stmt* s, int i, std::optional<double>& v) {
    if (sqlite3_column_type(s, i) != SQLITE_NULL) v = sqlite3_column_double(s, i);
}
void rawReadOpt(sqlite3_stmt* s, int i, std::optional<QString>& v) {
    if (sqlite3_column_type(s, i) != SQLITE_NULL) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        v = QString::fromUtf8(text, sqlite3_column_bytes(s, i));
    }
}
void rawReadOpt(sqlite3_stmt* s, int i, bool& v) {
    v = sqlite3_column_int64(s, i) != 0;
}

void rawBindBenchProduct(sqlite3_stmt* s, const BenchProduct& o) {
    if (o.id)
        sqlite3_bind_int64(s, 1, o.id);
    else
        sqlite3_bind_null(s, 1);
    rawBindOpt(s, 2, o.productId);
    rawBindOpt(s, 3, o.l0);
    rawBindOpt(s, 4, o.l1);
    rawBindOpt(s, 5, o.l2);
    rawBindOpt(s, 6, o.l3);
    rawBindOpt(s, 7, o.l4);
    rawBindOpt(s, 8, o.l5);
    rawBindOpt(s, 9, o.l6);
    rawBindOpt(s, 10, o.l7);
    rawBindOpt(s, 11, o.l8);
    rawBindOpt(s, 12, o.l9);
    rawBindOpt(s, 13, o.l10);
    rawBindOpt(s, 14, o.l11);
    rawBindOpt(s, 15, o.l12);
    rawBindOpt(s, 16, o.l13);
    rawBindOpt(s, 17, o.l14);
    rawBindOpt(s, 18, o.l15);
    rawBindOpt(s, 19, o.l16);
    rawBindOpt(s, 20, o.l17);
    rawBindOpt(s, 21, o.l18);
    rawBindOpt(s, 22, o.l19);
    rawBindOpt(s, 23, o.l20);
    rawBindOpt(s, 24, o.l21);
    rawBindOpt(s, 25, o.l22);
    rawBindOpt(s, 26, o.l23);
    rawBindOpt(s, 27, o.l24);
    rawBindOpt(s, 28, o.l25);
    rawBindOpt(s, 29, o.l26);
    rawBindOpt(s, 30, o.l27);
    rawBindOpt(s, 31, o.l28);
    rawBindOpt(s, 32, o.l29);
    rawBindOpt(s, 33, o.l30);
    rawBindOpt(s, 34, o.l31);
    rawBindOpt(s, 35, o.l32);
    rawBindOpt(s, 36, o.l33);
    rawBindOpt(s, 37, o.l34);
    rawBindOpt(s, 38, o.l35);
    rawBindOpt(s, 39, o.l36);
    rawBindOpt(s, 40, o.l37);
    rawBindOpt(s, 41, o.l38);
    rawBindOpt(s, 42, o.l39);
    rawBindOpt(s, 43, o.l40);
    rawBindOpt(s, 44, o.l41);
    rawBindOpt(s, 45, o.l42);
    rawBindOpt(s, 46, o.l43);
    rawBindOpt(s, 47, o.l44);
    rawBindOpt(s, 48, o.l45);
    rawBindOpt(s, 49, o.s0);
    rawBindOpt(s, 50, o.s1);
    rawBindOpt(s, 51, o.s2);
    rawBindOpt(s, 52, o.s3);
    rawBindOpt(s, 53, o.s4);
    rawBindOpt(s, 54, o.s5);
    rawBindOpt(s, 55, o.s6);
    rawBindOpt(s, 56, o.s7);
    rawBindOpt(s, 57, o.s8);
    rawBindOpt(s, 58, o.s9);
    rawBindOpt(s, 59, o.s10);
    rawBindOpt(s, 60, o.s11);
    rawBindOpt(s, 61, o.s12);
    rawBindOpt(s, 62, o.s13);
    rawBindOpt(s, 63, o.s14);
    rawBindOpt(s, 64, o.s15);
    rawBindOpt(s, 65, o.s16);
    rawBindOpt(s, 66, o.s17);
    rawBindOpt(s, 67, o.s18);
    rawBindOpt(s, 68, o.s19);
    rawBindOpt(s, 69, o.s20);
    rawBindOpt(s, 70, o.s21);
    rawBindOpt(s, 71, o.s22);
    rawBindOpt(s, 72, o.s23);
    rawBindOpt(s, 73, o.s24);
    rawBindOpt(s, 74, o.s25);
    rawBindOpt(s, 75, o.s26);
    rawBindOpt(s, 76, o.s27);
    rawBindOpt(s, 77, o.s28);
    rawBindOpt(s, 78, o.s29);
    rawBindOpt(s, 79, o.s30);
    rawBindOpt(s, 80, o.s31);
    rawBindOpt(s, 81, o.s32);
    rawBindOpt(s, 82, o.s33);
    rawBindOpt(s, 83, o.s34);
    rawBindOpt(s, 84, o.s35);
    rawBindOpt(s, 85, o.s36);
    rawBindOpt(s, 86, o.s37);
    rawBindOpt(s, 87, o.s38);
    rawBindOpt(s, 88, o.s39);
    rawBindOpt(s, 89, o.d0);
    rawBindOpt(s, 90, o.d1);
    rawBindOpt(s, 91, o.d2);
    rawBindOpt(s, 92, o.d3);
    rawBindOpt(s, 93, o.d4);
    rawBindOpt(s, 94, o.d5);
    rawBindOpt(s, 95, o.d6);
    rawBindOpt(s, 96, o.d7);
    rawBindOpt(s, 97, o.d8);
    rawBindOpt(s, 98, o.d9);
    rawBindOpt(s, 99, o.d10);
    rawBindOpt(s, 100, o.d11);
    rawBindOpt(s, 101, o.d12);
    rawBindOpt(s, 102, o.d13);
    rawBindOpt(s, 103, o.d14);
    rawBindOpt(s, 104, o.d15);
    rawBindOpt(s, 105, o.d16);
    rawBindOpt(s, 106, o.d17);
    rawBindOpt(s, 107, o.b0);
    rawBindOpt(s, 108, o.b1);
    rawBindOpt(s, 109, o.b2);
    rawBindOpt(s, 110, o.b3);
    rawBindOpt(s, 111, o.b4);
}

void rawBindBenchLine(sqlite3_stmt* s, const BenchLine& o) {
    if (o.id)
        sqlite3_bind_int64(s, 1, o.id);
    else
        sqlite3_bind_null(s, 1);
    rawBindOpt(s, 2, o.lineKey);
    rawBindOpt(s, 3, o.l0);
    rawBindOpt(s, 4, o.l1);
    rawBindOpt(s, 5, o.l2);
    rawBindOpt(s, 6, o.l3);
    rawBindOpt(s, 7, o.l4);
    rawBindOpt(s, 8, o.l5);
    rawBindOpt(s, 9, o.l6);
    rawBindOpt(s, 10, o.l7);
    rawBindOpt(s, 11, o.l8);
    rawBindOpt(s, 12, o.l9);
    rawBindOpt(s, 13, o.l10);
    rawBindOpt(s, 14, o.l11);
    rawBindOpt(s, 15, o.l12);
    rawBindOpt(s, 16, o.l13);
    rawBindOpt(s, 17, o.l14);
    rawBindOpt(s, 18, o.l15);
    rawBindOpt(s, 19, o.l16);
    rawBindOpt(s, 20, o.l17);
    rawBindOpt(s, 21, o.l18);
    rawBindOpt(s, 22, o.l19);
    rawBindOpt(s, 23, o.l20);
    rawBindOpt(s, 24, o.l21);
    rawBindOpt(s, 25, o.l22);
    rawBindOpt(s, 26, o.l23);
    rawBindOpt(s, 27, o.l24);
    rawBindOpt(s, 28, o.l25);
    rawBindOpt(s, 29, o.l26);
    rawBindOpt(s, 30, o.l27);
    rawBindOpt(s, 31, o.l28);
    rawBindOpt(s, 32, o.l29);
    rawBindOpt(s, 33, o.l30);
    rawBindOpt(s, 34, o.l31);
    rawBindOpt(s, 35, o.l32);
    rawBindOpt(s, 36, o.l33);
    rawBindOpt(s, 37, o.l34);
    rawBindOpt(s, 38, o.l35);
    rawBindOpt(s, 39, o.l36);
    rawBindOpt(s, 40, o.l37);
    rawBindOpt(s, 41, o.l38);
    rawBindOpt(s, 42, o.l39);
    rawBindOpt(s, 43, o.s0);
    rawBindOpt(s, 44, o.s1);
    rawBindOpt(s, 45, o.s2);
    rawBindOpt(s, 46, o.s3);
    rawBindOpt(s, 47, o.s4);
    rawBindOpt(s, 48, o.s5);
    rawBindOpt(s, 49, o.s6);
    rawBindOpt(s, 50, o.s7);
    rawBindOpt(s, 51, o.s8);
    rawBindOpt(s, 52, o.s9);
    rawBindOpt(s, 53, o.s10);
    rawBindOpt(s, 54, o.s11);
    rawBindOpt(s, 55, o.s12);
    rawBindOpt(s, 56, o.s13);
    rawBindOpt(s, 57, o.s14);
    rawBindOpt(s, 58, o.s15);
    rawBindOpt(s, 59, o.s16);
    rawBindOpt(s, 60, o.s17);
    rawBindOpt(s, 61, o.s18);
    rawBindOpt(s, 62, o.s19);
    rawBindOpt(s, 63, o.s20);
    rawBindOpt(s, 64, o.s21);
    rawBindOpt(s, 65, o.s22);
    rawBindOpt(s, 66, o.s23);
    rawBindOpt(s, 67, o.s24);
    rawBindOpt(s, 68, o.s25);
    rawBindOpt(s, 69, o.s26);
    rawBindOpt(s, 70, o.s27);
    rawBindOpt(s, 71, o.s28);
    rawBindOpt(s, 72, o.s29);
    rawBindOpt(s, 73, o.s30);
    rawBindOpt(s, 74, o.s31);
    rawBindOpt(s, 75, o.s32);
    rawBindOpt(s, 76, o.s33);
    rawBindOpt(s, 77, o.s34);
    rawBindOpt(s, 78, o.d0);
    rawBindOpt(s, 79, o.d1);
    rawBindOpt(s, 80, o.d2);
    rawBindOpt(s, 81, o.d3);
    rawBindOpt(s, 82, o.d4);
    rawBindOpt(s, 83, o.d5);
    rawBindOpt(s, 84, o.d6);
    rawBindOpt(s, 85, o.d7);
    rawBindOpt(s, 86, o.d8);
    rawBindOpt(s, 87, o.d9);
    rawBindOpt(s, 88, o.d10);
    rawBindOpt(s, 89, o.d11);
    rawBindOpt(s, 90, o.d12);
    rawBindOpt(s, 91, o.d13);
    rawBindOpt(s, 92, o.d14);
    rawBindOpt(s, 93, o.d15);
    rawBindOpt(s, 94, o.d16);
    rawBindOpt(s, 95, o.d17);
    rawBindOpt(s, 96, o.d18);
    rawBindOpt(s, 97, o.d19);
    rawBindOpt(s, 98, o.b0);
    rawBindOpt(s, 99, o.b1);
    rawBindOpt(s, 100, o.b2);
    rawBindOpt(s, 101, o.b3);
    rawBindOpt(s, 102, o.b4);
}

void rawBindBenchOrder(sqlite3_stmt* s, const BenchOrder& o) {
    if (o.id)
        sqlite3_bind_int64(s, 1, o.id);
    else
        sqlite3_bind_null(s, 1);
    rawBindOpt(s, 2, o.localId);
    rawBindOpt(s, 3, o.l0);
    rawBindOpt(s, 4, o.l1);
    rawBindOpt(s, 5, o.l2);
    rawBindOpt(s, 6, o.l3);
    rawBindOpt(s, 7, o.l4);
    rawBindOpt(s, 8, o.l5);
    rawBindOpt(s, 9, o.l6);
    rawBindOpt(s, 10, o.l7);
    rawBindOpt(s, 11, o.l8);
    rawBindOpt(s, 12, o.l9);
    rawBindOpt(s, 13, o.l10);
    rawBindOpt(s, 14, o.l11);
    rawBindOpt(s, 15, o.l12);
    rawBindOpt(s, 16, o.l13);
    rawBindOpt(s, 17, o.l14);
    rawBindOpt(s, 18, o.l15);
    rawBindOpt(s, 19, o.l16);
    rawBindOpt(s, 20, o.l17);
    rawBindOpt(s, 21, o.l18);
    rawBindOpt(s, 22, o.l19);
    rawBindOpt(s, 23, o.l20);
    rawBindOpt(s, 24, o.l21);
    rawBindOpt(s, 25, o.l22);
    rawBindOpt(s, 26, o.l23);
    rawBindOpt(s, 27, o.l24);
    rawBindOpt(s, 28, o.l25);
    rawBindOpt(s, 29, o.l26);
    rawBindOpt(s, 30, o.l27);
    rawBindOpt(s, 31, o.l28);
    rawBindOpt(s, 32, o.l29);
    rawBindOpt(s, 33, o.l30);
    rawBindOpt(s, 34, o.l31);
    rawBindOpt(s, 35, o.l32);
    rawBindOpt(s, 36, o.l33);
    rawBindOpt(s, 37, o.l34);
    rawBindOpt(s, 38, o.l35);
    rawBindOpt(s, 39, o.l36);
    rawBindOpt(s, 40, o.l37);
    rawBindOpt(s, 41, o.l38);
    rawBindOpt(s, 42, o.l39);
    rawBindOpt(s, 43, o.l40);
    rawBindOpt(s, 44, o.l41);
    rawBindOpt(s, 45, o.l42);
    rawBindOpt(s, 46, o.l43);
    rawBindOpt(s, 47, o.l44);
    rawBindOpt(s, 48, o.l45);
    rawBindOpt(s, 49, o.l46);
    rawBindOpt(s, 50, o.l47);
    rawBindOpt(s, 51, o.l48);
    rawBindOpt(s, 52, o.l49);
    rawBindOpt(s, 53, o.l50);
    rawBindOpt(s, 54, o.l51);
    rawBindOpt(s, 55, o.l52);
    rawBindOpt(s, 56, o.l53);
    rawBindOpt(s, 57, o.l54);
    rawBindOpt(s, 58, o.l55);
    rawBindOpt(s, 59, o.l56);
    rawBindOpt(s, 60, o.l57);
    rawBindOpt(s, 61, o.l58);
    rawBindOpt(s, 62, o.l59);
    rawBindOpt(s, 63, o.s0);
    rawBindOpt(s, 64, o.s1);
    rawBindOpt(s, 65, o.s2);
    rawBindOpt(s, 66, o.s3);
    rawBindOpt(s, 67, o.s4);
    rawBindOpt(s, 68, o.s5);
    rawBindOpt(s, 69, o.s6);
    rawBindOpt(s, 70, o.s7);
    rawBindOpt(s, 71, o.s8);
    rawBindOpt(s, 72, o.s9);
    rawBindOpt(s, 73, o.s10);
    rawBindOpt(s, 74, o.s11);
    rawBindOpt(s, 75, o.s12);
    rawBindOpt(s, 76, o.s13);
    rawBindOpt(s, 77, o.s14);
    rawBindOpt(s, 78, o.s15);
    rawBindOpt(s, 79, o.s16);
    rawBindOpt(s, 80, o.s17);
    rawBindOpt(s, 81, o.s18);
    rawBindOpt(s, 82, o.s19);
    rawBindOpt(s, 83, o.s20);
    rawBindOpt(s, 84, o.s21);
    rawBindOpt(s, 85, o.s22);
    rawBindOpt(s, 86, o.s23);
    rawBindOpt(s, 87, o.s24);
    rawBindOpt(s, 88, o.s25);
    rawBindOpt(s, 89, o.s26);
    rawBindOpt(s, 90, o.s27);
    rawBindOpt(s, 91, o.s28);
    rawBindOpt(s, 92, o.s29);
    rawBindOpt(s, 93, o.s30);
    rawBindOpt(s, 94, o.s31);
    rawBindOpt(s, 95, o.s32);
    rawBindOpt(s, 96, o.s33);
    rawBindOpt(s, 97, o.s34);
    rawBindOpt(s, 98, o.s35);
    rawBindOpt(s, 99, o.s36);
    rawBindOpt(s, 100, o.s37);
    rawBindOpt(s, 101, o.s38);
    rawBindOpt(s, 102, o.s39);
    rawBindOpt(s, 103, o.s40);
    rawBindOpt(s, 104, o.s41);
    rawBindOpt(s, 105, o.s42);
    rawBindOpt(s, 106, o.s43);
    rawBindOpt(s, 107, o.s44);
    rawBindOpt(s, 108, o.d0);
    rawBindOpt(s, 109, o.d1);
    rawBindOpt(s, 110, o.d2);
    rawBindOpt(s, 111, o.d3);
    rawBindOpt(s, 112, o.d4);
    rawBindOpt(s, 113, o.d5);
    rawBindOpt(s, 114, o.d6);
    rawBindOpt(s, 115, o.d7);
    rawBindOpt(s, 116, o.d8);
    rawBindOpt(s, 117, o.d9);
    rawBindOpt(s, 118, o.d10);
    rawBindOpt(s, 119, o.d11);
    rawBindOpt(s, 120, o.d12);
    rawBindOpt(s, 121, o.d13);
    rawBindOpt(s, 122, o.d14);
    rawBindOpt(s, 123, o.d15);
    rawBindOpt(s, 124, o.d16);
    rawBindOpt(s, 125, o.d17);
    rawBindOpt(s, 126, o.d18);
    rawBindOpt(s, 127, o.d19);
    rawBindOpt(s, 128, o.b0);
    rawBindOpt(s, 129, o.b1);
    rawBindOpt(s, 130, o.b2);
    rawBindOpt(s, 131, o.b3);
}

BenchProduct rawReadBenchProduct(sqlite3_stmt* s) {
    BenchProduct o;
    o.id = sqlite3_column_int64(s, 0);
    rawReadOpt(s, 1, o.productId);
    rawReadOpt(s, 2, o.l0);
    rawReadOpt(s, 3, o.l1);
    rawReadOpt(s, 4, o.l2);
    rawReadOpt(s, 5, o.l3);
    rawReadOpt(s, 6, o.l4);
    rawReadOpt(s, 7, o.l5);
    rawReadOpt(s, 8, o.l6);
    rawReadOpt(s, 9, o.l7);
    rawReadOpt(s, 10, o.l8);
    rawReadOpt(s, 11, o.l9);
    rawReadOpt(s, 12, o.l10);
    rawReadOpt(s, 13, o.l11);
    rawReadOpt(s, 14, o.l12);
    rawReadOpt(s, 15, o.l13);
    rawReadOpt(s, 16, o.l14);
    rawReadOpt(s, 17, o.l15);
    rawReadOpt(s, 18, o.l16);
    rawReadOpt(s, 19, o.l17);
    rawReadOpt(s, 20, o.l18);
    rawReadOpt(s, 21, o.l19);
    rawReadOpt(s, 22, o.l20);
    rawReadOpt(s, 23, o.l21);
    rawReadOpt(s, 24, o.l22);
    rawReadOpt(s, 25, o.l23);
    rawReadOpt(s, 26, o.l24);
    rawReadOpt(s, 27, o.l25);
    rawReadOpt(s, 28, o.l26);
    rawReadOpt(s, 29, o.l27);
    rawReadOpt(s, 30, o.l28);
    rawReadOpt(s, 31, o.l29);
    rawReadOpt(s, 32, o.l30);
    rawReadOpt(s, 33, o.l31);
    rawReadOpt(s, 34, o.l32);
    rawReadOpt(s, 35, o.l33);
    rawReadOpt(s, 36, o.l34);
    rawReadOpt(s, 37, o.l35);
    rawReadOpt(s, 38, o.l36);
    rawReadOpt(s, 39, o.l37);
    rawReadOpt(s, 40, o.l38);
    rawReadOpt(s, 41, o.l39);
    rawReadOpt(s, 42, o.l40);
    rawReadOpt(s, 43, o.l41);
    rawReadOpt(s, 44, o.l42);
    rawReadOpt(s, 45, o.l43);
    rawReadOpt(s, 46, o.l44);
    rawReadOpt(s, 47, o.l45);
    rawReadOpt(s, 48, o.s0);
    rawReadOpt(s, 49, o.s1);
    rawReadOpt(s, 50, o.s2);
    rawReadOpt(s, 51, o.s3);
    rawReadOpt(s, 52, o.s4);
    rawReadOpt(s, 53, o.s5);
    rawReadOpt(s, 54, o.s6);
    rawReadOpt(s, 55, o.s7);
    rawReadOpt(s, 56, o.s8);
    rawReadOpt(s, 57, o.s9);
    rawReadOpt(s, 58, o.s10);
    rawReadOpt(s, 59, o.s11);
    rawReadOpt(s, 60, o.s12);
    rawReadOpt(s, 61, o.s13);
    rawReadOpt(s, 62, o.s14);
    rawReadOpt(s, 63, o.s15);
    rawReadOpt(s, 64, o.s16);
    rawReadOpt(s, 65, o.s17);
    rawReadOpt(s, 66, o.s18);
    rawReadOpt(s, 67, o.s19);
    rawReadOpt(s, 68, o.s20);
    rawReadOpt(s, 69, o.s21);
    rawReadOpt(s, 70, o.s22);
    rawReadOpt(s, 71, o.s23);
    rawReadOpt(s, 72, o.s24);
    rawReadOpt(s, 73, o.s25);
    rawReadOpt(s, 74, o.s26);
    rawReadOpt(s, 75, o.s27);
    rawReadOpt(s, 76, o.s28);
    rawReadOpt(s, 77, o.s29);
    rawReadOpt(s, 78, o.s30);
    rawReadOpt(s, 79, o.s31);
    rawReadOpt(s, 80, o.s32);
    rawReadOpt(s, 81, o.s33);
    rawReadOpt(s, 82, o.s34);
    rawReadOpt(s, 83, o.s35);
    rawReadOpt(s, 84, o.s36);
    rawReadOpt(s, 85, o.s37);
    rawReadOpt(s, 86, o.s38);
    rawReadOpt(s, 87, o.s39);
    rawReadOpt(s, 88, o.d0);
    rawReadOpt(s, 89, o.d1);
    rawReadOpt(s, 90, o.d2);
    rawReadOpt(s, 91, o.d3);
    rawReadOpt(s, 92, o.d4);
    rawReadOpt(s, 93, o.d5);
    rawReadOpt(s, 94, o.d6);
    rawReadOpt(s, 95, o.d7);
    rawReadOpt(s, 96, o.d8);
    rawReadOpt(s, 97, o.d9);
    rawReadOpt(s, 98, o.d10);
    rawReadOpt(s, 99, o.d11);
    rawReadOpt(s, 100, o.d12);
    rawReadOpt(s, 101, o.d13);
    rawReadOpt(s, 102, o.d14);
    rawReadOpt(s, 103, o.d15);
    rawReadOpt(s, 104, o.d16);
    rawReadOpt(s, 105, o.d17);
    rawReadOpt(s, 106, o.b0);
    rawReadOpt(s, 107, o.b1);
    rawReadOpt(s, 108, o.b2);
    rawReadOpt(s, 109, o.b3);
    rawReadOpt(s, 110, o.b4);
    return o;
}

void rawExec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(message + " in " + sql);
    }
}

sqlite3_stmt* rawPrepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) !=
        SQLITE_OK) {
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + sql);
    }
    return s;
}

void rawStep(sqlite3_stmt* s) {
    while (sqlite3_step(s) == SQLITE_ROW) {
    }
    sqlite3_reset(s);
}

std::string rawColumns(sqlite3* db, const char* table) {
    std::string list;
    sqlite3_stmt* s =
        rawPrepare(db, std::string("SELECT name FROM pragma_table_info('") + table + "')");
    while (sqlite3_step(s) == SQLITE_ROW) {
        if (!list.empty()) list += ", ";
        list += std::string("\"") + reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) + "\"";
    }
    sqlite3_finalize(s);
    return list;
}

std::string rawParams(const std::string& columns) {
    std::string params = "?";
    for (char c : columns) {
        if (c == ',') params += ", ?";
    }
    return params;
}

// A database with the store's own schema, written and read by hand.
struct RawDb {
    sqlite3* db = nullptr;
    sqlite3_stmt* insertProduct = nullptr;
    sqlite3_stmt* insertOrder = nullptr;
    sqlite3_stmt* insertLine = nullptr;
    sqlite3_stmt* deleteLinks = nullptr;
    sqlite3_stmt* insertLink = nullptr;
    sqlite3_stmt* productById = nullptr;
    sqlite3_stmt* productByKey = nullptr;

    RawDb(const QString& path, const QString& schemaFrom) {
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_busy_timeout(db, 10000);
        rawExec(db, "PRAGMA journal_mode=WAL");
        rawExec(db, "PRAGMA synchronous=FULL");
        sqlite3* source = nullptr;
        sqlite3_open(schemaFrom.toUtf8().constData(), &source);
        sqlite3_stmt* s = rawPrepare(source,
                                     "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND "
                                     "name NOT LIKE 'sqlite_%' ORDER BY type DESC");
        while (sqlite3_step(s) == SQLITE_ROW) {
            rawExec(db, reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        }
        sqlite3_finalize(s);
        sqlite3_close(source);
        const std::string product = rawColumns(db, "BenchProduct");
        const std::string order = rawColumns(db, "BenchOrder");
        const std::string line = rawColumns(db, "BenchLine");
        insertProduct = rawPrepare(db, "INSERT OR REPLACE INTO \"BenchProduct\" (" + product +
                                           ") VALUES (" + rawParams(product) + ")");
        insertOrder = rawPrepare(db, "INSERT OR REPLACE INTO \"BenchOrder\" (" + order +
                                         ") VALUES (" + rawParams(order) + ")");
        insertLine = rawPrepare(db, "INSERT OR REPLACE INTO \"BenchLine\" (" + line + ") VALUES (" +
                                        rawParams(line) + ")");
        deleteLinks = rawPrepare(db, "DELETE FROM \"_link_4\" WHERE owner = ?");
        insertLink =
            rawPrepare(db, "INSERT INTO \"_link_4\" (owner, pos, target) VALUES (?, ?, ?)");
        productById =
            rawPrepare(db, "SELECT " + product + " FROM \"BenchProduct\" WHERE \"id\" = ?");
        productByKey =
            rawPrepare(db, "SELECT " + product + " FROM \"BenchProduct\" WHERE \"productId\" = ?");
    }
    ~RawDb() {
        for (sqlite3_stmt* s : {insertProduct, insertOrder, insertLine, deleteLinks, insertLink,
                                productById, productByKey}) {
            sqlite3_finalize(s);
        }
        sqlite3_close(db);
    }
};

QString benchText(int seed, int field) {
    return QStringLiteral("Giá trị %1-%2 cà phê").arg(seed).arg(field);
}

BenchProduct makeProduct(int n) {
    BenchProduct p;
    p.productId = n;
    int f = 0;
    p.l0 = n * 31 + f++;
    p.l1 = n * 31 + f++;
    p.l2 = n * 31 + f++;
    p.l3 = n * 31 + f++;
    p.l4 = n * 31 + f++;
    p.l5 = n * 31 + f++;
    p.l6 = n * 31 + f++;
    p.l7 = n * 31 + f++;
    p.l8 = n * 31 + f++;
    p.l9 = n * 31 + f++;
    p.l10 = n * 31 + f++;
    p.l11 = n * 31 + f++;
    p.l12 = n * 31 + f++;
    p.l13 = n * 31 + f++;
    p.l14 = n * 31 + f++;
    p.l15 = n * 31 + f++;
    p.l16 = n * 31 + f++;
    p.l17 = n * 31 + f++;
    p.l18 = n * 31 + f++;
    p.l19 = n * 31 + f++;
    p.l20 = n * 31 + f++;
    p.l21 = n * 31 + f++;
    p.l22 = n * 31 + f++;
    p.l23 = n * 31 + f++;
    p.l24 = n * 31 + f++;
    p.l25 = n * 31 + f++;
    p.l26 = n * 31 + f++;
    p.l27 = n * 31 + f++;
    p.l28 = n * 31 + f++;
    p.l29 = n * 31 + f++;
    p.l30 = n * 31 + f++;
    p.l31 = n * 31 + f++;
    p.l32 = n * 31 + f++;
    p.l33 = n * 31 + f++;
    p.l34 = n * 31 + f++;
    p.l35 = n * 31 + f++;
    p.l36 = n * 31 + f++;
    p.l37 = n * 31 + f++;
    p.l38 = n * 31 + f++;
    p.l39 = n * 31 + f++;
    p.l40 = n * 31 + f++;
    p.l41 = n * 31 + f++;
    p.l42 = n * 31 + f++;
    p.l43 = n * 31 + f++;
    p.l44 = n * 31 + f++;
    p.l45 = n * 31 + f++;
    p.s0 = benchText(n, f++);
    p.s1 = benchText(n, f++);
    p.s2 = benchText(n, f++);
    p.s3 = benchText(n, f++);
    p.s4 = benchText(n, f++);
    p.s5 = benchText(n, f++);
    p.s6 = benchText(n, f++);
    p.s7 = benchText(n, f++);
    p.s8 = benchText(n, f++);
    p.s9 = benchText(n, f++);
    p.s10 = benchText(n, f++);
    p.s11 = benchText(n, f++);
    p.s12 = benchText(n, f++);
    p.s13 = benchText(n, f++);
    p.s14 = benchText(n, f++);
    p.s15 = benchText(n, f++);
    p.s16 = benchText(n, f++);
    p.s17 = benchText(n, f++);
    p.s18 = benchText(n, f++);
    p.s19 = benchText(n, f++);
    p.s20 = benchText(n, f++);
    p.s21 = benchText(n, f++);
    p.s22 = benchText(n, f++);
    p.s23 = benchText(n, f++);
    p.s24 = benchText(n, f++);
    p.s25 = benchText(n, f++);
    p.s26 = benchText(n, f++);
    p.s27 = benchText(n, f++);
    p.s28 = benchText(n, f++);
    p.s29 = benchText(n, f++);
    p.s30 = benchText(n, f++);
    p.s31 = benchText(n, f++);
    p.s32 = benchText(n, f++);
    p.s33 = benchText(n, f++);
    p.s34 = benchText(n, f++);
    p.s35 = benchText(n, f++);
    p.s36 = benchText(n, f++);
    p.s37 = benchText(n, f++);
    p.s38 = benchText(n, f++);
    p.s39 = benchText(n, f++);
    p.d0 = n * 0.5 + f++;
    p.d1 = n * 0.5 + f++;
    p.d2 = n * 0.5 + f++;
    p.d3 = n * 0.5 + f++;
    p.d4 = n * 0.5 + f++;
    p.d5 = n * 0.5 + f++;
    p.d6 = n * 0.5 + f++;
    p.d7 = n * 0.5 + f++;
    p.d8 = n * 0.5 + f++;
    p.d9 = n * 0.5 + f++;
    p.d10 = n * 0.5 + f++;
    p.d11 = n * 0.5 + f++;
    p.d12 = n * 0.5 + f++;
    p.d13 = n * 0.5 + f++;
    p.d14 = n * 0.5 + f++;
    p.d15 = n * 0.5 + f++;
    p.d16 = n * 0.5 + f++;
    p.d17 = n * 0.5 + f++;
    p.b0 = (n + f++) % 2 == 0;
    p.b1 = (n + f++) % 2 == 0;
    p.b2 = (n + f++) % 2 == 0;
    p.b3 = (n + f++) % 2 == 0;
    p.b4 = (n + f++) % 2 == 0;
    return p;
}

BenchLine makeLine(const QString& key, int n) {
    BenchLine l;
    l.lineKey = key;
    int f = 0;
    l.l0 = n * 31 + f++;
    l.l1 = n * 31 + f++;
    l.l2 = n * 31 + f++;
    l.l3 = n * 31 + f++;
    l.l4 = n * 31 + f++;
    l.l5 = n * 31 + f++;
    l.l6 = n * 31 + f++;
    l.l7 = n * 31 + f++;
    l.l8 = n * 31 + f++;
    l.l9 = n * 31 + f++;
    l.l10 = n * 31 + f++;
    l.l11 = n * 31 + f++;
    l.l12 = n * 31 + f++;
    l.l13 = n * 31 + f++;
    l.l14 = n * 31 + f++;
    l.l15 = n * 31 + f++;
    l.l16 = n * 31 + f++;
    l.l17 = n * 31 + f++;
    l.l18 = n * 31 + f++;
    l.l19 = n * 31 + f++;
    l.l20 = n * 31 + f++;
    l.l21 = n * 31 + f++;
    l.l22 = n * 31 + f++;
    l.l23 = n * 31 + f++;
    l.l24 = n * 31 + f++;
    l.l25 = n * 31 + f++;
    l.l26 = n * 31 + f++;
    l.l27 = n * 31 + f++;
    l.l28 = n * 31 + f++;
    l.l29 = n * 31 + f++;
    l.l30 = n * 31 + f++;
    l.l31 = n * 31 + f++;
    l.l32 = n * 31 + f++;
    l.l33 = n * 31 + f++;
    l.l34 = n * 31 + f++;
    l.l35 = n * 31 + f++;
    l.l36 = n * 31 + f++;
    l.l37 = n * 31 + f++;
    l.l38 = n * 31 + f++;
    l.l39 = n * 31 + f++;
    l.s0 = benchText(n, f++);
    l.s1 = benchText(n, f++);
    l.s2 = benchText(n, f++);
    l.s3 = benchText(n, f++);
    l.s4 = benchText(n, f++);
    l.s5 = benchText(n, f++);
    l.s6 = benchText(n, f++);
    l.s7 = benchText(n, f++);
    l.s8 = benchText(n, f++);
    l.s9 = benchText(n, f++);
    l.s10 = benchText(n, f++);
    l.s11 = benchText(n, f++);
    l.s12 = benchText(n, f++);
    l.s13 = benchText(n, f++);
    l.s14 = benchText(n, f++);
    l.s15 = benchText(n, f++);
    l.s16 = benchText(n, f++);
    l.s17 = benchText(n, f++);
    l.s18 = benchText(n, f++);
    l.s19 = benchText(n, f++);
    l.s20 = benchText(n, f++);
    l.s21 = benchText(n, f++);
    l.s22 = benchText(n, f++);
    l.s23 = benchText(n, f++);
    l.s24 = benchText(n, f++);
    l.s25 = benchText(n, f++);
    l.s26 = benchText(n, f++);
    l.s27 = benchText(n, f++);
    l.s28 = benchText(n, f++);
    l.s29 = benchText(n, f++);
    l.s30 = benchText(n, f++);
    l.s31 = benchText(n, f++);
    l.s32 = benchText(n, f++);
    l.s33 = benchText(n, f++);
    l.s34 = benchText(n, f++);
    l.d0 = n * 0.5 + f++;
    l.d1 = n * 0.5 + f++;
    l.d2 = n * 0.5 + f++;
    l.d3 = n * 0.5 + f++;
    l.d4 = n * 0.5 + f++;
    l.d5 = n * 0.5 + f++;
    l.d6 = n * 0.5 + f++;
    l.d7 = n * 0.5 + f++;
    l.d8 = n * 0.5 + f++;
    l.d9 = n * 0.5 + f++;
    l.d10 = n * 0.5 + f++;
    l.d11 = n * 0.5 + f++;
    l.d12 = n * 0.5 + f++;
    l.d13 = n * 0.5 + f++;
    l.d14 = n * 0.5 + f++;
    l.d15 = n * 0.5 + f++;
    l.d16 = n * 0.5 + f++;
    l.d17 = n * 0.5 + f++;
    l.d18 = n * 0.5 + f++;
    l.d19 = n * 0.5 + f++;
    l.b0 = (n + f++) % 2 == 0;
    l.b1 = (n + f++) % 2 == 0;
    l.b2 = (n + f++) % 2 == 0;
    l.b3 = (n + f++) % 2 == 0;
    l.b4 = (n + f++) % 2 == 0;
    return l;
}

BenchOrder makeOrder(const QString& key, int n) {
    BenchOrder o;
    o.localId = key;
    int f = 0;
    o.l0 = n * 31 + f++;
    o.l1 = n * 31 + f++;
    o.l2 = n * 31 + f++;
    o.l3 = n * 31 + f++;
    o.l4 = n * 31 + f++;
    o.l5 = n * 31 + f++;
    o.l6 = n * 31 + f++;
    o.l7 = n * 31 + f++;
    o.l8 = n * 31 + f++;
    o.l9 = n * 31 + f++;
    o.l10 = n * 31 + f++;
    o.l11 = n * 31 + f++;
    o.l12 = n * 31 + f++;
    o.l13 = n * 31 + f++;
    o.l14 = n * 31 + f++;
    o.l15 = n * 31 + f++;
    o.l16 = n * 31 + f++;
    o.l17 = n * 31 + f++;
    o.l18 = n * 31 + f++;
    o.l19 = n * 31 + f++;
    o.l20 = n * 31 + f++;
    o.l21 = n * 31 + f++;
    o.l22 = n * 31 + f++;
    o.l23 = n * 31 + f++;
    o.l24 = n * 31 + f++;
    o.l25 = n * 31 + f++;
    o.l26 = n * 31 + f++;
    o.l27 = n * 31 + f++;
    o.l28 = n * 31 + f++;
    o.l29 = n * 31 + f++;
    o.l30 = n * 31 + f++;
    o.l31 = n * 31 + f++;
    o.l32 = n * 31 + f++;
    o.l33 = n * 31 + f++;
    o.l34 = n * 31 + f++;
    o.l35 = n * 31 + f++;
    o.l36 = n * 31 + f++;
    o.l37 = n * 31 + f++;
    o.l38 = n * 31 + f++;
    o.l39 = n * 31 + f++;
    o.l40 = n * 31 + f++;
    o.l41 = n * 31 + f++;
    o.l42 = n * 31 + f++;
    o.l43 = n * 31 + f++;
    o.l44 = n * 31 + f++;
    o.l45 = n * 31 + f++;
    o.l46 = n * 31 + f++;
    o.l47 = n * 31 + f++;
    o.l48 = n * 31 + f++;
    o.l49 = n * 31 + f++;
    o.l50 = n * 31 + f++;
    o.l51 = n * 31 + f++;
    o.l52 = n * 31 + f++;
    o.l53 = n * 31 + f++;
    o.l54 = n * 31 + f++;
    o.l55 = n * 31 + f++;
    o.l56 = n * 31 + f++;
    o.l57 = n * 31 + f++;
    o.l58 = n * 31 + f++;
    o.l59 = n * 31 + f++;
    o.s0 = benchText(n, f++);
    o.s1 = benchText(n, f++);
    o.s2 = benchText(n, f++);
    o.s3 = benchText(n, f++);
    o.s4 = benchText(n, f++);
    o.s5 = benchText(n, f++);
    o.s6 = benchText(n, f++);
    o.s7 = benchText(n, f++);
    o.s8 = benchText(n, f++);
    o.s9 = benchText(n, f++);
    o.s10 = benchText(n, f++);
    o.s11 = benchText(n, f++);
    o.s12 = benchText(n, f++);
    o.s13 = benchText(n, f++);
    o.s14 = benchText(n, f++);
    o.s15 = benchText(n, f++);
    o.s16 = benchText(n, f++);
    o.s17 = benchText(n, f++);
    o.s18 = benchText(n, f++);
    o.s19 = benchText(n, f++);
    o.s20 = benchText(n, f++);
    o.s21 = benchText(n, f++);
    o.s22 = benchText(n, f++);
    o.s23 = benchText(n, f++);
    o.s24 = benchText(n, f++);
    o.s25 = benchText(n, f++);
    o.s26 = benchText(n, f++);
    o.s27 = benchText(n, f++);
    o.s28 = benchText(n, f++);
    o.s29 = benchText(n, f++);
    o.s30 = benchText(n, f++);
    o.s31 = benchText(n, f++);
    o.s32 = benchText(n, f++);
    o.s33 = benchText(n, f++);
    o.s34 = benchText(n, f++);
    o.s35 = benchText(n, f++);
    o.s36 = benchText(n, f++);
    o.s37 = benchText(n, f++);
    o.s38 = benchText(n, f++);
    o.s39 = benchText(n, f++);
    o.s40 = benchText(n, f++);
    o.s41 = benchText(n, f++);
    o.s42 = benchText(n, f++);
    o.s43 = benchText(n, f++);
    o.s44 = benchText(n, f++);
    o.d0 = n * 0.5 + f++;
    o.d1 = n * 0.5 + f++;
    o.d2 = n * 0.5 + f++;
    o.d3 = n * 0.5 + f++;
    o.d4 = n * 0.5 + f++;
    o.d5 = n * 0.5 + f++;
    o.d6 = n * 0.5 + f++;
    o.d7 = n * 0.5 + f++;
    o.d8 = n * 0.5 + f++;
    o.d9 = n * 0.5 + f++;
    o.d10 = n * 0.5 + f++;
    o.d11 = n * 0.5 + f++;
    o.d12 = n * 0.5 + f++;
    o.d13 = n * 0.5 + f++;
    o.d14 = n * 0.5 + f++;
    o.d15 = n * 0.5 + f++;
    o.d16 = n * 0.5 + f++;
    o.d17 = n * 0.5 + f++;
    o.d18 = n * 0.5 + f++;
    o.d19 = n * 0.5 + f++;
    o.b0 = (n + f++) % 2 == 0;
    o.b1 = (n + f++) % 2 == 0;
    o.b2 = (n + f++) % 2 == 0;
    o.b3 = (n + f++) % 2 == 0;
    std::vector<BenchLine> lines;
    for (int i = 0; i < 10; ++i)
        lines.push_back(makeLine(key + QStringLiteral("-%1").arg(i), n + i));
    o.orderItems.set(std::move(lines));
    return o;
}

constexpr int kProducts = 5000;

struct BenchFixture {
    QTemporaryDir dir;
    std::shared_ptr<store::Store> store;
    std::unique_ptr<RawDb> raw;
    std::vector<BenchProduct> products;

    BenchFixture() {
        store = store::Store::open(dir.path() + "/store", benchModel());
        store->box<BenchProduct>();
        store->box<BenchOrder>();
        store->box<BenchLine>();
        raw = std::make_unique<RawDb>(dir.path() + "/raw.sqlite", store->databasePath());
        for (int n = 0; n < kProducts; ++n) products.push_back(makeProduct(n));
    }
};

BenchFixture& fixture() {
    static BenchFixture f;
    return f;
}

void storePutManyProducts(std::vector<BenchProduct>& products) {
    for (auto& p : products) p.id = 0;  // fresh from the server: replaces by key
    fixture().store->box<BenchProduct>().putMany(products);
}

void rawPutManyProducts(std::vector<BenchProduct>& products) {
    RawDb& raw = *fixture().raw;
    rawExec(raw.db, "BEGIN IMMEDIATE");
    for (auto& p : products) {
        p.id = 0;
        rawBindBenchProduct(raw.insertProduct, p);
        rawStep(raw.insertProduct);
        p.id = sqlite3_last_insert_rowid(raw.db);
    }
    rawExec(raw.db, "COMMIT");
}

void BM_Store_PutManyProducts(benchmark::State& state) {
    auto& products = fixture().products;
    for (auto _ : state) storePutManyProducts(products);
    state.SetItemsProcessed(state.iterations() * kProducts);
}

void BM_Raw_PutManyProducts(benchmark::State& state) {
    auto& products = fixture().products;
    for (auto _ : state) rawPutManyProducts(products);
    state.SetItemsProcessed(state.iterations() * kProducts);
}

void BM_Store_PutOrderWith10Lines(benchmark::State& state) {
    auto& box = fixture().store->box<BenchOrder>();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchOrder order = makeOrder(QStringLiteral("s%1").arg(n), n);
        ++n;
        state.ResumeTiming();
        box.put(order);
    }
}

void BM_Raw_PutOrderWith10Lines(benchmark::State& state) {
    RawDb& raw = *fixture().raw;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchOrder order = makeOrder(QStringLiteral("r%1").arg(n), n);
        ++n;
        state.ResumeTiming();
        rawExec(raw.db, "BEGIN IMMEDIATE");
        rawBindBenchOrder(raw.insertOrder, order);
        rawStep(raw.insertOrder);
        const int64_t orderId = sqlite3_last_insert_rowid(raw.db);
        std::vector<int64_t> lineIds;
        for (auto& line : order.orderItems.edit()) {
            rawBindBenchLine(raw.insertLine, line);
            rawStep(raw.insertLine);
            lineIds.push_back(sqlite3_last_insert_rowid(raw.db));
        }
        sqlite3_bind_int64(raw.deleteLinks, 1, orderId);
        rawStep(raw.deleteLinks);
        for (std::size_t i = 0; i < lineIds.size(); ++i) {
            sqlite3_bind_int64(raw.insertLink, 1, orderId);
            sqlite3_bind_int64(raw.insertLink, 2, static_cast<int64_t>(i));
            sqlite3_bind_int64(raw.insertLink, 3, lineIds[i]);
            rawStep(raw.insertLink);
        }
        rawExec(raw.db, "COMMIT");
    }
}

std::vector<int64_t> productIds(bool raw) {
    auto& f = fixture();
    if (raw) {
        rawPutManyProducts(f.products);
    } else {
        storePutManyProducts(f.products);
    }
    std::vector<int64_t> ids;
    for (const auto& p : f.products) ids.push_back(p.id);
    return ids;
}

void BM_Store_GetById(benchmark::State& state) {
    const std::vector<int64_t> ids = productIds(false);
    auto& box = fixture().store->box<BenchProduct>();
    QRandomGenerator random(1);
    for (auto _ : state) {
        auto p = box.get(ids[random.bounded(kProducts)]);
        benchmark::DoNotOptimize(p);
    }
}

void BM_Raw_GetById(benchmark::State& state) {
    const std::vector<int64_t> ids = productIds(true);
    RawDb& raw = *fixture().raw;
    QRandomGenerator random(1);
    for (auto _ : state) {
        sqlite3_bind_int64(raw.productById, 1, ids[random.bounded(kProducts)]);
        std::optional<BenchProduct> p;
        if (sqlite3_step(raw.productById) == SQLITE_ROW) p = rawReadBenchProduct(raw.productById);
        sqlite3_reset(raw.productById);
        benchmark::DoNotOptimize(p);
    }
}

void BM_Store_QueryByKey(benchmark::State& state) {
    productIds(false);
    auto& box = fixture().store->box<BenchProduct>();
    QRandomGenerator random(2);
    for (auto _ : state) {
        const int64_t key = random.bounded(kProducts);
        auto p = box.query(store::P<&BenchProduct::productId>.equals(key)).findFirst();
        benchmark::DoNotOptimize(p);
    }
}

void BM_Raw_QueryByKey(benchmark::State& state) {
    productIds(true);
    RawDb& raw = *fixture().raw;
    QRandomGenerator random(2);
    for (auto _ : state) {
        sqlite3_bind_int64(raw.productByKey, 1, random.bounded(kProducts));
        std::optional<BenchProduct> p;
        if (sqlite3_step(raw.productByKey) == SQLITE_ROW) p = rawReadBenchProduct(raw.productByKey);
        sqlite3_reset(raw.productByKey);
        benchmark::DoNotOptimize(p);
    }
}

BENCHMARK(BM_Store_PutOrderWith10Lines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raw_PutOrderWith10Lines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store_PutManyProducts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Raw_PutManyProducts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Store_GetById)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raw_GetById)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store_QueryByKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raw_QueryByKey)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
