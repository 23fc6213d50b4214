#include "data/store/store.h"

#include "data/store/box_core.h"
#include "data/store/box_notifier.h"
#include "data/store/model.h"
#include "data/store/statement.h"
#include "data/store/store_exception.h"
#include "data/store/to_many.h"
#include "data_log.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <sqlite3.h>

#include <map>
#include <set>
#include <unordered_map>

namespace store {

namespace {

void storeExec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw StoreException("Store statement failed: " + message + " [" + sql + "]");
    }
}

bool storeHasSchemaObject(sqlite3* db, const std::string& name) {
    Statement exists(db, "SELECT 1 FROM sqlite_master WHERE name = ?");
    exists.bindText(0, name);
    return exists.step();
}

// Case folding for queries that ignore case: Unicode-aware, unlike SQLite's own lower().
void storeFoldFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    // A keyword search folds three columns of every product row, nearly always plain ASCII
    // (names without diacritics, codes, barcodes): those fold byte by byte, without the round
    // trip through UTF-16 that dominated a search over a large catalogue.
    bool ascii = true;
    bool upper = false;
    for (int i = 0; i < size && ascii; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        ascii = byte < 0x80;
        upper = upper || (byte >= 'A' && byte <= 'Z');
    }
    if (ascii && !upper) {
        sqlite3_result_text(context, text, size, SQLITE_TRANSIENT);
        return;
    }
    if (ascii) {
        std::string lowered(text, static_cast<std::size_t>(size));
        for (char& c : lowered) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        sqlite3_result_text(context, lowered.data(), size, SQLITE_TRANSIENT);
        return;
    }
    const QByteArray folded = QString::fromUtf8(text, size).toCaseFolded().toUtf8();
    sqlite3_result_text(context, folded.constData(), static_cast<int>(folded.size()),
                        SQLITE_TRANSIENT);
}

QString storeRegistryKey(const QString& directory) {
    const QFileInfo info(directory);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

std::map<QString, std::weak_ptr<Store>>& storeRegistry() {
    static std::map<QString, std::weak_ptr<Store>> registry;
    return registry;
}

std::string storeQuote(const std::string& name) {
    return "\"" + name + "\"";
}

struct StoreModelItem {
    uint32_t id;
    uint64_t uid;
    std::string name;
};

}  // namespace

struct Store::Private {
    QString directory;
    QString path;
    QString registryKey;
    const Model* model = nullptr;
    sqlite3* db = nullptr;
    int depth = 0;
    std::set<uint32_t> touched;
    std::map<std::pair<uint32_t, int64_t>, int64_t> replacements;
    // While a nested step is open, what it adds to `touched` and `replacements` is logged, so
    // that rolling the step back takes exactly that away again: a replacement made by a step that
    // no longer happened would send the next link to an object that does not exist.
    struct Undo {
        uint32_t entityId = 0;
        int64_t oldId = 0;               // the replaced object; 0 for a touched box
        std::optional<int64_t> previous;  // what the replacement overwrote
    };
    std::vector<Undo> undo;
    std::vector<std::size_t> savepoints;  // size of `undo` when each open nested step began
    std::vector<detail::BoxCore*> schemaInTransaction;
    std::map<uint32_t, int64_t> counters;
    int64_t dataVersion = -1;
    std::unordered_map<const void*, std::unique_ptr<detail::BoxCore>> boxes;
    std::map<uint32_t, std::unique_ptr<BoxNotifier>> notifiers;
    struct LinkWriter {
        Statement probe;
        Statement remove;
        Statement insert;
    };
    std::map<uint32_t, LinkWriter> linkWriters;
    int watchers = 0;
    std::unique_ptr<QTimer> poll;
    std::chrono::milliseconds pollInterval{200};
    bool closing = false;
    Statement bumpCounter;
    Statement readCounters;
    Statement dataVersionQuery;
    Statement metaGet;
    Statement metaSet;

    void readAllCounters(std::map<uint32_t, int64_t>& into) {
        StatementScope scope(readCounters);
        while (readCounters.step()) {
            into[static_cast<uint32_t>(readCounters.columnInt64(0))] = readCounters.columnInt64(1);
        }
    }
    int64_t readDataVersion() {
        StatementScope scope(dataVersionQuery);
        dataVersionQuery.step();
        return dataVersionQuery.columnInt64(0);
    }
};

