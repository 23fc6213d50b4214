#pragma once

#include "data/store/box_core.h"
#include "data/store/box_notifier.h"
#include "data/store/condition.h"
#include "data/store/field.h"
#include "data/store/model.h"
#include "data/store/store.h"
#include "data/store/store_exception.h"
#include "data/store/to_many.h"

#include <optional>
#include <string>
#include <vector>

namespace store {

template <class T>
class Query;
template <class T>
class QueryBuilder;

namespace detail {
struct RelationSummary {
    std::string name;
    uint32_t id = 0;
    uint32_t targetEntityId = 0;
};
// Checks a class's binding against the model's description of its entity; throws
// StoreException naming the first disagreement.
void validateBinding(const ModelEntity& entity, const char* bindingName, uint32_t bindingEntityId,
                     const std::vector<PropertyColumn>& columns, bool idIsInteger,
                     const std::vector<RelationSummary>& relations);
void bindQueryValue(Statement& statement, int index, const QueryValue& value);
}  // namespace detail

// The objects of one entity class.
template <class T>
class Box : public detail::BoxCore {
public:
    Box(Store& store, const ModelEntity& entity)
        : detail::BoxCore(store, entity, validatedColumns(entity)),
          def_(T::storeEntity()),
          weakStore_(store.weak_from_this()) {
        for (std::size_t i = 0; i < def_.fields.size(); ++i) {
            if (def_.fields[i].id == 1) idIndex_ = static_cast<int>(i);
        }
        idField_ = &def_.fields[idIndex_];
        if (keyColumn() >= 0) keyField_ = &def_.fields[keyColumn()];
    }

    // Stores the object: id 0 inserts it and writes the new id into it, another id updates the
    // object stored under it (or stores it under that id where the program chooses ids). An
    // object whose key is held by another stored object replaces that object: the other one is
    // removed, and no link is left pointing at it - links to it now point to this object, and a
    // new object whose list was never set takes over its list. Changed to-many lists are stored
    // with their targets (new ones inserted, stored ones updated). Returns the object's id.
    int64_t put(T& object) {
        WriteTransaction transaction(store());
        const int64_t id = putInTransaction(object);
        transaction.commit();
        return id;
    }
    int64_t put(T&& object) { return put(object); }

    // All in one transaction; returns the ids in order.
    std::vector<int64_t> putMany(std::vector<T>& objects) {
        std::vector<int64_t> ids;
        ids.reserve(objects.size());
        WriteTransaction transaction(store());
        for (T& object : objects) ids.push_back(putInTransaction(object));
        transaction.commit();
        return ids;
    }

    std::optional<T> get(int64_t id) {
        Statement& statement = selectByIdStatement();
        StatementScope scope(statement);
        statement.bindInt64(0, id);
        if (!statement.step()) return std::nullopt;
        return readRow(statement);
    }

    // The stored objects among the ids, in the order of the ids; missing ones are left out.
    std::vector<T> getMany(const std::vector<int64_t>& ids) {
        std::vector<T> result;
        result.reserve(ids.size());
        for (int64_t id : ids) {
            if (auto object = get(id)) result.push_back(std::move(*object));
        }
        return result;
    }

    std::vector<T> getAll() { return readAll(selectAllStatement()); }

    bool contains(int64_t id) { return exists(id); }
    bool isEmpty() { return count() == 0; }

    bool remove(int64_t id) { return removeMany({id}) > 0; }
    int64_t removeMany(const std::vector<int64_t>& ids) {
        WriteTransaction transaction(store());
        const int64_t removed = removeIds(ids);
        transaction.commit();
        return removed;
    }
    int64_t removeAll() {
        WriteTransaction transaction(store());
        const int64_t removed = removeAllObjects();
        transaction.commit();
        return removed;
    }

    QueryBuilder<T> query(Condition condition = {}) {
        return QueryBuilder<T>(*this, std::move(condition));
    }

