// The object store against raw SQLite prepared statements on the same schema and the same
// settings (WAL, synchronous=FULL, one connection without SQLite's mutex): saving an order with
// 10 lines, syncs of 5,000 and 20,000 products, reading by id and a query by key. The records are
// as wide as the application's (products 111 properties, orders 131, lines 102) and have the same
// relations; their columns are generated, and the raw side binds and reads them with one binder.
#include "data/store/box.h"
#include "data/store/store.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The plain columns of a wide record: integers, texts, doubles and flags, in that order after the
// id and the key.
template <std::size_t Longs, std::size_t Texts, std::size_t Doubles, std::size_t Flags>
struct BenchColumns {
    std::array<std::optional<int64_t>, Longs> longs;
    std::array<std::optional<QString>, Texts> texts;
    std::array<std::optional<double>, Doubles> doubles;
    std::array<bool, Flags> flags{};

    // Values that differ per record and per column.
    void fill(int n) {
        int f = 0;
        for (auto& v : longs) v = n * 31 + f++;
        for (auto& v : texts) v = QStringLiteral("Giá trị %1-%2 cà phê").arg(n).arg(f++);
        for (auto& v : doubles) v = n * 0.5 + f++;
        for (auto& v : flags) v = (n + f++) % 2 == 0;
    }
};

struct BenchUnit {
    int64_t id = 0;
    std::optional<QString> key;
    static const store::EntityDef<BenchUnit>& storeEntity();
};

struct BenchGroup {
    int64_t id = 0;
    std::optional<QString> key;
    static const store::EntityDef<BenchGroup>& storeEntity();
};

struct BenchProduct : BenchColumns<46, 40, 18, 5> {
    int64_t id = 0;
    std::optional<int64_t> key;
    store::ToMany<BenchUnit> units;
    store::ToMany<BenchGroup> optionGroups;
    store::ToMany<BenchGroup> comboGroups;
    static const store::EntityDef<BenchProduct>& storeEntity();
};

struct BenchLine : BenchColumns<40, 35, 20, 5> {
    int64_t id = 0;
    std::optional<QString> key;
    static const store::EntityDef<BenchLine>& storeEntity();
};

struct BenchOrder : BenchColumns<60, 45, 20, 4> {
    int64_t id = 0;
    std::optional<QString> key;
    store::ToMany<BenchLine> orderItems;
    static const store::EntityDef<BenchOrder>& storeEntity();
};

// --- field tables, generated from the column arrays ---

template <class E, auto Group, std::size_t I>
struct BenchColumnTag {
    static constexpr char tag = 0;
};

// Names outlive the tables that point at them.
const char* benchName(char prefix, std::size_t i) {
    static std::deque<std::string> names;
    names.push_back(prefix + std::to_string(i));
    return names.back().c_str();
}

template <class E, auto Group, std::size_t... I>
void benchAddColumns(std::vector<store::Field<E>>& fields, char prefix, uint64_t uidBase,
                     std::index_sequence<I...>) {
    (
        [&] {
            using Member = std::remove_cvref_t<decltype((std::declval<E&>().*Group)[I])>;
            using Codec = store::detail::Codec<Member>;
            store::Field<E> f;
            f.id = static_cast<uint32_t>(fields.size() + 1);
            f.uid = uidBase + f.id;
            f.name = benchName(prefix, I);
            f.type = Codec::type;
            f.tag = &BenchColumnTag<E, Group, I>::tag;
            f.bind = [](store::Statement& s, int i, const E& e) { Codec::bind(s, i, (e.*Group)[I]); };
            f.read = [](const store::Statement& s, int i, E& e) { Codec::read(s, i, (e.*Group)[I]); };
            f.equal = [](const E& a, const E& b) { return (a.*Group)[I] == (b.*Group)[I]; };
            fields.push_back(f);
        }(),
        ...);
}

