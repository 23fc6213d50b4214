#include "data/store/box_core.h"

#include "data/store/box.h"
#include "data/store/box_notifier.h"
#include "data/store/model.h"
#include "data/store/store.h"
#include "data/store/store_exception.h"

#include <sqlite3.h>

#include <algorithm>
#include <set>

namespace store::detail {

namespace {

std::string boxQuote(const std::string& name) {
    return "\"" + name + "\"";
}

const char* boxSqlType(PropertyType type) {
    switch (type) {
        case PropertyType::Bool:
        case PropertyType::Long:
        case PropertyType::Date:
            return "INTEGER";
        case PropertyType::Double:
            return "REAL";
        case PropertyType::String:
        case PropertyType::LongList:
        case PropertyType::StringList:
            return "TEXT";
    }
    return "BLOB";
}

void boxExec(sqlite3* db, const std::string& sql) {
    Statement statement(db, sql);
    statement.run();
}

std::string boxBindingProblem(const ModelEntity& entity, const std::string& what) {
    return "The binding of entity " + std::to_string(entity.id) + " (" + entity.name +
           ") does not fit the model: " + what;
}

}  // namespace

BoxCore::BoxCore(Store& store, const ModelEntity& entity, std::vector<PropertyColumn> columns)
    : store_(store), entity_(entity), columns_(std::move(columns)) {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (entity_.key && columns_[i].id == entity_.key->propertyId) {
            keyColumn_ = static_cast<int>(i);
        }
    }
    for (const auto& r : entity_.relations) ownedRelations_.push_back(r.id);
    for (const ModelRelation* r : store_.model().relationsTargeting(entity_.id)) {
        targetingRelations_.push_back(r->id);
    }
    hasLinks_ = !ownedRelations_.empty() || !targetingRelations_.empty();

    ensureSchema();

    sqlite3* db = store_.handle();
    columns_sql_ = columnList(std::string());
    auto linkStatements = [&](uint32_t relationId) {
        const std::string table = store_.linkTable(relationId);
        LinkStatements s;
        s.relationId = relationId;
        s.retarget = Statement(db, "UPDATE " + table + " SET target = ? WHERE target = ?");
        s.moveOwner = Statement(db, "UPDATE " + table + " SET owner = ? WHERE owner = ?");
        s.dropOwner = Statement(db, "DELETE FROM " + table + " WHERE owner = ?");
        s.dropTarget = Statement(db, "DELETE FROM " + table + " WHERE target = ?");
        s.hasOwner = Statement(db, "SELECT 1 FROM " + table + " WHERE owner = ? LIMIT 1");
        s.hasTarget = Statement(db, "SELECT 1 FROM " + table + " WHERE target = ? LIMIT 1");
        return s;
    };
    for (uint32_t relationId : ownedRelations_) ownedLinks_.push_back(linkStatements(relationId));
    for (uint32_t relationId : targetingRelations_) {
        targetLinks_.push_back(linkStatements(relationId));
    }
    std::string names;
    std::string params;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (i > 0) {
            names += ", ";
            params += ", ";
        }
        names += boxQuote(columns_[i].name);
        params += "?";
    }
    const std::string table = quotedTable();
    upsert_ = Statement(
        db, "INSERT OR REPLACE INTO " + table + " (" + names + ") VALUES (" + params + ")");
    selectById_ = Statement(db, "SELECT " + columnList() + " FROM " + table + " WHERE \"id\" = ?");
    selectAll_ = Statement(db, "SELECT " + columnList() + " FROM " + table + " ORDER BY \"id\"");
    if (keyColumn_ >= 0) {
        keyLookup_ = Statement(
            db, "SELECT \"id\" FROM " + table + " WHERE " + quotedColumn(keyColumn_) + " = ?");
    }
    exists_ = Statement(db, "SELECT 1 FROM " + table + " WHERE \"id\" = ?");
    deleteById_ = Statement(db, "DELETE FROM " + table + " WHERE \"id\" = ?");
}

BoxCore::~BoxCore() = default;

uint32_t BoxCore::entityId() const {
    return entity_.id;
}

std::string BoxCore::quotedTable() const {
    return boxQuote(entity_.name);
}

std::string BoxCore::quotedColumn(int column) const {
    return boxQuote(columns_[column].name);
}

std::string BoxCore::columnList(const std::string& prefix) const {
    std::string list;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (i > 0) list += ", ";
        if (!prefix.empty()) list += prefix + ".";
        list += boxQuote(columns_[i].name);
    }
    return list;
}