    // --- for relations and queries ---
    int64_t putInTransaction(T& object) {
        const int64_t givenId = idField_->getId(object);
        if (givenId < 0) {
            throw StoreException(std::string("Cannot put ") + def_.name + " with negative id " +
                                 std::to_string(givenId));
        }
        if (givenId != 0) checkGivenId(givenId);

        // Who holds the key now; needed only where links must follow a replaced object (the
        // write itself replaces the holder).
        int64_t replaced = 0;
        if (keyField_ != nullptr && hasLinks()) {
            Statement& lookup = keyLookupStatement();
            StatementScope scope(lookup);
            keyField_->bind(lookup, 0, object);
            if (lookup.step()) {
                const int64_t holder = lookup.columnInt64(0);
                if (holder != givenId) replaced = holder;
            }
        }

        int64_t newId = givenId;
        {
            Statement& upsert = upsertStatement();
            StatementScope scope(upsert);
            const int fieldCount = static_cast<int>(def_.fields.size());
            for (int i = 0; i < fieldCount; ++i) {
                if (i == idIndex_) {
                    if (givenId != 0) {
                        upsert.bindInt64(i, givenId);
                    } else {
                        upsert.bindNull(i);
                    }
                } else {
                    def_.fields[i].bind(upsert, i, object);
                }
            }
            upsert.run();
            if (newId == 0) newId = upsert.lastInsertRowId();
        }
        idField_->setId(object, newId);
        store().markChanged(entityId());

        if (replaced != 0) {
            if (isLinkTarget()) store().noteReplacement(entityId(), replaced, newId);
            std::vector<uint32_t> moveOwned;
            if (givenId == 0) {
                for (const auto& relation : def_.relations) {
                    if (!relation.isDirty(object)) moveOwned.push_back(relation.id);
                }
            }
            handleReplaced(replaced, newId, moveOwned);
        }
        if (!def_.relations.empty()) {
            std::shared_ptr<Store> shared = weakStore_.lock();
            for (const auto& relation : def_.relations) {
                if (relation.isDirty(object)) {
                    relation.write(store(), object, relation.id, newId);
                } else {
                    relation.attach(shared, object, relation.id, newId);
                }
            }
        }
        return newId;
    }

    T readRow(const Statement& statement) {
        T object{};
        const int fieldCount = static_cast<int>(def_.fields.size());
        for (int i = 0; i < fieldCount; ++i) {
            if (!statement.isNull(i)) def_.fields[i].read(statement, i, object);
        }
        if (!def_.relations.empty()) {
            std::shared_ptr<Store> shared = weakStore_.lock();
            const int64_t id = idField_->getId(object);
            for (const auto& relation : def_.relations) {
                relation.attach(shared, object, relation.id, id);
            }
        }
        // Members derived from stored values (decoded JSON texts) are rebuilt by the entity.
        if constexpr (requires(T& t) { t.afterStoreRead(); }) object.afterStoreRead();
        return object;
    }

    std::vector<T> readAll(Statement& statement) {
        StatementScope scope(statement);
        std::vector<T> result;
        while (statement.step()) result.push_back(readRow(statement));
        return result;
    }

    std::vector<T> loadLinked(uint32_t relationId, int64_t ownerId) {
        Statement& statement = linkedStatement(relationId);
        StatementScope scope(statement);
        statement.bindInt64(0, ownerId);
        std::vector<T> result;
        while (statement.step()) result.push_back(readRow(statement));
        return result;
    }

    std::string columnOfTag(const void* tag) const {
        const int fieldCount = static_cast<int>(def_.fields.size());
        for (int i = 0; i < fieldCount; ++i) {
            if (def_.fields[i].tag == tag) return quotedColumn(i);
        }
        throw StoreException(std::string("Query names a property that is not stored in ") +
                             def_.name);
    }

private:
    static std::vector<detail::PropertyColumn> validatedColumns(const ModelEntity& entity) {
        const EntityDef<T>& def = T::storeEntity();
        std::vector<detail::PropertyColumn> columns;
        columns.reserve(def.fields.size());
        bool idIsInteger = false;
        for (const auto& f : def.fields) {
            columns.push_back({f.name ? f.name : "", f.id, f.uid, f.type, f.flags});
            if (f.id == 1) idIsInteger = f.getId != nullptr;
        }
        std::vector<detail::RelationSummary> relations;
        for (const auto& r : def.relations) {
            relations.push_back({r.name ? r.name : "", r.id, r.targetEntityId()});
        }
        detail::validateBinding(entity, def.name, def.entityId, columns, idIsInteger, relations);
        return columns;
    }

    const EntityDef<T>& def_;
    std::weak_ptr<Store> weakStore_;
    int idIndex_ = 0;
    const Field<T>* idField_ = nullptr;
    const Field<T>* keyField_ = nullptr;
};

// A query: condition and order fixed; run it as often as needed.
template <class T>
class Query {
public:
    Query(Box<T>& box, std::string where, std::vector<QueryValue> params, std::string orderBy)
        : box_(box),
          where_(std::move(where)),
          params_(std::move(params)),
          orderBy_(std::move(orderBy)) {}