// id, key, then every generated column; property ids follow the order, uids are uidBase + id.
template <class E, class Base>
store::EntityDef<E> benchEntity(const char* name, uint32_t entityId, uint64_t uidBase,
                                store::Field<E> id, store::Field<E> key,
                                std::vector<store::RelationField<E>> relations) {
    store::EntityDef<E> def{name, entityId, {std::move(id), std::move(key)}, std::move(relations)};
    using Longs = decltype(Base::longs);
    using Texts = decltype(Base::texts);
    using Doubles = decltype(Base::doubles);
    using Flags = decltype(Base::flags);
    benchAddColumns<E, &Base::longs>(def.fields, 'l', uidBase,
                                     std::make_index_sequence<std::tuple_size_v<Longs>>());
    benchAddColumns<E, &Base::texts>(def.fields, 's', uidBase,
                                     std::make_index_sequence<std::tuple_size_v<Texts>>());
    benchAddColumns<E, &Base::doubles>(def.fields, 'd', uidBase,
                                       std::make_index_sequence<std::tuple_size_v<Doubles>>());
    benchAddColumns<E, &Base::flags>(def.fields, 'b', uidBase,
                                     std::make_index_sequence<std::tuple_size_v<Flags>>());
    return def;
}

const store::EntityDef<BenchUnit>& BenchUnit::storeEntity() {
    static const store::EntityDef<BenchUnit> def{
        "BenchUnit",
        4,
        {store::field<&BenchUnit::id>("id", 1, 400000001ULL, store::PropertyFlags::kObjectId),
         store::field<&BenchUnit::key>("unitKey", 2, 400000002ULL,
                                       store::PropertyFlags::kStringKey)},
        {}};
    return def;
}

const store::EntityDef<BenchGroup>& BenchGroup::storeEntity() {
    static const store::EntityDef<BenchGroup> def{
        "BenchGroup",
        5,
        {store::field<&BenchGroup::id>("id", 1, 500000001ULL, store::PropertyFlags::kObjectId),
         store::field<&BenchGroup::key>("groupKey", 2, 500000002ULL,
                                        store::PropertyFlags::kStringKey)},
        {}};
    return def;
}

const store::EntityDef<BenchProduct>& BenchProduct::storeEntity() {
    static const auto def = benchEntity<BenchProduct, BenchProduct::BenchColumns>(
        "BenchProduct", 1, 100000000ULL,
        store::field<&BenchProduct::id>("id", 1, 100000001ULL, store::PropertyFlags::kObjectId),
        store::field<&BenchProduct::key>("productId", 2, 100000002ULL,
                                         store::PropertyFlags::kLongKey),
        {STORE_RELATION(BenchProduct, units, 1), STORE_RELATION(BenchProduct, optionGroups, 2),
         STORE_RELATION(BenchProduct, comboGroups, 3)});
    return def;
}

const store::EntityDef<BenchLine>& BenchLine::storeEntity() {
    static const auto def = benchEntity<BenchLine, BenchLine::BenchColumns>(
        "BenchLine", 3, 200000000ULL,
        store::field<&BenchLine::id>("id", 1, 200000001ULL, store::PropertyFlags::kObjectId),
        store::field<&BenchLine::key>("lineKey", 2, 200000002ULL,
                                      store::PropertyFlags::kStringKey),
        {});
    return def;
}

const store::EntityDef<BenchOrder>& BenchOrder::storeEntity() {
    static const auto def = benchEntity<BenchOrder, BenchOrder::BenchColumns>(
        "BenchOrder", 2, 300000000ULL,
        store::field<&BenchOrder::id>("id", 1, 300000001ULL, store::PropertyFlags::kObjectId),
        store::field<&BenchOrder::key>("localId", 2, 300000002ULL,
                                       store::PropertyFlags::kStringKey),
        {STORE_RELATION(BenchOrder, orderItems, 4)});
    return def;
}

