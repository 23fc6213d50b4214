#pragma once

#include "data/store/box.h"

#include <cstdint>
#include <string>
#include <vector>

namespace store {

// Row ids of the objects of T that no to-many relation of the model links to any more.
template <class T>
std::vector<std::int64_t> unlinkedIds(Store& s) {
    Box<T>& box = s.box<T>();
    const auto relations = s.model().relationsTargeting(T::storeEntity().entityId);
    // An entity nothing links to is no part of an owner: never take all of it.
    if (relations.empty()) return {};
    std::string sql = "SELECT \"id\" FROM " + box.quotedTable() + " WHERE ";
    for (std::size_t i = 0; i < relations.size(); ++i) {
        if (i > 0) sql += " AND ";
        sql += "\"id\" NOT IN (SELECT target FROM " + s.linkTable(relations[i]->id) + ")";
    }
    Statement& statement = box.cachedStatement(sql);
    StatementScope scope(statement);
    std::vector<std::int64_t> ids;
    while (statement.step()) ids.push_back(statement.columnInt64(0));
    return ids;
}

// Removes the objects of T that only removed or rewritten owners linked to. Owners whose lists
// are written anew (a sync, a record stored again) leave their old targets behind; callers run
// this in the same transaction as that write, so the box never grows with each sync.
template <class T>
void removeUnlinked(Store& s) {
    const std::vector<std::int64_t> ids = unlinkedIds<T>(s);
    if (!ids.empty()) s.box<T>().removeMany(ids);
}

}  // namespace store