    std::vector<T> find(int64_t offset = 0, int64_t limit = -1) {
        const bool limited = limit >= 0 || offset > 0;
        Statement& statement =
            box_.cachedStatement(std::string(limited ? "F1|" : "F0|") + where_ + "|" + orderBy_,
                                 [&] { return selectSql(box_.columnList(), offset, limit); });
        bindParams(statement, offset, limit);
        return box_.readAll(statement);
    }
    std::optional<T> findFirst() {
        std::vector<T> found = find(0, 1);
        if (found.empty()) return std::nullopt;
        return std::move(found.front());
    }
    std::vector<int64_t> findIds() {
        Statement& statement = box_.cachedStatement(selectSql("\"id\"", 0, -1));
        StatementScope scope(statement);
        bindParams(statement, 0, -1);
        std::vector<int64_t> ids;
        while (statement.step()) ids.push_back(statement.columnInt64(0));
        return ids;
    }
    int64_t count() {
        std::string sql = "SELECT COUNT(*) FROM " + box_.quotedTable();
        if (!where_.empty()) sql += " WHERE " + where_;
        Statement& statement = box_.cachedStatement(sql);
        StatementScope scope(statement);
        bindParams(statement, 0, -1);
        statement.step();
        return statement.columnInt64(0);
    }
    // Removes every matching object (with its links) in one transaction.
    int64_t remove() {
        WriteTransaction transaction(box_.store());
        const int64_t removed = box_.removeIds(findIds());
        transaction.commit();
        return removed;
    }

private:
    std::string selectSql(const std::string& columns, int64_t offset, int64_t limit) const {
        std::string sql = "SELECT " + columns + " FROM " + box_.quotedTable();
        if (!where_.empty()) sql += " WHERE " + where_;
        sql += " ORDER BY " + (orderBy_.empty() ? std::string("\"id\"") : orderBy_ + ", \"id\"");
        if (limit >= 0 || offset > 0) sql += " LIMIT ? OFFSET ?";
        return sql;
    }
    void bindParams(Statement& statement, int64_t offset, int64_t limit) const {
        int index = 0;
        for (const auto& value : params_) detail::bindQueryValue(statement, index++, value);
        if (limit >= 0 || offset > 0) {
            statement.bindInt64(index++, limit);
            statement.bindInt64(index++, offset);
        }
    }

    Box<T>& box_;
    std::string where_;
    std::vector<QueryValue> params_;
    std::string orderBy_;
};

template <class T>
class QueryBuilder {
public:
    QueryBuilder(Box<T>& box, Condition condition) : box_(box), condition_(std::move(condition)) {}

    template <auto Member>
    QueryBuilder& order(Property<Member> property, bool descending = false) {
        if (!orderBy_.empty()) orderBy_ += ", ";
        orderBy_ += box_.columnOfTag(property.tag());
        if (descending) orderBy_ += " DESC";
        return *this;
    }

    Query<T> build() {
        std::vector<QueryValue> params;
        std::string where;
        if (!condition_.isEmpty()) {
            where = detail::conditionSql(
                *condition_.node(), [this](const void* tag) { return box_.columnOfTag(tag); },
                params);
        }
        return Query<T>(box_, std::move(where), std::move(params), orderBy_);
    }

    // Shortcuts for a one-off run.
    std::vector<T> find() { return build().find(); }
    std::optional<T> findFirst() { return build().findFirst(); }
    int64_t count() { return build().count(); }
    int64_t remove() { return build().remove(); }

private:
    Box<T>& box_;
    Condition condition_;
    std::string orderBy_;
};

template <StoreEntity T>
Box<T>& Store::box() {
    const void* key = &T::storeEntity();
    if (detail::BoxCore* existing = findBox(key)) return static_cast<Box<T>&>(*existing);
    const EntityDef<T>& def = T::storeEntity();
    const ModelEntity* entity = model().entity(def.entityId);
    if (entity == nullptr) {
        throw StoreException(std::string("The store's model has no entity ") +
                             std::to_string(def.entityId) + " for " + (def.name ? def.name : "?"));
    }
    return static_cast<Box<T>&>(addBox(key, std::make_unique<Box<T>>(*this, *entity)));
}

namespace detail {
template <class T>
uint32_t entityIdOf() {
    return T::storeEntity().entityId;
}

template <class T>
std::vector<T> loadToMany(Store& store, uint32_t relationId, int64_t ownerId) {
    return store.box<T>().loadLinked(relationId, ownerId);
}

template <class T>
void attachToMany(const std::shared_ptr<Store>& store, ToMany<T>& list, uint32_t relationId,
                  int64_t ownerId) {
    list.attach(store, &loadToMany<T>, relationId, ownerId);
}

template <class T>
void writeToMany(Store& store, ToMany<T>& list, uint32_t relationId, int64_t ownerId) {
    Box<T>& box = store.box<T>();
    std::vector<int64_t> ids;
    std::vector<T>& items = list.itemsForWrite();
    ids.reserve(items.size());
    for (T& item : items) ids.push_back(box.putInTransaction(item));
    // A later item may have replaced an earlier one by key: link to the object that lives on.
    for (int64_t& id : ids) id = store.currentId(box.entityId(), id);
    store.writeLinks(relationId, ownerId, ids);
    list.markClean();
    attachToMany(store.shared_from_this(), list, relationId, ownerId);
}
}  // namespace detail

}  // namespace store