template <class E>
store::ModelEntity benchModelEntity(const char* keyName, store::PropertyType keyType) {
    const store::EntityDef<E>& def = E::storeEntity();
    store::ModelEntity e;
    e.id = def.entityId;
    e.uid = def.entityId * 100000000ULL;
    e.name = def.name;
    e.propertyCount = static_cast<uint32_t>(def.fields.size());
    e.lastPropertyId = e.propertyCount;
    e.key = store::ModelIndex{def.entityId, e.uid + 900, keyName, 2, keyType, true};
    return e;
}

const store::Model& benchModel() {
    static const store::Model model = [] {
        using store::PropertyType;
        store::Model m;
        m.entities.push_back(benchModelEntity<BenchProduct>("productId", PropertyType::Long));
        m.entities.back().relations = {{1, 100000801ULL, "units", 1, 4},
                                       {2, 100000802ULL, "optionGroups", 1, 5},
                                       {3, 100000803ULL, "comboGroups", 1, 5}};
        m.entities.push_back(benchModelEntity<BenchOrder>("localId", PropertyType::String));
        m.entities.back().relations = {{4, 300000804ULL, "orderItems", 2, 3}};
        m.entities.push_back(benchModelEntity<BenchLine>("lineKey", PropertyType::String));
        m.entities.push_back(benchModelEntity<BenchUnit>("unitKey", PropertyType::String));
        m.entities.push_back(benchModelEntity<BenchGroup>("groupKey", PropertyType::String));
        m.lastEntity = {5, 500000000ULL};
        m.lastIndex = {5, 500000900ULL};
        m.lastRelation = {4, 300000804ULL};
        return m;
    }();
    return model;
}

// --- raw SQLite ---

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

// The table's columns in table order, quoted and joined.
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

// The one binder of the raw side: a value to a parameter and a column to a value, for each kind
// a wide record holds.
void rawBind(sqlite3_stmt* s, int i, const std::optional<int64_t>& v) {
    v ? sqlite3_bind_int64(s, i, *v) : sqlite3_bind_null(s, i);
}
void rawBind(sqlite3_stmt* s, int i, const std::optional<double>& v) {
    v ? sqlite3_bind_double(s, i, *v) : sqlite3_bind_null(s, i);
}
void rawBind(sqlite3_stmt* s, int i, const std::optional<QString>& v) {
    v ? sqlite3_bind_text16(s, i, v->utf16(), static_cast<int>(v->size() * 2), SQLITE_TRANSIENT)
      : sqlite3_bind_null(s, i);
}
void rawBind(sqlite3_stmt* s, int i, bool v) {
    sqlite3_bind_int64(s, i, v ? 1 : 0);
}
void rawRead(sqlite3_stmt* s, int i, std::optional<int64_t>& v) {
    if (sqlite3_column_type(s, i) != SQLITE_NULL) v = sqlite3_column_int64(s, i);
}
void rawRead(sqlite3_stmt* s, int i, std::optional<double>& v) {
    if (sqlite3_column_type(s, i) != SQLITE_NULL) v = sqlite3_column_double(s, i);
}
void rawRead(sqlite3_stmt* s, int i, std::optional<QString>& v) {
    if (sqlite3_column_type(s, i) != SQLITE_NULL) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        v = QString::fromUtf8(text, sqlite3_column_bytes(s, i));
    }
}
void rawRead(sqlite3_stmt* s, int i, bool& v) {
    v = sqlite3_column_int64(s, i) != 0;
}

// Binds a whole record in column order: id (null for a new one), key, generated columns.
template <class E>
void rawBindRecord(sqlite3_stmt* s, const E& e) {
    e.id != 0 ? sqlite3_bind_int64(s, 1, e.id) : sqlite3_bind_null(s, 1);
    rawBind(s, 2, e.key);
    int i = 3;
    for (const auto& v : e.longs) rawBind(s, i++, v);
    for (const auto& v : e.texts) rawBind(s, i++, v);
    for (const auto& v : e.doubles) rawBind(s, i++, v);
    for (bool v : e.flags) rawBind(s, i++, v);
}