Store::Store(const QString& directory, const Model& model) : d(std::make_unique<Private>()) {
    d->directory = directory;
    d->path = directory + QLatin1Char('/') + databaseFileName();
    d->model = &model;
}

Store::~Store() {
    d->closing = true;
    if (d->poll) d->poll->stop();
    for (auto& [id, notifier] : d->notifiers) notifier->detach();
    d->notifiers.clear();
    d->boxes.clear();
    d->linkWriters.clear();
    d->bumpCounter = Statement();
    d->readCounters = Statement();
    d->dataVersionQuery = Statement();
    d->metaGet = Statement();
    d->metaSet = Statement();
    if (d->db != nullptr) sqlite3_close_v2(d->db);
    auto& registry = storeRegistry();
    auto it = registry.find(d->registryKey);
    if (it != registry.end() && it->second.expired()) registry.erase(it);
}

QString Store::databaseFileName() {
    return QStringLiteral("data.sqlite");
}

std::shared_ptr<Store> Store::attach(const QString& directory, const Model& model) {
    auto& registry = storeRegistry();
    auto it = registry.find(storeRegistryKey(directory));
    if (it == registry.end()) return nullptr;
    std::shared_ptr<Store> store = it->second.lock();
    if (!store) return nullptr;
    if (store->d->model != &model) {
        throw StoreException("The store at " + directory.toStdString() +
                             " is already open with another model");
    }
    return store;
}

bool Store::isOpen(const QString& directory) {
    auto& registry = storeRegistry();
    auto it = registry.find(storeRegistryKey(directory));
    return it != registry.end() && !it->second.expired();
}

std::shared_ptr<Store> Store::open(const QString& directory, const Model& model) {
    if (auto existing = attach(directory, model)) return existing;
    const std::vector<std::string> problems = model.validate();
    if (!problems.empty()) {
        throw StoreException("The program's store model is not sound: " + problems.front());
    }
    if (!QDir().mkpath(directory)) {
        throw StoreException("Cannot create the store folder " + directory.toStdString());
    }
    const QString key = storeRegistryKey(directory);
    std::shared_ptr<Store> store(new Store(key, model));
    store->d->registryKey = key;
    store->initialize();
    storeRegistry()[key] = store;
    return store;
}

std::shared_ptr<Store> Store::openConnection(const QString& directory, const Model& model) {
    std::shared_ptr<Store> store(new Store(storeRegistryKey(directory), model));
    store->initialize();
    return store;
}

