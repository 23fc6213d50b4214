#pragma once

#include "data/store/property_type.h"
#include "data/store/statement.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

// The field table of an entity class: one line per stored field drives writing, reading,
// equality and queries. A class becomes storable by declaring
//
//     static const store::EntityDef<MyEntity>& storeEntity();
//
// and defining it once in its .cpp (include "data/store/box.h" there):
//
//     const store::EntityDef<MyEntity>& MyEntity::storeEntity() {
//         static const store::EntityDef<MyEntity> def{"MyEntity", 7, {
//             STORE_FIELD(MyEntity, id, 1, 1234567890123ULL, store::PropertyFlags::kObjectId),
//             STORE_FIELD(MyEntity, code, 2, 2345678901234ULL, store::PropertyFlags::kLongKey),
//             STORE_FIELD(MyEntity, name, 3, 3456789012345ULL),
//         }, {
//             STORE_RELATION(MyEntity, lines, 4),
//         }};
//         return def;
//     }
//
// The kind of each property follows from the member's C++ type; std::optional members are stored
// as null when empty, every other member is always written and keeps its default when the
// stored value is missing.
//
// Ids, uids, key and indexes must agree with the entity's entry in the model (getStoreModel);
// the store refuses a binding that does not, naming the first disagreement.

namespace store {

class Store;
template <class T>
class ToMany;

// A value in a query condition.
using QueryValue = std::variant<std::monostate, int64_t, double, QString>;

namespace detail {

template <class P>
struct MemberPointerTraits;
template <class C, class M>
struct MemberPointerTraits<M C::*> {
    using Class = C;
    using Type = M;
};
template <auto Member>
using MemberClass = typename MemberPointerTraits<decltype(Member)>::Class;
template <auto Member>
using MemberType = typename MemberPointerTraits<decltype(Member)>::Type;

// One address per member pointer: how a query names a property without strings.
template <auto Member>
struct MemberTag {
    static constexpr char tag = 0;
};
template <auto Member>
constexpr const void* memberTag() {
    return &MemberTag<Member>::tag;
}

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

using SysTime = std::chrono::system_clock::time_point;

inline int64_t toEpochMs(const QDateTime& value) {
    return value.toMSecsSinceEpoch();
}
// Whole milliseconds, rounded toward the earlier instant (also before 1970).
inline int64_t toEpochMs(const SysTime& value) {
    return std::chrono::floor<std::chrono::milliseconds>(value.time_since_epoch()).count();
}

// How a member of type M is stored.
template <class M, class = void>
struct Codec;

template <>
struct Codec<bool> {
    static constexpr PropertyType type = PropertyType::Bool;
    static void bind(Statement& s, int i, bool v) { s.bindInt64(i, v ? 1 : 0); }
    static void read(const Statement& s, int i, bool& v) { v = s.columnInt64(i) != 0; }
    static QueryValue toValue(bool v) { return int64_t(v ? 1 : 0); }
};

template <class M>
struct Codec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
    static constexpr PropertyType type = PropertyType::Long;
    static void bind(Statement& s, int i, M v) { s.bindInt64(i, static_cast<int64_t>(v)); }
    static void read(const Statement& s, int i, M& v) { v = static_cast<M>(s.columnInt64(i)); }
    static QueryValue toValue(M v) { return static_cast<int64_t>(v); }
    static constexpr bool isInteger = true;
};

template <>
struct Codec<double> {
    static constexpr PropertyType type = PropertyType::Double;
    static void bind(Statement& s, int i, double v) { s.bindDouble(i, v); }
    static void read(const Statement& s, int i, double& v) { v = s.columnDouble(i); }
    static QueryValue toValue(double v) { return v; }
};

template <>
struct Codec<QString> {
    static constexpr PropertyType type = PropertyType::String;
    // A non-optional text is always written; a null QString is written as the empty text.
    static void bind(Statement& s, int i, const QString& v) {
        if (v.isNull()) {
            s.bindText(i, QStringLiteral(""));
        } else {
            s.bindText(i, v);
        }
    }
    static void read(const Statement& s, int i, QString& v) { v = s.columnText(i); }
    static QueryValue toValue(const QString& v) { return v; }
};

template <>
struct Codec<QDateTime> {
    static constexpr PropertyType type = PropertyType::Date;
    static void bind(Statement& s, int i, const QDateTime& v) {
        if (v.isValid()) {
            s.bindInt64(i, toEpochMs(v));
        } else {
            s.bindNull(i);
        }
    }
    // Read back as local date and time.
    static void read(const Statement& s, int i, QDateTime& v) {
        v = QDateTime::fromMSecsSinceEpoch(s.columnInt64(i), Qt::LocalTime);
    }
    static QueryValue toValue(const QDateTime& v) { return toEpochMs(v); }
};

template <>
struct Codec<SysTime> {
    static constexpr PropertyType type = PropertyType::Date;
    static void bind(Statement& s, int i, const SysTime& v) { s.bindInt64(i, toEpochMs(v)); }
    static void read(const Statement& s, int i, SysTime& v) {
        v = SysTime(std::chrono::milliseconds(s.columnInt64(i)));
    }
    static QueryValue toValue(const SysTime& v) { return toEpochMs(v); }
};

template <>
struct Codec<QList<qint64>> {
    static constexpr PropertyType type = PropertyType::LongList;
    static void bind(Statement& s, int i, const QList<qint64>& v) { s.bindLongList(i, v); }
    static void read(const Statement& s, int i, QList<qint64>& v) { v = s.columnLongList(i); }
};

template <>
struct Codec<std::vector<int64_t>> {
    static constexpr PropertyType type = PropertyType::LongList;
    static void bind(Statement& s, int i, const std::vector<int64_t>& v) {
        s.bindLongList(i, QList<qint64>(v.begin(), v.end()));
    }
    static void read(const Statement& s, int i, std::vector<int64_t>& v) {
        const QList<qint64> list = s.columnLongList(i);
        v.assign(list.begin(), list.end());
    }
};

template <>
struct Codec<QStringList> {
    static constexpr PropertyType type = PropertyType::StringList;
    static void bind(Statement& s, int i, const QStringList& v) { s.bindStringList(i, v); }
    static void read(const Statement& s, int i, QStringList& v) { v = s.columnStringList(i); }
};

// Optional members: empty is stored as null and null reads back empty.
template <class M>
struct Codec<std::optional<M>> {
    using Inner = Codec<M>;
    static constexpr PropertyType type = Inner::type;
    static void bind(Statement& s, int i, const std::optional<M>& v) {
        if (v) {
            Inner::bind(s, i, *v);
        } else {
            s.bindNull(i);
        }
    }
    static void read(const Statement& s, int i, std::optional<M>& v) {
        M value{};
        Inner::read(s, i, value);
        v = std::move(value);
    }
    static QueryValue toValue(const std::optional<M>& v) {
        if (!v) return std::monostate{};
        return Inner::toValue(*v);
    }
};

template <class M>
constexpr bool isIntegerMember() {
    if constexpr (IsOptional<M>::value) {
        return isIntegerMember<typename M::value_type>();
    } else {
        return std::is_integral_v<M> && !std::is_same_v<M, bool>;
    }
}

}  // namespace detail

