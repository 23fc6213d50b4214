#pragma once

#include "data/store/property_type.h"
#include "data/store/statement.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace store {

class Store;
class BoxNotifier;
struct ModelEntity;

namespace detail {

// A stored property as the table sees it.
struct PropertyColumn {
    std::string name;
    uint32_t id = 0;
    uint64_t uid = 0;
    PropertyType type = PropertyType::Long;
    uint32_t flags = 0;
};

// The untyped half of a box: its table, statements, links and removal. Box<T> adds the typed
// reading and writing of objects.
class BoxCore {
public:
    // Brings the entity's table in line with the columns (creating it, adding columns, checking
    // the stored property uids). Throws ModelMismatchException / StoreException.
    BoxCore(Store& store, const ModelEntity& entity, std::vector<PropertyColumn> columns);
    virtual ~BoxCore();
    BoxCore(const BoxCore&) = delete;
    BoxCore& operator=(const BoxCore&) = delete;

    Store& store() const { return store_; }
    const ModelEntity& entity() const { return entity_; }
    uint32_t entityId() const;
    const std::vector<PropertyColumn>& columns() const { return columns_; }
    // Index of the key column, or -1.
    int keyColumn() const { return keyColumn_; }
    // True when objects of this entity own or are the targets of to-many links.
    bool hasLinks() const { return hasLinks_; }
    bool isLinkTarget() const { return !targetingRelations_.empty(); }
    std::string quotedTable() const;
    std::string quotedColumn(int column) const;
    // "t"."a", "t"."b", ... (or without prefix)
    std::string columnList(const std::string& prefix) const;
    const std::string& columnList() const { return columns_sql_; }

    Statement& upsertStatement();
    Statement& selectByIdStatement();
    Statement& selectAllStatement();
    Statement& keyLookupStatement();
    Statement& linkedStatement(uint32_t relationId);
    Statement prepare(const std::string& sql) const;
    // A prepared statement kept for reuse (queries built again and again with the same shape).
    Statement& cachedStatement(const std::string& sql);
    // The same, found by a short key; makeSql runs only when the key is new.
    Statement& cachedStatement(const std::string& key, const std::function<std::string()>& makeSql);

    bool exists(int64_t id);
    int64_t count();
    // Refuses an id that the store never gave, unless the program chooses this entity's ids.
    void checkGivenId(int64_t id);
    // After the object that held a key (oldId) was replaced by the one stored under newId:
    // links to it now point at newId; its own links move to newId for the relations listed in
    // moveOwned, and are dropped for the others.
    void handleReplaced(int64_t oldId, int64_t newId, const std::vector<uint32_t>& moveOwned);
    // Removes the objects and every link from or to them. Returns how many existed.
    int64_t removeIds(const std::vector<int64_t>& ids);
    int64_t removeAllObjects();
    BoxNotifier* notifier();

    // The table was made inside a transaction that was rolled back: make it again before the
    // next use.
    void schemaLost() { schemaReady_ = false; }

private:
    void ensureSchema();
    // Brings the table in line with the columns; with mayWrite false changes nothing and answers
    // false when something would have to change.
    bool syncSchema(bool mayWrite);
    void dropLinksOf(int64_t id);

    Store& store_;
    const ModelEntity& entity_;
    std::vector<PropertyColumn> columns_;
    int keyColumn_ = -1;
    bool hasLinks_ = false;
    bool schemaReady_ = false;
    std::vector<uint32_t> ownedRelations_;
    std::vector<uint32_t> targetingRelations_;
    Statement upsert_;
    Statement selectById_;
    Statement selectAll_;
    Statement keyLookup_;
    Statement exists_;
    Statement deleteById_;
    std::map<uint32_t, Statement> linked_;
    std::map<std::string, Statement> cache_;
    std::string columns_sql_;
    // Per relation, prepared once: links to an object moved to another, an owner's links moved
    // or dropped, links to or from a removed object dropped.
    struct LinkStatements {
        uint32_t relationId = 0;
        Statement retarget;
        Statement moveOwner;
        Statement dropOwner;
        Statement dropTarget;
        // Cheap probes: changing a link table costs far more than looking (SQLite builds a
        // temporary table for such updates even when nothing matches).
        Statement hasOwner;
        Statement hasTarget;
    };
    static bool probe(Statement& statement, int64_t id);
    std::vector<LinkStatements> ownedLinks_;
    std::vector<LinkStatements> targetLinks_;
};

}  // namespace detail
}  // namespace store
