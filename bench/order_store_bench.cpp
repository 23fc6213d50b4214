// Saving and loading a 200-line order (one option per line) through the order store, against
// raw SQLite statements that write and read the same rows: the price of the typed boxes, the
// key replacement and the link tables on the path every order save takes.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>

#include "data/app_database.h"
#include "data/entities/order/order.h"
#include "data/order/order_local.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "order_fixture.h"

namespace {

constexpr int kOrderStoreBenchLines = 200;

struct OrderStoreBenchStore {
    QTemporaryDir dir;
    std::shared_ptr<AppDatabase> database = std::make_shared<AppDatabase>(
        store::Store::open(dir.path(), store::getStoreModel()), [] { return true; });
    OrderLocalImpl local{database, [] { return nullptr; }};
};

void BM_OrderStoreSaveOrder(benchmark::State& state) {
    OrderStoreBenchStore bench;
    const Order order = order_fixture::makeOrder(QStringLiteral("bench"), kOrderStoreBenchLines, 1);
    for (auto _ : state) {
        // A copy with the same keys: every save replaces the stored order and its lines, as a
        // screen saving an edited order does.
        benchmark::DoNotOptimize(bench.local.saveOrder(order.clone()));
    }
}
BENCHMARK(BM_OrderStoreSaveOrder)->Unit(benchmark::kMillisecond);

void BM_OrderStoreLoadOrder(benchmark::State& state) {
    OrderStoreBenchStore bench;
    bench.local.saveOrder(order_fixture::makeOrder(QStringLiteral("bench"), kOrderStoreBenchLines, 1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.local.loadOrder(QStringLiteral("bench")));
    }
}
BENCHMARK(BM_OrderStoreLoadOrder)->Unit(benchmark::kMillisecond);

// The same rows by hand: an order row, 200 line rows, 200 option rows and their links, each
// keyed and replaced, in one transaction with the store's durability settings.
struct OrderStoreRawDb {
    QTemporaryDir dir;
    sqlite3* db = nullptr;
    OrderStoreRawDb() {
        sqlite3_open((dir.path() + "/raw.db").toUtf8().constData(), &db);
        exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
             "CREATE TABLE o (id INTEGER PRIMARY KEY, localId TEXT UNIQUE ON CONFLICT REPLACE,"
             " json TEXT);"
             "CREATE TABLE l (id INTEGER PRIMARY KEY, key TEXT UNIQUE ON CONFLICT REPLACE,"
             " orderId TEXT, json TEXT);"
             "CREATE INDEX l_order ON l(orderId);"
             "CREATE TABLE p (id INTEGER PRIMARY KEY, key TEXT UNIQUE ON CONFLICT REPLACE,"
             " json TEXT);"
             "CREATE TABLE ol (owner INTEGER, target INTEGER, pos INTEGER);"
             "CREATE INDEX ol_owner ON ol(owner);"
             "CREATE TABLE lp (owner INTEGER, target INTEGER, pos INTEGER);"
             "CREATE INDEX lp_owner ON lp(owner);");
    }
    ~OrderStoreRawDb() { sqlite3_close(db); }
    void exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        return statement;
    }
};

// Each row's values as one text column: what a hand-written store of the same rows would bind.
struct OrderStoreRawRows {
    QByteArray order;
    std::vector<std::pair<QByteArray, QByteArray>> lines;
    std::vector<std::pair<QByteArray, QByteArray>> options;
};

OrderStoreRawRows orderStoreRawRows(const Order& order) {
    OrderStoreRawRows rows;
    rows.order = QByteArray::fromStdString(order.toMap().dump());
    for (const OrderItem& line : order.orderItems) {
        rows.lines.emplace_back(line.orderProductLocalId.toUtf8(),
                                QByteArray::fromStdString(line.toMap().dump()));
        for (const ProductOptionItem& option : line.options) {
            rows.options.emplace_back((line.orderProductLocalId + "-opt").toUtf8(),
                                      option.name.toUtf8());
        }
    }
    return rows;
}