void BoxCore::ensureSchema() {
    if (schemaReady_) return;
    const bool enclosed = store_.inTransaction();
    // Usually the table is as this program left it: look under a read transaction, which never
    // waits for another process's write, and take the write lock only to change something.
    if (!enclosed) {
        sqlite3* db = store_.handle();
        boxExec(db, "BEGIN");
        bool current = false;
        try {
            current = syncSchema(false);
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        boxExec(db, "COMMIT");
        if (current) {
            schemaReady_ = true;
            return;
        }
    }
    WriteTransaction transaction(store_);
    syncSchema(true);
    transaction.commit();
    schemaReady_ = true;
    if (enclosed) store_.noteSchemaInTransaction(this);
}

bool BoxCore::syncSchema(bool mayWrite) {
    sqlite3* db = store_.handle();
    const std::string table = quotedTable();

    Statement tableExists(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    tableExists.bindText(0, entity_.name);
    const bool exists = tableExists.step();
    if (!exists && !mayWrite) return false;

    std::set<std::string> tableColumns;
    if (exists) {
        Statement info(db, "SELECT name FROM pragma_table_info(?)");
        info.bindText(0, entity_.name);
        while (info.step()) tableColumns.insert(info.columnUtf8(0));
    }

    Statement stored(db, "SELECT id, uid, name, type FROM _store_property WHERE entity_id = ?");
    stored.bindInt64(0, entity_.id);
    std::set<uint32_t> known;
    while (stored.step()) {
        const auto id = static_cast<uint32_t>(stored.columnInt64(0));
        const auto uid = static_cast<uint64_t>(stored.columnInt64(1));
        const std::string name = stored.columnUtf8(2);
        const auto type = static_cast<PropertyType>(stored.columnInt64(3));
        known.insert(id);
        auto column = std::find_if(columns_.begin(), columns_.end(),
                                   [id](const PropertyColumn& c) { return c.id == id; });
        if (column != columns_.end()) {
            if (column->uid != uid) {
                throw ModelMismatchException(
                    "The store at " + store_.databasePath().toStdString() +
                    " was made with another model: property " + std::to_string(id) + " of " +
                    entity_.name + " (" + column->name + ") has uid " + std::to_string(uid) +
                    " there but " + std::to_string(column->uid) + " in this program");
            }
            if (column->type != type) {
                throw ModelMismatchException("Property " + column->name + " of " + entity_.name +
                                             " is stored as " + propertyTypeName(type) +
                                             " but the program reads " +
                                             propertyTypeName(column->type));
            }
            if (column->name != name) {
                if (!mayWrite) return false;
                // A renamed field keeps its data.
                if (!isValidModelName(name)) {
                    throw ModelMismatchException("The store's record of property " +
                                                 std::to_string(id) + " of " + entity_.name +
                                                 " is damaged");
                }
                if (tableColumns.count(name)) {
                    boxExec(db, "ALTER TABLE " + table + " RENAME COLUMN " + boxQuote(name) +
                                    " TO " + boxQuote(column->name));
                    tableColumns.erase(name);
                    tableColumns.insert(column->name);
                }
                Statement rename(db,
                                 "UPDATE _store_property SET name = ? WHERE entity_id = ? AND "
                                 "id = ?");
                rename.bindText(0, column->name);
                rename.bindInt64(1, entity_.id);
                rename.bindInt64(2, id);
                rename.run();
            }
            continue;
        }
        const bool retired =
            std::find(entity_.retiredPropertyIds.begin(), entity_.retiredPropertyIds.end(), id) !=
            entity_.retiredPropertyIds.end();
        if (retired) continue;  // its column stays, unused
        throw ModelMismatchException(
            "The store at " + store_.databasePath().toStdString() + " has property " +
            std::to_string(id) + " (" + name + ") of " + entity_.name +
            (id > entity_.lastPropertyId ? ", which this program does not know: it was made by a "
                                           "newer version"
                                         : ", which this program's model never had"));
    }

    if (!mayWrite) {
        for (const auto& c : columns_) {
            if (!known.count(c.id) || !tableColumns.count(c.name)) return false;
        }
        auto indexExists = [&](const ModelIndex& index) {
            Statement found(db, "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?");
            found.bindText(0, "_index_" + std::to_string(index.id));
            return found.step();
        };
        if (entity_.key && !indexExists(*entity_.key)) return false;
        for (const auto& index : entity_.furtherIndexes) {
            if (!indexExists(index)) return false;
        }
        return true;
    }

    if (!exists) {
        std::string create = "CREATE TABLE " + table + " (";
        bool first = true;
        for (const auto& c : columns_) {
            if (!first) create += ", ";
            first = false;
            if (c.id == 1) {
                create += boxQuote(c.name) + " INTEGER PRIMARY KEY AUTOINCREMENT";
            } else {
                create += boxQuote(c.name) + " " + boxSqlType(c.type);
            }
        }
        create += ")";
        boxExec(db, create);
    } else {
        for (const auto& c : columns_) {
            if (tableColumns.count(c.name)) continue;
            boxExec(db, "ALTER TABLE " + table + " ADD COLUMN " + boxQuote(c.name) + " " +
                            boxSqlType(c.type));
        }
    }

    Statement record(db,
                     "INSERT INTO _store_property (entity_id, id, uid, name, type, flags) "
                     "VALUES (?, ?, ?, ?, ?, ?)");
    for (const auto& c : columns_) {
        if (known.count(c.id)) continue;
        StatementScope scope(record);
        record.bindInt64(0, entity_.id);
        record.bindInt64(1, c.id);
        record.bindInt64(2, static_cast<int64_t>(c.uid));
        record.bindText(3, c.name);
        record.bindInt64(4, static_cast<int64_t>(c.type));
        record.bindInt64(5, c.flags);
        record.run();
    }

    auto makeIndex = [&](const ModelIndex& index) {
        boxExec(db, std::string("CREATE ") + (index.unique ? "UNIQUE " : "") +
                        "INDEX IF NOT EXISTS \"_index_" + std::to_string(index.id) + "\" ON " +
                        table + " (" + boxQuote(index.propertyName) + ")");
    };
    if (entity_.key) makeIndex(*entity_.key);
    for (const auto& index : entity_.furtherIndexes) makeIndex(index);
    return true;
}

Statement& BoxCore::upsertStatement() {
    ensureSchema();
    return upsert_;
}
Statement& BoxCore::selectByIdStatement() {
    ensureSchema();
    return selectById_;
}
Statement& BoxCore::selectAllStatement() {
    ensureSchema();
    return selectAll_;
}
Statement& BoxCore::keyLookupStatement() {
    ensureSchema();
    return keyLookup_;
}

Statement& BoxCore::linkedStatement(uint32_t relationId) {
    ensureSchema();
    auto it = linked_.find(relationId);
    if (it == linked_.end()) {
        const std::string sql = "SELECT " + columnList("t") + " FROM " +
                                store_.linkTable(relationId) + " AS l JOIN " + quotedTable() +
                                " AS t ON t.\"id\" = l.target WHERE l.owner = ? ORDER BY l.pos";
        it = linked_.emplace(relationId, Statement(store_.handle(), sql)).first;
    }
    return it->second;
}

Statement BoxCore::prepare(const std::string& sql) const {
    return Statement(store_.handle(), sql);
}

Statement& BoxCore::cachedStatement(const std::string& sql) {
    return cachedStatement(sql, [&sql] { return sql; });
}

Statement& BoxCore::cachedStatement(const std::string& key,
                                    const std::function<std::string()>& makeSql) {
    ensureSchema();
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    // Queries with lists of varying length make new shapes; keep the cache bounded.
    if (cache_.size() >= 256) cache_.clear();
    return cache_.emplace(key, Statement(store_.handle(), makeSql())).first->second;
}

bool BoxCore::exists(int64_t id) {
    ensureSchema();
    StatementScope scope(exists_);
    exists_.bindInt64(0, id);
    return exists_.step();
}

int64_t BoxCore::count() {
    Statement& statement = cachedStatement("SELECT COUNT(*) FROM " + quotedTable());
    StatementScope scope(statement);
    statement.step();
    return statement.columnInt64(0);
}

void BoxCore::checkGivenId(int64_t id) {
    if (entity_.programChosenId || exists(id)) return;
    Statement& sequence = cachedStatement("SELECT seq FROM sqlite_sequence WHERE name = ?");
    StatementScope scope(sequence);
    sequence.bindText(0, entity_.name);
    const int64_t given = sequence.step() ? sequence.columnInt64(0) : 0;
    if (id > given) {
        throw StoreException("Cannot put " + entity_.name + " with id " + std::to_string(id) +
                             ": the store never gave that id (a new object has id 0)");
    }
}

bool BoxCore::probe(Statement& statement, int64_t id) {
    StatementScope scope(statement);
    statement.bindInt64(0, id);
    return statement.step();
}

void BoxCore::handleReplaced(int64_t oldId, int64_t newId, const std::vector<uint32_t>& moveOwned) {
    for (LinkStatements& links : targetLinks_) {
        if (!probe(links.hasTarget, oldId)) continue;
        StatementScope scope(links.retarget);
        links.retarget.bindInt64(0, newId);
        links.retarget.bindInt64(1, oldId);
        links.retarget.run();
    }
    for (LinkStatements& links : ownedLinks_) {
        if (!probe(links.hasOwner, oldId)) continue;
        const bool move =
            std::find(moveOwned.begin(), moveOwned.end(), links.relationId) != moveOwned.end();
        if (move) {
            StatementScope scope(links.moveOwner);
            links.moveOwner.bindInt64(0, newId);
            links.moveOwner.bindInt64(1, oldId);
            links.moveOwner.run();
        } else {
            // The new object brings its own list (or is an object with links of its own).
            StatementScope scope(links.dropOwner);
            links.dropOwner.bindInt64(0, oldId);
            links.dropOwner.run();
        }
    }
}

void BoxCore::dropLinksOf(int64_t id) {
    for (LinkStatements& links : ownedLinks_) {
        if (!probe(links.hasOwner, id)) continue;
        StatementScope scope(links.dropOwner);
        links.dropOwner.bindInt64(0, id);
        links.dropOwner.run();
    }
    for (LinkStatements& links : targetLinks_) {
        if (!probe(links.hasTarget, id)) continue;
        StatementScope scope(links.dropTarget);
        links.dropTarget.bindInt64(0, id);
        links.dropTarget.run();
    }
}

int64_t BoxCore::removeIds(const std::vector<int64_t>& ids) {
    ensureSchema();
    int64_t removed = 0;
    for (int64_t id : ids) {
        {
            StatementScope scope(deleteById_);
            deleteById_.bindInt64(0, id);
            deleteById_.run();
            if (deleteById_.changes() == 0) continue;
        }
        ++removed;
        dropLinksOf(id);
    }
    if (removed > 0) store_.markChanged(entity_.id);
    return removed;
}

int64_t BoxCore::removeAllObjects() {
    const int64_t existing = count();
    Statement& clear = cachedStatement("DELETE FROM " + quotedTable());
    {
        StatementScope scope(clear);
        clear.run();
    }
    std::set<uint32_t> relations(ownedRelations_.begin(), ownedRelations_.end());
    relations.insert(targetingRelations_.begin(), targetingRelations_.end());
    for (uint32_t relationId : relations) {
        Statement& statement = cachedStatement("DELETE FROM " + store_.linkTable(relationId));
        StatementScope scope(statement);
        statement.run();
    }
    if (existing > 0) store_.markChanged(entity_.id);
    return existing;
}

BoxNotifier* BoxCore::notifier() {
    return store_.notifier(entity_.id);
}

void validateBinding(const ModelEntity& entity, const char* bindingName, uint32_t bindingEntityId,
                     const std::vector<PropertyColumn>& columns, bool idIsInteger,
                     const std::vector<RelationSummary>& relations) {
    auto fail = [&](const std::string& what) {
        throw StoreException(boxBindingProblem(entity, what));
    };
    if (bindingName == nullptr || entity.name != bindingName || entity.id != bindingEntityId) {
        fail(std::string("the class is bound as ") + (bindingName ? bindingName : "?") + " (" +
             std::to_string(bindingEntityId) + ")");
    }
    if (columns.size() != entity.propertyCount) {
        fail(std::to_string(columns.size()) + " properties where the model has " +
             std::to_string(entity.propertyCount));
    }
    std::set<uint32_t> ids;
    std::set<uint64_t> uids;
    std::set<std::string> names;
    for (const auto& c : columns) {
        const std::string label = "property " + std::to_string(c.id) + " (" + c.name + ")";
        if (c.id == 0 || c.id > entity.lastPropertyId) fail(label + " is beyond the last id");
        if (std::find(entity.retiredPropertyIds.begin(), entity.retiredPropertyIds.end(), c.id) !=
            entity.retiredPropertyIds.end()) {
            fail(label + " uses a retired id");
        }
        if (!ids.insert(c.id).second) fail(label + " repeats an id");
        if (c.uid == 0 || !uids.insert(c.uid).second)
            fail(label + " has a missing or repeated uid");
        if (!isValidModelName(c.name) || !names.insert(c.name).second) {
            fail(label + " has an unusable name");
        }
        const std::optional<uint32_t> fixed = entity.fixedFlags(c.id);
        if (fixed && *fixed != c.flags) {
            fail(label + " has flags " + std::to_string(c.flags) + " where the model has " +
                 std::to_string(*fixed));
        }
        if (!fixed && c.flags != 0) fail(label + " has flags the model does not give it");
        if (c.id == 1 && (c.name != "id" || c.type != PropertyType::Long || !idIsInteger)) {
            fail("the id property must be the integer field id");
        }
        if (entity.key && entity.key->propertyId == c.id &&
            (entity.key->propertyName != c.name || entity.key->type != c.type)) {
            fail(label + " does not match the model's key " + entity.key->propertyName);
        }
        for (const auto& index : entity.furtherIndexes) {
            if (index.propertyId == c.id &&
                (index.propertyName != c.name || index.type != c.type)) {
                fail(label + " does not match the model's index on " + index.propertyName);
            }
        }
        if (c.id == entity.lastPropertyId && entity.lastPropertyUid != 0 &&
            entity.lastPropertyUid != c.uid) {
            fail(label + " does not have the model's last property uid");
        }
    }
    if (!ids.count(1)) fail("there is no id property");
    if (relations.size() != entity.relations.size()) {
        fail(std::to_string(relations.size()) + " relations where the model has " +
             std::to_string(entity.relations.size()));
    }
    for (const auto& r : relations) {
        const ModelRelation* model = entity.relation(r.name);
        if (model == nullptr || model->id != r.id || model->targetEntityId != r.targetEntityId) {
            fail("relation " + r.name + " (" + std::to_string(r.id) +
                 ") is not the model's relation");
        }
    }
}

void bindQueryValue(Statement& statement, int index, const QueryValue& value) {
    if (std::holds_alternative<int64_t>(value)) {
        statement.bindInt64(index, std::get<int64_t>(value));
    } else if (std::holds_alternative<double>(value)) {
        statement.bindDouble(index, std::get<double>(value));
    } else if (std::holds_alternative<QString>(value)) {
        statement.bindText(index, std::get<QString>(value));
    } else {
        statement.bindNull(index);
    }
}

std::string conditionSql(const Condition::Node& node,
                         const std::function<std::string(const void*)>& columnOf,
                         std::vector<QueryValue>& params) {
    if (node.kind != Condition::Node::Kind::Leaf) {
        const char* joiner = node.kind == Condition::Node::Kind::And ? " AND " : " OR ";
        std::string sql = "(";
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            if (i > 0) sql += joiner;
            sql += conditionSql(*node.children[i], columnOf, params);
        }
        return sql + ")";
    }
    const std::string column = columnOf(node.tag);
    const bool fold = !node.caseSensitive;
    const std::string lhs = fold ? "store_fold(" + column + ")" : column;
    const std::string arg = fold ? "store_fold(?)" : "?";
    auto value = [&](std::size_t i) -> const QueryValue& {
        if (i >= node.values.size()) throw StoreException("Query condition lacks a value");
        return node.values[i];
    };
    auto comparison = [&](const char* op) {
        params.push_back(value(0));
        return "(" + lhs + " " + op + " " + arg + ")";
    };
    switch (node.op) {
        case QueryOp::Equal:
            return comparison("=");
        case QueryOp::NotEqual:
            return comparison("<>");
        case QueryOp::Less:
            return comparison("<");
        case QueryOp::LessOrEqual:
            return comparison("<=");
        case QueryOp::Greater:
            return comparison(">");
        case QueryOp::GreaterOrEqual:
            return comparison(">=");
        case QueryOp::Between:
            params.push_back(value(0));
            params.push_back(value(1));
            return "(" + column + " BETWEEN ? AND ?)";
        case QueryOp::OneOf:
        case QueryOp::NotOneOf: {
            const bool negate = node.op == QueryOp::NotOneOf;
            if (node.values.empty()) return negate ? "(1 = 1)" : "(1 = 0)";
            std::string list;
            for (std::size_t i = 0; i < node.values.size(); ++i) {
                if (i > 0) list += ", ";
                list += "?";
                params.push_back(node.values[i]);
            }
            return "(" + column + (negate ? " NOT IN (" : " IN (") + list + "))";
        }
        case QueryOp::IsNull:
            return "(" + column + " IS NULL)";
        case QueryOp::NotNull:
            return "(" + column + " IS NOT NULL)";
        case QueryOp::Contains:
            params.push_back(value(0));
            return "(instr(" + lhs + ", " + arg + ") > 0)";
        case QueryOp::StartsWith:
            params.push_back(value(0));
            return "(instr(" + lhs + ", " + arg + ") = 1)";
        case QueryOp::EndsWith:
            for (int i = 0; i < 3; ++i) params.push_back(value(0));
            return "(" + lhs + " IS NOT NULL AND (length(" + arg + ") = 0 OR substr(" + lhs +
                   ", -length(" + arg + ")) = " + arg + "))";
    }
    throw StoreException("Unknown query condition");
}

}  // namespace store::detail
