#include "data/store/model.h"

#include <algorithm>
#include <set>

namespace store {

const char* propertyTypeName(PropertyType type) {
    switch (type) {
        case PropertyType::Bool:
            return "boolean";
        case PropertyType::Long:
            return "64-bit integer";
        case PropertyType::Double:
            return "double";
        case PropertyType::String:
            return "string";
        case PropertyType::Date:
            return "date";
        case PropertyType::LongList:
            return "list of 64-bit integers";
        case PropertyType::StringList:
            return "list of strings";
    }
    return "unknown";
}

uint32_t ModelIndex::flags() const {
    const bool isString = type == PropertyType::String;
    if (unique) return isString ? PropertyFlags::kStringKey : PropertyFlags::kLongKey;
    return isString ? PropertyFlags::kHashIndex : PropertyFlags::kValueIndex;
}

std::optional<uint32_t> ModelEntity::fixedFlags(uint32_t propertyId) const {
    if (propertyId == 1) {
        return programChosenId ? PropertyFlags::kProgramChosenId : PropertyFlags::kObjectId;
    }
    if (key && key->propertyId == propertyId) return key->flags();
    for (const auto& index : furtherIndexes) {
        if (index.propertyId == propertyId) return index.flags();
    }
    return std::nullopt;
}

const ModelRelation* ModelEntity::relation(std::string_view relationName) const {
    for (const auto& r : relations) {
        if (r.name == relationName) return &r;
    }
    return nullptr;
}

const ModelEntity* Model::entity(uint32_t id) const {
    for (const auto& e : entities) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

const ModelEntity* Model::entity(std::string_view name) const {
    for (const auto& e : entities) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

std::vector<const ModelIndex*> Model::allIndexes() const {
    std::vector<const ModelIndex*> result;
    for (const auto& e : entities) {
        if (e.key) result.push_back(&*e.key);
    }
    for (const auto& e : entities) {
        for (const auto& i : e.furtherIndexes) result.push_back(&i);
    }
    return result;
}

std::vector<const ModelRelation*> Model::allRelations() const {
    std::vector<const ModelRelation*> result;
    for (const auto& e : entities) {
        for (const auto& r : e.relations) result.push_back(&r);
    }
    return result;
}

std::vector<const ModelRelation*> Model::relationsTargeting(uint32_t entityId) const {
    std::vector<const ModelRelation*> result;
    for (const auto& e : entities) {
        for (const auto& r : e.relations) {
            if (r.targetEntityId == entityId) result.push_back(&r);
        }
    }
    return result;
}

bool isValidModelName(std::string_view name) {
    if (name.empty() || name.size() > 100) return false;
    if (name.front() >= '0' && name.front() <= '9') return false;
    for (char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    // The store's own tables start with these.
    return name.rfind("_store", 0) != 0 && name.rfind("_link", 0) != 0 &&
           name.rfind("sqlite", 0) != 0;
}

namespace {
// Ids of one kind: live ones and retired ones must be distinct, uids unique, the last id the
// highest ever given and its uid that of its holder.
void modelCheckIds(const char* kind, const std::vector<IdUid>& live,
                   const std::vector<IdUid>& retired, const IdUid& last, std::set<uint64_t>& uids,
                   std::vector<std::string>& problems) {
    std::set<uint32_t> ids;
    uint32_t highest = 0;
    const IdUid* holder = nullptr;
    auto visit = [&](const IdUid& item, bool isLive) {
        if (item.id == 0) problems.push_back(std::string(kind) + " id 0 is not allowed");
        if (!ids.insert(item.id).second) {
            problems.push_back(std::string(kind) + " id " + std::to_string(item.id) +
                               " is given twice");
        }
        if (item.uid == 0 || !uids.insert(item.uid).second) {
            problems.push_back(std::string(kind) + " " + std::to_string(item.id) +
                               " has a missing or repeated uid");
        }
        if (item.id >= highest) {
            highest = item.id;
            holder = &item;
        }
        (void)isLive;
    };
    for (const auto& item : live) visit(item, true);
    for (const auto& item : retired) visit(item, false);
    if (highest != last.id) {
        problems.push_back(std::string("last ") + kind + " id is " + std::to_string(last.id) +
                           " but the highest given is " + std::to_string(highest));
    } else if (holder != nullptr && holder->uid != last.uid) {
        problems.push_back(std::string("last ") + kind + " uid does not match its holder");
    }
}
}  // namespace

std::vector<std::string> Model::validate() const {
    std::vector<std::string> problems;
    std::set<uint64_t> uids;
    std::vector<IdUid> liveEntities;
    std::vector<IdUid> liveIndexes;
    std::vector<IdUid> liveRelations;
    std::set<std::string> names;
    uint32_t previous = 0;
    for (const auto& e : entities) {
        if (e.id <= previous) {
            problems.push_back("entity " + std::to_string(e.id) + " is out of ascending order");
        }
        previous = e.id;
        liveEntities.push_back({e.id, e.uid});
        if (!isValidModelName(e.name) || !names.insert(e.name).second) {
            problems.push_back("entity " + std::to_string(e.id) + " has an unusable name");
        }
        const auto retiredCount = static_cast<uint32_t>(e.retiredPropertyIds.size());
        if (e.propertyCount + retiredCount != e.lastPropertyId) {
            problems.push_back("entity " + e.name +
                               ": properties and retired ids do not add up "
                               "to the last property id");
        }
        for (uint32_t r : e.retiredPropertyIds) {
            if (r <= 1 || r >= e.lastPropertyId) {
                problems.push_back("entity " + e.name + ": retired property id " +
                                   std::to_string(r) + " is out of range");
            }
        }
        auto checkIndex = [&](const ModelIndex& index) {
            liveIndexes.push_back({index.id, index.uid});
            const bool retired = std::find(e.retiredPropertyIds.begin(), e.retiredPropertyIds.end(),
                                           index.propertyId) != e.retiredPropertyIds.end();
            if (index.propertyId <= 1 || index.propertyId > e.lastPropertyId || retired ||
                !isValidModelName(index.propertyName)) {
                problems.push_back("entity " + e.name + ": index " + std::to_string(index.id) +
                                   " is on an unusable property");
            }
            if (index.type != PropertyType::Long && index.type != PropertyType::String) {
                problems.push_back("entity " + e.name + ": index " + std::to_string(index.id) +
                                   " is on a kind that cannot be indexed");
            }
        };
        if (e.key) checkIndex(*e.key);
        if (e.key && e.programChosenId) {
            problems.push_back("entity " + e.name + " has both a key and program-chosen ids");
        }
        for (const auto& index : e.furtherIndexes) checkIndex(index);
        for (const auto& r : e.relations) {
            liveRelations.push_back({r.id, r.uid});
            if (r.ownerEntityId != e.id || entity(r.targetEntityId) == nullptr ||
                !isValidModelName(r.name)) {
                problems.push_back("relation " + std::to_string(r.id) + " is not well formed");
            }
        }
    }
    modelCheckIds("entity", liveEntities, retiredEntities, lastEntity, uids, problems);
    modelCheckIds("index", liveIndexes, retiredIndexes, lastIndex, uids, problems);
    modelCheckIds("relation", liveRelations, retiredRelations, lastRelation, uids, problems);
    return problems;
}

}  // namespace store