// One stored property of entity class E.
template <class E>
struct Field {
    const char* name = nullptr;
    uint32_t id = 0;
    uint64_t uid = 0;
    PropertyType type = PropertyType::Long;
    uint32_t flags = 0;
    const void* tag = nullptr;
    void (*bind)(Statement&, int, const E&) = nullptr;
    // Called only for a stored (non-null) value; a null leaves the member as constructed.
    void (*read)(const Statement&, int, E&) = nullptr;
    bool (*equal)(const E&, const E&) = nullptr;
    // Only for integer members (the id property): the value as an object id, 0 when empty.
    int64_t (*getId)(const E&) = nullptr;
    void (*setId)(E&, int64_t) = nullptr;
};

template <auto Member>
Field<detail::MemberClass<Member>> field(const char* name, uint32_t id, uint64_t uid,
                                         uint32_t flags = 0) {
    using E = detail::MemberClass<Member>;
    using M = detail::MemberType<Member>;
    using C = detail::Codec<M>;
    Field<E> f;
    f.name = name;
    f.id = id;
    f.uid = uid;
    f.type = C::type;
    f.flags = flags;
    f.tag = detail::memberTag<Member>();
    f.bind = [](Statement& s, int i, const E& e) { C::bind(s, i, e.*Member); };
    f.read = [](const Statement& s, int i, E& e) { C::read(s, i, e.*Member); };
    f.equal = [](const E& a, const E& b) { return a.*Member == b.*Member; };
    if constexpr (detail::isIntegerMember<M>()) {
        f.getId = [](const E& e) -> int64_t {
            if constexpr (detail::IsOptional<M>::value) {
                return (e.*Member).has_value() ? static_cast<int64_t>(*(e.*Member)) : 0;
            } else {
                return static_cast<int64_t>(e.*Member);
            }
        };
        f.setId = [](E& e, int64_t id) {
            if constexpr (detail::IsOptional<M>::value) {
                e.*Member = static_cast<typename M::value_type>(id);
            } else {
                e.*Member = static_cast<M>(id);
            }
        };
    }
    return f;
}

