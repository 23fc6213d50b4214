#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "../order/bounded_json.h"
#include "../order/entity_table.h"
#include "common/json.h"
#include "common/utils/parse_utils.h"
#include "data/store/field.h"

// Lists of ids kept as texts that may be absent (a product's linked categories and products).
template <>
struct entity_table::Kind<std::optional<QStringList>> {
    static Json write(const std::optional<QStringList>& v) {
        return v ? Kind<QStringList>::write(*v) : Json();
    }
    template <class E>
    static void read(const Row<E>&, const Json& j, std::optional<QStringList>& v, const char*) {
        v = ParseUtils::getPrimitiveList<QString>(j);
    }
    static bool equal(const std::optional<QStringList>& a, const std::optional<QStringList>& b) {
        return a == b;
    }
    static bool empty(const std::optional<QStringList>& v) { return !v; }
};

// What the catalogue entities share beyond the entity tables of the order family.
namespace catalogue_fields {

// A composite key as a store property: the key is made from the object's values at the moment
// it is written (and at the replace-by-key lookup), so changing an id after construction can
// never store a row under its old key. The written key is also what the object holds afterwards
// (the store writes only objects it was handed by non-const reference; the member is mutable,
// which a pointer to member does not carry over, hence the cast).
template <auto Member, QString (*Compute)(const store::detail::MemberClass<Member>&)>
store::Field<store::detail::MemberClass<Member>> computedKey(const char* name, std::uint32_t id,
                                                             std::uint64_t uid,
                                                             std::uint32_t flags) {
    using E = store::detail::MemberClass<Member>;
    using M = store::detail::MemberType<Member>;
    store::Field<E> f = store::field<Member>(name, id, uid, flags);
    f.bind = [](store::Statement& s, int i, const E& e) {
        const_cast<E&>(e).*Member = Compute(e);
        store::detail::Codec<M>::bind(s, i, e.*Member);
    };
    return f;
}

// The row of a composite key: kept out of JSON, stored through computedKey.
template <auto Member, QString (*Compute)(const store::detail::MemberClass<Member>&)>
entity_table::Row<store::detail::MemberClass<Member>> keyRow(const char* name, std::uint32_t id,
                                                             std::uint64_t uid,
                                                             std::uint32_t flags) {
    auto row = entity_table::member<Member>(name, nullptr).store(id, uid, flags);
    row.traits |= entity_table::kNoJson;
    row.storeField = &computedKey<Member, Compute>;
    return row;
}

// The parts of a composite key joined by "-", a missing part written as null.
inline QString keyPart(const std::optional<std::int64_t>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}
inline QString keyPart(const std::optional<QString>& value) {
    return value ? *value : QStringLiteral("null");
}

// The value under a key of an object; null for a missing key or a value that is no object.
inline const Json& valueAt(const Json& map, const char* key) {
    static const Json kNull;
    if (!map.is_object()) return kNull;
    const auto it = map.find(key);
    return it == map.end() ? kNull : *it;
}

// A JSON text kept in an entity, decoded within the size and depth limits; null when absent,
// empty or unreadable.
inline std::optional<Json> decodeStored(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    return BoundedJson::parse(*text);
}

// A non-empty JSON object held in a stored text (or given as an object or its text); null
// otherwise.
inline std::optional<Json> nonEmptyObject(const std::optional<QString>& text) {
    std::optional<Json> decoded = decodeStored(text);
    if (!decoded || !decoded->is_object() || decoded->empty()) return std::nullopt;
    return decoded;
}

// The JSON text of a value received as an object (or as the text of one); null when it is
// neither, so that a stored text always decodes to an object.
inline std::optional<QString> objectText(const Json& value) {
    std::optional<Json> storage;
    const Json* object = BoundedJson::viewIfText(value, storage);
    if (object == nullptr || !object->is_object()) return std::nullopt;
    return BoundedJson::dumpText(*object);
}

// The objects of a list given as a list or as its JSON text, elements that are JSON texts of
// objects decoded; other elements skipped, and a single object counts as a list of one.
inline QList<Json> listMaps(const Json& value) {
    QList<Json> maps;
    std::optional<Json> storage;
    const Json* list = BoundedJson::viewIfText(value, storage);
    if (list == nullptr) return maps;
    if (list->is_object()) {
        maps.push_back(*list);
        return maps;
    }
    if (!list->is_array()) return maps;
    for (const Json& element : *list) {
        std::optional<Json> elementStorage;
        const Json* map = BoundedJson::viewIfText(element, elementStorage);
        if (map != nullptr && map->is_object()) maps.push_back(*map);
    }
    return maps;
}

inline Json optionalJson(const std::optional<std::int64_t>& v) {
    return v ? Json(*v) : Json();
}
inline Json optionalJson(const std::optional<double>& v) {
    return v ? entity_table::finiteOrZero(*v) : Json();
}
inline Json optionalJson(const std::optional<QString>& v) {
    return v ? entity_table::textJson(*v) : Json();
}
inline Json optionalJson(const std::optional<bool>& v) {
    return v ? Json(*v) : Json();
}

}  // namespace catalogue_fields