void Store::initialize() {
    const QByteArray path = d->path.toUtf8();
    if (sqlite3_open_v2(path.constData(), &d->db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string message = d->db ? sqlite3_errmsg(d->db) : "out of memory";
        throw StoreException("Cannot open the store at " + d->path.toStdString() + ": " + message);
    }
    // Another process may hold the write lock for a moment; wait for it rather than fail.
    sqlite3_busy_timeout(d->db, 15000);
    {
        Statement journal(d->db, "PRAGMA journal_mode=WAL");
        journal.step();
        if (journal.columnUtf8(0) != "wal") {
            throw StoreException("The store at " + d->path.toStdString() +
                                 " cannot use write-ahead logging");
        }
    }
    storeExec(d->db, "PRAGMA synchronous=FULL");
    storeExec(d->db, "PRAGMA foreign_keys=OFF");
    sqlite3_create_function(d->db, "store_fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            storeFoldFunction, nullptr, nullptr);

    // Most opens find the database as this program left it. That is checked under a read
    // transaction, which in WAL mode never waits for another process's write; the write lock is
    // taken only when something has to be recorded (a new database, a new or renamed item).
    bool upToDate = false;
    storeExec(d->db, "BEGIN");
    try {
        upToDate = syncModelRecord(false);
    } catch (...) {
        sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    storeExec(d->db, "COMMIT");
    if (!upToDate) {
        WriteTransaction transaction(*this);
        syncModelRecord(true);
        transaction.commit();
    }

    d->bumpCounter =
        Statement(d->db,
                  "UPDATE _store_changes SET counter = counter + 1 WHERE entity_id = ? RETURNING "
                  "counter");
    d->readCounters = Statement(d->db, "SELECT entity_id, counter FROM _store_changes");
    d->dataVersionQuery = Statement(d->db, "PRAGMA data_version");
    d->metaGet = Statement(d->db, "SELECT value FROM _store_meta WHERE key = ?");
    d->metaSet = Statement(d->db, "INSERT OR REPLACE INTO _store_meta (key, value) VALUES (?, ?)");
    d->dataVersion = d->readDataVersion();
    d->readAllCounters(d->counters);
}

// Brings the database's record of the model in line with the program's model, refusing a
// database made with another model (ModelMismatchException). With mayWrite false nothing is
// changed: the answer is false as soon as something would have to be recorded.
bool Store::syncModelRecord(bool mayWrite) {
    const Model& model = *d->model;
    if (!mayWrite) {
        for (const char* table : {"_store_model", "_store_property", "_store_changes",
                                  "_store_meta"}) {
            if (!storeHasSchemaObject(d->db, table)) return false;
        }
    } else {
        storeExec(d->db,
                  "CREATE TABLE IF NOT EXISTS _store_model (kind TEXT NOT NULL, id INTEGER NOT "
                  "NULL, uid INTEGER NOT NULL, name TEXT NOT NULL, PRIMARY KEY (kind, id)) WITHOUT "
                  "ROWID");
        storeExec(d->db,
                  "CREATE TABLE IF NOT EXISTS _store_property (entity_id INTEGER NOT NULL, id "
                  "INTEGER NOT NULL, uid INTEGER NOT NULL, name TEXT NOT NULL, type INTEGER NOT "
                  "NULL, flags INTEGER NOT NULL, PRIMARY KEY (entity_id, id)) WITHOUT ROWID");
        storeExec(d->db,
                  "CREATE TABLE IF NOT EXISTS _store_changes (entity_id INTEGER PRIMARY KEY, "
                  "counter INTEGER NOT NULL DEFAULT 0)");
        storeExec(d->db,
                  "CREATE TABLE IF NOT EXISTS _store_meta (key TEXT PRIMARY KEY, value TEXT) "
                  "WITHOUT ROWID");
    }

    std::vector<StoreModelItem> entities;
    std::vector<StoreModelItem> indexes;
    std::vector<StoreModelItem> relations;
    for (const auto& e : model.entities) entities.push_back({e.id, e.uid, e.name});
    for (const ModelIndex* i : model.allIndexes()) {
        indexes.push_back({i->id, i->uid, i->propertyName});
    }
    for (const ModelRelation* r : model.allRelations()) {
        relations.push_back({r->id, r->uid, r->name});
    }

    auto check = [&](const char* kind, const std::vector<StoreModelItem>& live,
                     const std::vector<IdUid>& retired, const IdUid& last) {
        Statement rows(d->db, "SELECT id, uid, name FROM _store_model WHERE kind = ?");
        rows.bindText(0, std::string(kind));
        std::set<uint32_t> known;
        while (rows.step()) {
            const auto id = static_cast<uint32_t>(rows.columnInt64(0));
            const auto uid = static_cast<uint64_t>(rows.columnInt64(1));
            const std::string name = rows.columnUtf8(2);
            known.insert(id);
            const StoreModelItem* item = nullptr;
            for (const auto& l : live) {
                if (l.id == id) item = &l;
            }
            if (item != nullptr) {
                if (item->uid != uid) {
                    throw ModelMismatchException(
                        "The store at " + d->path.toStdString() + " was made with another " +
                        "model: " + kind + " " + std::to_string(id) + " (" + item->name +
                        ") has uid " + std::to_string(uid) + " there but " +
                        std::to_string(item->uid) + " in this program");
                }
                if (name != item->name && !mayWrite) return false;
                if (std::string(kind) == "entity" && name != item->name) {
                    // Same entity under a new name: its table follows.
                    if (!isValidModelName(name)) {
                        throw ModelMismatchException("The store's record of entity " +
                                                     std::to_string(id) + " is damaged");
                    }
                    Statement exists(d->db,
                                     "SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                     "name = ?");
                    exists.bindText(0, name);
                    if (exists.step()) {
                        storeExec(d->db, "ALTER TABLE " + storeQuote(name) + " RENAME TO " +
                                             storeQuote(item->name));
                    }
                }
                if (name != item->name) {
                    Statement rename(d->db,
                                     "UPDATE _store_model SET name = ? WHERE kind = ? AND "
                                     "id = ?");
                    rename.bindText(0, item->name);
                    rename.bindText(1, std::string(kind));
                    rename.bindInt64(2, id);
                    rename.run();
                }
                continue;
            }
            bool isRetired = false;
            for (const auto& r : retired) {
                if (r.id != id) continue;
                isRetired = true;
                if (r.uid != uid) {
                    throw ModelMismatchException("The store at " + d->path.toStdString() +
                                                 " was made with another " + "model: retired " +
                                                 kind + " " + std::to_string(id) +
                                                 " has another uid there");
                }
            }
            if (isRetired) continue;
            if (id > last.id) {
                throw ModelMismatchException(
                    "The store at " + d->path.toStdString() + " has " + kind + " " +
                    std::to_string(id) + " (" + name +
                    "), which this program does not know: it was made by a newer version");
            }
            throw ModelMismatchException("The store at " + d->path.toStdString() + " has " +
                                         kind + " " + std::to_string(id) + " (" + name +
                                         "), which this program's model never had");
        }
        for (const auto& l : live) {
            if (!known.count(l.id) && !mayWrite) return false;
        }
        if (!mayWrite) return true;
        Statement insert(d->db,
                         "INSERT INTO _store_model (kind, id, uid, name) VALUES (?, ?, "
                         "?, ?)");
        for (const auto& l : live) {
            if (known.count(l.id)) continue;
            StatementScope scope(insert);
            insert.bindText(0, std::string(kind));
            insert.bindInt64(1, l.id);
            insert.bindInt64(2, static_cast<int64_t>(l.uid));
            insert.bindText(3, l.name);
            insert.run();
        }
        return true;
    };
    if (!check("entity", entities, model.retiredEntities, model.lastEntity) ||
        !check("index", indexes, model.retiredIndexes, model.lastIndex) ||
        !check("relation", relations, model.retiredRelations, model.lastRelation)) {
        return false;
    }

    for (const ModelRelation* r : model.allRelations()) {
        const std::string table = linkTable(r->id);
        if (!mayWrite) {
            const std::string name = "_link_" + std::to_string(r->id);
            if (!storeHasSchemaObject(d->db, name) ||
                !storeHasSchemaObject(d->db, name + "_target")) {
                return false;
            }
            continue;
        }
        storeExec(d->db, "CREATE TABLE IF NOT EXISTS " + table +
                             " (owner INTEGER NOT NULL, pos INTEGER NOT NULL, target INTEGER "
                             "NOT NULL, PRIMARY KEY (owner, pos)) WITHOUT ROWID");
        storeExec(d->db, "CREATE INDEX IF NOT EXISTS \"_link_" + std::to_string(r->id) +
                             "_target\" ON " + table + " (target)");
    }
    if (!mayWrite) {
        std::set<uint32_t> rows;
        Statement ids(d->db, "SELECT entity_id FROM _store_changes");
        while (ids.step()) rows.insert(static_cast<uint32_t>(ids.columnInt64(0)));
        for (const auto& e : model.entities) {
            if (!rows.count(e.id)) return false;
        }
        return true;
    }
    Statement changeRow(d->db, "INSERT OR IGNORE INTO _store_changes (entity_id) VALUES (?)");
    for (const auto& e : model.entities) {
        StatementScope scope(changeRow);
        changeRow.bindInt64(0, e.id);
        changeRow.run();
    }
    return true;
}

const Model& Store::model() const {
    return *d->model;
}

QString Store::directory() const {
    return d->directory;
}

QString Store::databasePath() const {
    return d->path;
}

sqlite3* Store::handle() const {
    return d->db;
}

bool Store::inTransaction() const {
    return d->depth > 0;
}

void Store::beginWrite() {
    if (d->depth == 0) {
        storeExec(d->db, "BEGIN IMMEDIATE");
    } else {
        storeExec(d->db, "SAVEPOINT s" + std::to_string(d->depth));
        d->savepoints.push_back(d->undo.size());
    }
    ++d->depth;
}

void Store::clearTransactionState() {
    d->depth = 0;
    d->touched.clear();
    d->replacements.clear();
    d->undo.clear();
    d->savepoints.clear();
    d->schemaInTransaction.clear();
}

void Store::commitWrite() {
    if (d->depth <= 0) throw StoreException("Commit without a transaction");
    if (d->depth > 1) {
        --d->depth;
        storeExec(d->db, "RELEASE s" + std::to_string(d->depth));
        // What the step logged now belongs to the enclosing one.
        d->savepoints.pop_back();
        return;
    }
    std::map<uint32_t, int64_t> bumped;
    try {
        for (uint32_t entityId : d->touched) {
            StatementScope scope(d->bumpCounter);
            d->bumpCounter.bindInt64(0, entityId);
            if (d->bumpCounter.step()) bumped[entityId] = d->bumpCounter.columnInt64(0);
        }
        storeExec(d->db, "COMMIT");
    } catch (...) {
        sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
        for (detail::BoxCore* box : d->schemaInTransaction) box->schemaLost();
        clearTransactionState();
        throw;
    }
    const std::set<uint32_t> touched = std::move(d->touched);
    clearTransactionState();
    for (const auto& [entityId, counter] : bumped) d->counters[entityId] = counter;
    for (uint32_t entityId : touched) {
        auto it = d->notifiers.find(entityId);
        if (it != d->notifiers.end()) emit it->second->changed();
    }
}

void Store::rollbackWrite() {
    if (d->depth <= 0) return;
    --d->depth;
    // Tables made inside what is rolled back are gone (marking one too many only costs a check).
    for (detail::BoxCore* box : d->schemaInTransaction) box->schemaLost();
    if (d->depth > 0) {
        const std::string name = "s" + std::to_string(d->depth);
        sqlite3_exec(d->db, ("ROLLBACK TO " + name + "; RELEASE " + name).c_str(), nullptr, nullptr,
                     nullptr);
        const std::size_t mark = d->savepoints.back();
        d->savepoints.pop_back();
        while (d->undo.size() > mark) {
            const Private::Undo& undo = d->undo.back();
            if (undo.oldId == 0) {
                d->touched.erase(undo.entityId);
            } else if (undo.previous) {
                d->replacements[{undo.entityId, undo.oldId}] = *undo.previous;
            } else {
                d->replacements.erase({undo.entityId, undo.oldId});
            }
            d->undo.pop_back();
        }
        return;
    }
    sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
    clearTransactionState();
}

void Store::markChanged(uint32_t entityId) {
    const bool added = d->touched.insert(entityId).second;
    if (added && !d->savepoints.empty()) d->undo.push_back({entityId, 0, std::nullopt});
}

void Store::noteSchemaInTransaction(detail::BoxCore* box) {
    d->schemaInTransaction.push_back(box);
}

void Store::noteReplacement(uint32_t entityId, int64_t oldId, int64_t newId) {
    int64_t& slot = d->replacements[{entityId, oldId}];
    if (!d->savepoints.empty()) {
        d->undo.push_back({entityId, oldId, slot != 0 ? std::optional<int64_t>(slot) : std::nullopt});
    }
    slot = newId;
}

int64_t Store::currentId(uint32_t entityId, int64_t id) const {
    // Chains are short (an object replaced again within the same transaction).
    for (int guard = 0; guard < 1000; ++guard) {
        auto it = d->replacements.find({entityId, id});
        if (it == d->replacements.end()) return id;
        id = it->second;
    }
    return id;
}

detail::BoxCore* Store::findBox(const void* key) const {
    auto it = d->boxes.find(key);
    return it == d->boxes.end() ? nullptr : it->second.get();
}

detail::BoxCore& Store::addBox(const void* key, std::unique_ptr<detail::BoxCore> box) {
    auto& slot = d->boxes[key];
    slot = std::move(box);
    return *slot;
}

std::string Store::linkTable(uint32_t relationId) const {
    return "\"_link_" + std::to_string(relationId) + "\"";
}

void Store::writeLinks(uint32_t relationId, int64_t ownerId,
                       const std::vector<int64_t>& targetIds) {
    auto it = d->linkWriters.find(relationId);
    if (it == d->linkWriters.end()) {
        const std::string table = linkTable(relationId);
        Private::LinkWriter writer{
            Statement(d->db, "SELECT 1 FROM " + table + " WHERE owner = ? LIMIT 1"),
            Statement(d->db, "DELETE FROM " + table + " WHERE owner = ?"),
            Statement(d->db, "INSERT INTO " + table + " (owner, pos, target) VALUES (?, ?, ?)")};
        it = d->linkWriters.emplace(relationId, std::move(writer)).first;
    }
    auto& [probe, remove, insert] = it->second;
    bool hasLinks = false;
    {
        StatementScope scope(probe);
        probe.bindInt64(0, ownerId);
        hasLinks = probe.step();
    }
    // Looking first: a delete that finds nothing still costs SQLite a temporary table.
    if (hasLinks) {
        StatementScope scope(remove);
        remove.bindInt64(0, ownerId);
        remove.run();
    }
    int64_t position = 0;
    for (int64_t target : targetIds) {
        StatementScope scope(insert);
        insert.bindInt64(0, ownerId);
        insert.bindInt64(1, position++);
        insert.bindInt64(2, target);
        insert.run();
    }
}

std::optional<QString> Store::metaValue(const QString& key) {
    StatementScope scope(d->metaGet);
    d->metaGet.bindText(0, key);
    if (!d->metaGet.step() || d->metaGet.isNull(0)) return std::nullopt;
    return d->metaGet.columnText(0);
}

void Store::setMetaValue(const QString& key, const QString& value) {
    WriteTransaction transaction(*this);
    {
        StatementScope scope(d->metaSet);
        d->metaSet.bindText(0, key);
        d->metaSet.bindText(1, value);
        d->metaSet.run();
    }
    transaction.commit();
}

BoxNotifier* Store::notifier(uint32_t entityId) {
    auto& slot = d->notifiers[entityId];
    if (!slot) slot = std::make_unique<BoxNotifier>(*this, entityId);
    return slot.get();
}

void Store::setPollInterval(std::chrono::milliseconds interval) {
    d->pollInterval = interval;
    if (d->poll) d->poll->setInterval(interval);
}

void Store::watchersChanged() {
    if (d->closing) return;
    // Counted afresh each time: a listener that is destroyed leaves without saying so.
    int watchers = 0;
    for (const auto& [id, notifier] : d->notifiers) watchers += notifier->listenerCount();
    d->watchers = watchers;
    if (d->watchers > 0) {
        if (!d->poll) {
            d->poll = std::make_unique<QTimer>();
            QObject::connect(d->poll.get(), &QTimer::timeout, [this] {
                try {
                    watchersChanged();
                    if (d->watchers > 0) checkForExternalChanges();
                } catch (const std::exception& e) {
                    qCWarning(lcData)
                        << "Looking for changes of other processes failed:" << e.what();
                }
            });
        }
        if (!d->poll->isActive()) {
            // Changes made before anyone listened are not news.
            d->dataVersion = d->readDataVersion();
            d->readAllCounters(d->counters);
            d->poll->start(d->pollInterval);
        }
    } else if (d->poll) {
        d->poll->stop();
    }
}

void Store::checkForExternalChanges() {
    if (d->depth > 0 || d->closing) return;
    const int64_t version = d->readDataVersion();
    if (version == d->dataVersion) return;
    d->dataVersion = version;
    std::map<uint32_t, int64_t> now;
    d->readAllCounters(now);
    std::vector<uint32_t> changed;
    for (const auto& [entityId, counter] : now) {
        auto it = d->counters.find(entityId);
        if (it == d->counters.end() || it->second != counter) changed.push_back(entityId);
    }
    d->counters = std::move(now);
    for (uint32_t entityId : changed) {
        auto it = d->notifiers.find(entityId);
        if (it != d->notifiers.end()) emit it->second->changed();
    }
}

QString Store::integrityCheck() {
    Statement check(d->db, "PRAGMA integrity_check");
    QStringList lines;
    while (check.step()) lines.push_back(check.columnText(0));
    return lines.join(QLatin1Char('\n'));
}

void detail::throwStoreClosed() {
    throw StoreException("The store of this list has been closed");
}

// --- BoxNotifier ---

BoxNotifier::BoxNotifier(Store& store, uint32_t entityId) : store_(&store), entityId_(entityId) {}

BoxNotifier::~BoxNotifier() = default;

int BoxNotifier::listenerCount() const {
    return receivers(SIGNAL(changed()));
}

void BoxNotifier::connectNotify(const QMetaMethod& signal) {
    if (store_ != nullptr) store_->watchersChanged();
}

void BoxNotifier::disconnectNotify(const QMetaMethod& signal) {
    // Qt may call this with its connection lock held (a listener being destroyed), and counting
    // the listeners takes that lock again: the count is taken on the next turn of the event loop.
    // Polling a moment longer than needed costs nothing.
    QMetaObject::invokeMethod(
        this, [this] { if (store_ != nullptr) store_->watchersChanged(); }, Qt::QueuedConnection);
}

}  // namespace store