template <class E>
E rawReadRecord(sqlite3_stmt* s) {
    E e;
    e.id = sqlite3_column_int64(s, 0);
    rawRead(s, 1, e.key);
    int i = 2;
    for (auto& v : e.longs) rawRead(s, i++, v);
    for (auto& v : e.texts) rawRead(s, i++, v);
    for (auto& v : e.doubles) rawRead(s, i++, v);
    for (bool& v : e.flags) rawRead(s, i++, v);
    return e;
}

// A database with the store's own schema, opened as the store opens its own (no mutex: one
// thread uses it), written and read by hand.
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
        if (sqlite3_open_v2(path.toUtf8().constData(), &db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            throw std::runtime_error("cannot open the raw database");
        }
        sqlite3_busy_timeout(db, 15000);
        rawExec(db, "PRAGMA journal_mode=WAL");
        rawExec(db, "PRAGMA synchronous=FULL");
        sqlite3* source = nullptr;
        sqlite3_open_v2(schemaFrom.toUtf8().constData(), &source,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_stmt* s = rawPrepare(source,
                                     "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND "
                                     "name NOT LIKE 'sqlite_%' ORDER BY type DESC");
        while (sqlite3_step(s) == SQLITE_ROW) {
            rawExec(db, reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        }
        sqlite3_finalize(s);
        sqlite3_close(source);
        auto insert = [&](const char* table) {
            const std::string columns = rawColumns(db, table);
            return rawPrepare(db, std::string("INSERT OR REPLACE INTO \"") + table + "\" (" +
                                      columns + ") VALUES (" + rawParams(columns) + ")");
        };
        insertProduct = insert("BenchProduct");
        insertOrder = insert("BenchOrder");
        insertLine = insert("BenchLine");
        deleteLinks = rawPrepare(db, "DELETE FROM \"_link_4\" WHERE owner = ?");
        insertLink =
            rawPrepare(db, "INSERT INTO \"_link_4\" (owner, pos, target) VALUES (?, ?, ?)");
        const std::string product = rawColumns(db, "BenchProduct");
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

BenchProduct makeProduct(int n) {
    BenchProduct p;
    p.key = n;
    p.fill(n);
    return p;
}

BenchOrder makeOrder(const QString& key, int n) {
    BenchOrder o;
    o.key = key;
    o.fill(n);
    std::vector<BenchLine> lines;
    for (int i = 0; i < 10; ++i) {
        BenchLine line;
        line.key = key + QStringLiteral("-%1").arg(i);
        line.fill(n + i);
        lines.push_back(std::move(line));
    }
    o.orderItems.set(std::move(lines));
    return o;
}

struct BenchFixture {
    QTemporaryDir dir;
    std::shared_ptr<store::Store> store;
    std::unique_ptr<RawDb> raw;
    std::map<int, std::vector<BenchProduct>> batches;

    BenchFixture() {
        store = store::Store::open(dir.path() + "/store", benchModel());
        store->box<BenchProduct>();
        store->box<BenchOrder>();
        store->box<BenchLine>();
        raw = std::make_unique<RawDb>(dir.path() + "/raw.sqlite", store->databasePath());
    }
    // The products 0 .. count-1, made once.
    std::vector<BenchProduct>& batch(int count) {
        std::vector<BenchProduct>& products = batches[count];
        for (int n = static_cast<int>(products.size()); n < count; ++n) {
            products.push_back(makeProduct(n));
        }
        return products;
    }
};

BenchFixture& fixture() {
    static BenchFixture f;
    return f;
}

// A sync: products fresh from the server (id 0), replacing the stored ones by key; both sides
// write the given ids back into the objects.
void storePutManyProducts(std::vector<BenchProduct>& products) {
    for (auto& p : products) p.id = 0;
    fixture().store->box<BenchProduct>().putMany(products);
}

void rawPutManyProducts(std::vector<BenchProduct>& products) {
    RawDb& raw = *fixture().raw;
    rawExec(raw.db, "BEGIN IMMEDIATE");
    for (auto& p : products) {
        p.id = 0;
        rawBindRecord(raw.insertProduct, p);
        rawStep(raw.insertProduct);
        p.id = sqlite3_last_insert_rowid(raw.db);
    }
    rawExec(raw.db, "COMMIT");
}

void BM_Store_PutManyProducts(benchmark::State& state) {
    auto& products = fixture().batch(static_cast<int>(state.range(0)));
    for (auto _ : state) storePutManyProducts(products);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Raw_PutManyProducts(benchmark::State& state) {
    auto& products = fixture().batch(static_cast<int>(state.range(0)));
    for (auto _ : state) rawPutManyProducts(products);
    state.SetItemsProcessed(state.iterations() * state.range(0));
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
        rawBindRecord(raw.insertOrder, order);
        rawStep(raw.insertOrder);
        const int64_t orderId = sqlite3_last_insert_rowid(raw.db);
        std::vector<int64_t> lineIds;
        for (auto& line : order.orderItems.edit()) {
            rawBindRecord(raw.insertLine, line);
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

constexpr int kReadProducts = 5000;

// The stored ids of the first products, after a sync of them.
std::vector<int64_t> syncedProductIds(bool raw) {
    auto& products = fixture().batch(kReadProducts);
    if (raw) {
        rawPutManyProducts(products);
    } else {
        storePutManyProducts(products);
    }
    std::vector<int64_t> ids;
    for (const auto& p : products) ids.push_back(p.id);
    return ids;
}

void BM_Store_GetById(benchmark::State& state) {
    const std::vector<int64_t> ids = syncedProductIds(false);
    auto& box = fixture().store->box<BenchProduct>();
    QRandomGenerator random(1);
    for (auto _ : state) {
        auto p = box.get(ids[random.bounded(static_cast<int>(ids.size()))]);
        benchmark::DoNotOptimize(p);
    }
}

void BM_Raw_GetById(benchmark::State& state) {
    const std::vector<int64_t> ids = syncedProductIds(true);
    RawDb& raw = *fixture().raw;
    QRandomGenerator random(1);
    for (auto _ : state) {
        sqlite3_bind_int64(raw.productById, 1, ids[random.bounded(static_cast<int>(ids.size()))]);
        std::optional<BenchProduct> p;
        if (sqlite3_step(raw.productById) == SQLITE_ROW) {
            p = rawReadRecord<BenchProduct>(raw.productById);
        }
        sqlite3_reset(raw.productById);
        benchmark::DoNotOptimize(p);
    }
}

void BM_Store_QueryByKey(benchmark::State& state) {
    syncedProductIds(false);
    auto& box = fixture().store->box<BenchProduct>();
    QRandomGenerator random(2);
    for (auto _ : state) {
        const int64_t key = random.bounded(kReadProducts);
        auto p = box.query(store::P<&BenchProduct::key>.equals(key)).findFirst();
        benchmark::DoNotOptimize(p);
    }
}

void BM_Raw_QueryByKey(benchmark::State& state) {
    syncedProductIds(true);
    RawDb& raw = *fixture().raw;
    QRandomGenerator random(2);
    for (auto _ : state) {
        sqlite3_bind_int64(raw.productByKey, 1, random.bounded(kReadProducts));
        std::optional<BenchProduct> p;
        if (sqlite3_step(raw.productByKey) == SQLITE_ROW) {
            p = rawReadRecord<BenchProduct>(raw.productByKey);
        }
        sqlite3_reset(raw.productByKey);
        benchmark::DoNotOptimize(p);
    }
}

BENCHMARK(BM_Store_PutOrderWith10Lines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raw_PutOrderWith10Lines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store_PutManyProducts)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Raw_PutManyProducts)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Store_GetById)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raw_GetById)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store_QueryByKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raw_QueryByKey)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