// A to-many relation of entity class E (a ToMany<Target> member).
template <class E>
struct RelationField {
    const char* name = nullptr;
    uint32_t id = 0;
    const void* tag = nullptr;
    // Entity id and name of the target class, from its own binding.
    uint32_t (*targetEntityId)() = nullptr;
    bool (*isDirty)(const E&) = nullptr;
    // Stores the targets and the links of the owner's list (in the store's open transaction).
    void (*write)(Store&, E&, uint32_t relationId, int64_t ownerId) = nullptr;
    // Ties the owner's list to the stored links so that it loads on first access.
    void (*attach)(const std::shared_ptr<Store>&, E&, uint32_t relationId,
                   int64_t ownerId) = nullptr;
};

namespace detail {
// Defined in box.h, which every binding definition includes.
template <class T>
void writeToMany(Store& store, ToMany<T>& list, uint32_t relationId, int64_t ownerId);
template <class T>
void attachToMany(const std::shared_ptr<Store>& store, ToMany<T>& list, uint32_t relationId,
                  int64_t ownerId);
template <class T>
uint32_t entityIdOf();
template <class T>
struct ToManyTarget;
template <class T>
struct ToManyTarget<ToMany<T>> {
    using Type = T;
};
}  // namespace detail

template <auto Member>
RelationField<detail::MemberClass<Member>> relation(const char* name, uint32_t id) {
    using E = detail::MemberClass<Member>;
    using T = typename detail::ToManyTarget<detail::MemberType<Member>>::Type;
    RelationField<E> r;
    r.name = name;
    r.id = id;
    r.tag = detail::memberTag<Member>();
    r.targetEntityId = [] { return detail::entityIdOf<T>(); };
    r.isDirty = [](const E& e) { return (e.*Member).isDirty(); };
    r.write = [](Store& store, E& e, uint32_t relationId, int64_t ownerId) {
        detail::writeToMany<T>(store, e.*Member, relationId, ownerId);
    };
    r.attach = [](const std::shared_ptr<Store>& store, E& e, uint32_t relationId, int64_t ownerId) {
        detail::attachToMany<T>(store, e.*Member, relationId, ownerId);
    };
    return r;
}

// Everything the store needs of an entity class.
template <class E>
struct EntityDef {
    const char* name = nullptr;
    uint32_t entityId = 0;
    std::vector<Field<E>> fields;
    std::vector<RelationField<E>> relations;

    const Field<E>* fieldByTag(const void* tag) const {
        for (const auto& f : fields) {
            if (f.tag == tag) return &f;
        }
        return nullptr;
    }
    const Field<E>* fieldById(uint32_t id) const {
        for (const auto& f : fields) {
            if (f.id == id) return &f;
        }
        return nullptr;
    }
};

template <class E>
concept StoreEntity = requires {
    { E::storeEntity() } -> std::same_as<const EntityDef<E>&>;
};

// Equality over the stored fields of the field table (relations are not compared).
template <StoreEntity E>
bool equalFields(const E& a, const E& b) {
    for (const auto& f : E::storeEntity().fields) {
        if (!f.equal(a, b)) return false;
    }
    return true;
}

}  // namespace store

// One line of a field table: the member's name is its property name.
#define STORE_FIELD(Class, member, id, uid, ...) \
    ::store::field<&Class::member>(#member, id, uid __VA_OPT__(, ) __VA_ARGS__)
#define STORE_RELATION(Class, member, id) ::store::relation<&Class::member>(#member, id)