void BM_OrderStoreRawSave(benchmark::State& state) {
    OrderStoreRawDb raw;
    const OrderStoreRawRows rows = orderStoreRawRows(
        order_fixture::makeOrder(QStringLiteral("bench"), kOrderStoreBenchLines, 1));
    sqlite3_stmt* putOrder = raw.prepare("INSERT INTO o (localId, json) VALUES ('bench', ?)");
    sqlite3_stmt* putLine = raw.prepare("INSERT INTO l (key, orderId, json) VALUES (?, 'bench', ?)");
    sqlite3_stmt* putOption = raw.prepare("INSERT INTO p (key, json) VALUES (?, ?)");
    sqlite3_stmt* link = raw.prepare("INSERT INTO ol (owner, target, pos) VALUES (?, ?, ?)");
    sqlite3_stmt* linkOption = raw.prepare("INSERT INTO lp (owner, target, pos) VALUES (?, ?, 0)");
    sqlite3_stmt* dropLinks = raw.prepare("DELETE FROM ol WHERE owner = ?");
    for (auto _ : state) {
        raw.exec("BEGIN IMMEDIATE");
        sqlite3_bind_text(putOrder, 1, rows.order.constData(), int(rows.order.size()), SQLITE_STATIC);
        sqlite3_step(putOrder);
        sqlite3_reset(putOrder);
        const sqlite3_int64 orderId = sqlite3_last_insert_rowid(raw.db);
        sqlite3_bind_int64(dropLinks, 1, orderId);
        sqlite3_step(dropLinks);
        sqlite3_reset(dropLinks);
        for (std::size_t i = 0; i < rows.lines.size(); ++i) {
            const auto& [key, json] = rows.lines[i];
            sqlite3_bind_text(putLine, 1, key.constData(), int(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(putLine, 2, json.constData(), int(json.size()), SQLITE_STATIC);
            sqlite3_step(putLine);
            sqlite3_reset(putLine);
            const sqlite3_int64 lineId = sqlite3_last_insert_rowid(raw.db);
            const auto& [optionKey, optionJson] = rows.options[i];
            sqlite3_bind_text(putOption, 1, optionKey.constData(), int(optionKey.size()), SQLITE_STATIC);
            sqlite3_bind_text(putOption, 2, optionJson.constData(), int(optionJson.size()),
                              SQLITE_STATIC);
            sqlite3_step(putOption);
            sqlite3_reset(putOption);
            sqlite3_bind_int64(linkOption, 1, lineId);
            sqlite3_bind_int64(linkOption, 2, sqlite3_last_insert_rowid(raw.db));
            sqlite3_step(linkOption);
            sqlite3_reset(linkOption);
            sqlite3_bind_int64(link, 1, orderId);
            sqlite3_bind_int64(link, 2, lineId);
            sqlite3_bind_int64(link, 3, sqlite3_int64(i));
            sqlite3_step(link);
            sqlite3_reset(link);
        }
        raw.exec("COMMIT");
    }
    for (sqlite3_stmt* s : {putOrder, putLine, putOption, link, linkOption, dropLinks}) {
        sqlite3_finalize(s);
    }
}
BENCHMARK(BM_OrderStoreRawSave)->Unit(benchmark::kMillisecond);

void BM_OrderStoreRawLoad(benchmark::State& state) {
    OrderStoreRawDb raw;
    {
        const OrderStoreRawRows rows = orderStoreRawRows(
            order_fixture::makeOrder(QStringLiteral("bench"), kOrderStoreBenchLines, 1));
        raw.exec("BEGIN");
        sqlite3_stmt* putOrder = raw.prepare("INSERT INTO o (localId, json) VALUES ('bench', ?)");
        sqlite3_bind_text(putOrder, 1, rows.order.constData(), int(rows.order.size()), SQLITE_STATIC);
        sqlite3_step(putOrder);
        sqlite3_finalize(putOrder);
        sqlite3_stmt* putLine = raw.prepare("INSERT INTO l (key, orderId, json) VALUES (?, 'bench', ?)");
        sqlite3_stmt* link = raw.prepare("INSERT INTO ol (owner, target, pos) VALUES (1, ?, ?)");
        sqlite3_stmt* putOption = raw.prepare("INSERT INTO p (key, json) VALUES (?, ?)");
        sqlite3_stmt* linkOption = raw.prepare("INSERT INTO lp (owner, target, pos) VALUES (?, ?, 0)");
        for (std::size_t i = 0; i < rows.lines.size(); ++i) {
            sqlite3_bind_text(putLine, 1, rows.lines[i].first.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(putLine, 2, rows.lines[i].second.constData(), -1, SQLITE_STATIC);
            sqlite3_step(putLine);
            sqlite3_reset(putLine);
            const sqlite3_int64 lineId = sqlite3_last_insert_rowid(raw.db);
            sqlite3_bind_int64(link, 1, lineId);
            sqlite3_bind_int64(link, 2, sqlite3_int64(i));
            sqlite3_step(link);
            sqlite3_reset(link);
            sqlite3_bind_text(putOption, 1, rows.options[i].first.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(putOption, 2, rows.options[i].second.constData(), -1, SQLITE_STATIC);
            sqlite3_step(putOption);
            sqlite3_reset(putOption);
            sqlite3_bind_int64(linkOption, 1, lineId);
            sqlite3_bind_int64(linkOption, 2, sqlite3_last_insert_rowid(raw.db));
            sqlite3_step(linkOption);
            sqlite3_reset(linkOption);
        }
        for (sqlite3_stmt* s : {putLine, link, putOption, linkOption}) sqlite3_finalize(s);
        raw.exec("COMMIT");
    }
    sqlite3_stmt* getOrder = raw.prepare("SELECT id, json FROM o WHERE localId = 'bench'");
    sqlite3_stmt* getLines = raw.prepare(
        "SELECT l.id, l.json FROM ol JOIN l ON l.id = ol.target WHERE ol.owner = ? ORDER BY ol.pos");
    sqlite3_stmt* getOptions = raw.prepare(
        "SELECT p.json FROM lp JOIN p ON p.id = lp.target WHERE lp.owner = ? ORDER BY lp.pos");
    for (auto _ : state) {
        std::size_t bytes = 0;
        sqlite3_step(getOrder);
        const sqlite3_int64 orderId = sqlite3_column_int64(getOrder, 0);
        bytes += std::size_t(sqlite3_column_bytes(getOrder, 1));
        sqlite3_reset(getOrder);
        sqlite3_bind_int64(getLines, 1, orderId);
        while (sqlite3_step(getLines) == SQLITE_ROW) {
            bytes += QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(getLines, 1))).size();
            sqlite3_bind_int64(getOptions, 1, sqlite3_column_int64(getLines, 0));
            while (sqlite3_step(getOptions) == SQLITE_ROW) {
                bytes += std::size_t(sqlite3_column_bytes(getOptions, 0));
            }
            sqlite3_reset(getOptions);
        }
        sqlite3_reset(getLines);
        benchmark::DoNotOptimize(bytes);
    }
    for (sqlite3_stmt* s : {getOrder, getLines, getOptions}) sqlite3_finalize(s);
}
BENCHMARK(BM_OrderStoreRawLoad)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
