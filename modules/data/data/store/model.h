#pragma once

#include "data/store/property_type.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// An id together with the uid it was given. Ids are small and given in sequence; the uid is a
// large random number fixed when the item was made, so that a database can tell "the same item"
// from "another item that took the same id".
struct IdUid {
    uint32_t id = 0;
    uint64_t uid = 0;
    friend bool operator==(const IdUid&, const IdUid&) = default;
};

// An index of one property: the key (unique, replace on conflict) or a further index.
struct ModelIndex {
    uint32_t id = 0;
    uint64_t uid = 0;
    std::string propertyName;
    uint32_t propertyId = 0;
    PropertyType type = PropertyType::Long;
    bool unique = false;

    // The flag word the property carries for this index.
    uint32_t flags() const;
};

// A to-many relation: links from an owner object to an ordered list of target objects.
struct ModelRelation {
    uint32_t id = 0;
    uint64_t uid = 0;
    std::string name;
    uint32_t ownerEntityId = 0;
    uint32_t targetEntityId = 0;
};

// What the model fixes of an entity. The properties themselves (names, uids, kinds) come with the
// entity's binding, which must agree with this description.
struct ModelEntity {
    uint32_t id = 0;
    uint64_t uid = 0;
    std::string name;
    uint32_t propertyCount = 0;
    uint32_t lastPropertyId = 0;
    // 0 when the binding supplies it (the uid of its property with the last id).
    uint64_t lastPropertyUid = 0;
    std::vector<uint32_t> retiredPropertyIds;
    std::optional<ModelIndex> key;
    std::vector<ModelIndex> furtherIndexes;
    std::vector<ModelRelation> relations;
    bool programChosenId = false;

    // Flag word of the property with the given id as the model fixes it (key, index, id), or
    // nullopt for a plain property.
    std::optional<uint32_t> fixedFlags(uint32_t propertyId) const;
    const ModelRelation* relation(std::string_view relationName) const;
};

// The whole model: entities in ascending id, retired ids and the last ids of each kind.
struct Model {
    std::vector<ModelEntity> entities;
    std::vector<IdUid> retiredEntities;
    std::vector<IdUid> retiredIndexes;
    std::vector<IdUid> retiredRelations;
    IdUid lastEntity;
    IdUid lastIndex;
    IdUid lastRelation;

    const ModelEntity* entity(uint32_t id) const;
    const ModelEntity* entity(std::string_view name) const;
    // Every index (keys first in entity order, then further indexes) and every relation.
    std::vector<const ModelIndex*> allIndexes() const;
    std::vector<const ModelRelation*> allRelations() const;
    // Relations whose targets are objects of the given entity.
    std::vector<const ModelRelation*> relationsTargeting(uint32_t entityId) const;

    // Problems of the model itself (ids out of order or reused, retired ids in use, last ids
    // that are not the highest, names that cannot be table or column names); empty when sound.
    std::vector<std::string> validate() const;
};

// True for names that may become table or column names: letters, digits and '_', not starting
// with a digit, and not one of the store's own reserved prefixes.
bool isValidModelName(std::string_view name);

}  // namespace store
