#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bounded_json.h"
#include "common/json.h"
#include "common/utils/parse_utils.h"
#include "data/entities/order/entity_format_error.h"
#include "data/store/field.h"

// The one declaration of an entity's or record's fields: each row names a member once with its
// JSON key, its store property (id, uid, flags) and how it reads and writes. The table then drives
// the JSON map in its key order, the tolerant reading, the store binding, equality and copying,
// so a field is never spelled out again in each of those places.
namespace entity_table {

enum Trait : std::uint32_t {
    kRequired = 1u << 0,            // reading fails when the value is missing or unreadable
    kServerOnly = 1u << 1,          // written only in server mode
    kNormalOnly = 1u << 2,          // written only outside server mode
    kOmitWhenNull = 1u << 3,        // the key is left out while the value is null
    kOmitWhenEmpty = 1u << 4,       // a text's key is left out while it is null or empty
    kReadOnly = 1u << 5,            // read, never written
    kWriteOnly = 1u << 6,           // written, never read
    kNoJson = 1u << 7,              // neither: a field kept in memory or in the store only
    kNoCopy = 1u << 8,              // not taken over by a copy (the store id)
    kDefaultWhenMissing = 1u << 9,  // a nullable field reads as the row's default when missing
};

template <class E>
struct Row;

template <class E>
using WriteFn = void (*)(const Row<E>& row, const E& entity, Json& out, const char* key,
                         bool serverMode);
// `value` is null for a missing key. Throws EntityFormatError for a required value.
template <class E>
using ReadFn = void (*)(const Row<E>& row, const Json& value, E& entity, const char* entityName);

template <class E>
struct Row {
    const char* key = nullptr;    // JSON key (null: not in JSON)
    const char* svKey = nullptr;  // key in server mode, when it differs
    const char* name = nullptr;   // member and store property name
    std::uint32_t storeId = 0;    // 0: not stored
    std::uint64_t uid = 0;
    std::uint32_t storeFlags = 0;
    std::uint32_t traits = 0;
    double numberDefault = 0;      // a non-nullable number read from a missing value
    const char* textDefault = "";  // a non-nullable text read from a missing value
    WriteFn<E> write = nullptr;
    ReadFn<E> read = nullptr;
    bool (*equal)(const E&, const E&) = nullptr;
    void (*copy)(const E& from, E& to) = nullptr;
    store::Field<E> (*storeField)(const char*, std::uint32_t, std::uint64_t,
                                  std::uint32_t) = nullptr;

    Row store(std::uint32_t id, std::uint64_t propertyUid, std::uint32_t flags = 0) const {
        Row r = *this;
        r.storeId = id;
        r.uid = propertyUid;
        r.storeFlags = flags;
        return r;
    }
    Row with(std::uint32_t extraTraits) const {
        Row r = *this;
        r.traits |= extraTraits;
        return r;
    }
    Row orElse(double value) const {
        Row r = *this;
        r.numberDefault = value;
        return r;
    }
    Row orElseText(const char* value) const {
        Row r = *this;
        r.textDefault = value;
        return r;
    }
    Row sv(const char* serverKey) const {
        Row r = *this;
        r.svKey = serverKey;
        return r;
    }
};

[[noreturn]] void failMissing(const char* entityName, const char* key);

inline bool sameDouble(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}
inline Json finiteOrZero(double v) {
    return std::isfinite(v) ? Json(v) : Json(0.0);
}
inline Json textJson(const QString& text) {
    return Json(BoundedJson::toStd(text));
}

// How one member type is written, read, compared.
template <class T>
struct Kind;

template <>
struct Kind<QString> {
    static Json write(const QString& v) { return textJson(v); }
    template <class E>
    static void read(const Row<E>& row, const Json& j, QString& v, const char* entity) {
        std::optional<QString> text = ParseUtils::getString(j);
        if (!text && (row.traits & kRequired)) failMissing(entity, row.key);
        v = text ? std::move(*text) : QString::fromUtf8(row.textDefault);
    }
    static bool equal(const QString& a, const QString& b) { return a == b; }
    static bool empty(const QString& v) { return v.isEmpty(); }
};

template <>
struct Kind<std::optional<QString>> {
    static Json write(const std::optional<QString>& v) { return v ? textJson(*v) : Json(); }
    template <class E>
    static void read(const Row<E>& row, const Json& j, std::optional<QString>& v,
                     const char* entity) {
        v = ParseUtils::getString(j);
        if (!v && (row.traits & kRequired)) failMissing(entity, row.key);
        if (!v && (row.traits & kDefaultWhenMissing)) v = QString::fromUtf8(row.textDefault);
    }
    static bool equal(const std::optional<QString>& a, const std::optional<QString>& b) {
        return a == b;
    }
    static bool empty(const std::optional<QString>& v) { return !v || v->isEmpty(); }
};

template <>
struct Kind<std::int64_t> {
    static Json write(std::int64_t v) { return Json(v); }
    template <class E>
    static void read(const Row<E>& row, const Json& j, std::int64_t& v, const char* entity) {
        const std::optional<std::int64_t> n = ParseUtils::getInt(j);
        if (!n && (row.traits & kRequired)) failMissing(entity, row.key);
        v = n ? *n : std::int64_t(row.numberDefault);
    }
    static bool equal(std::int64_t a, std::int64_t b) { return a == b; }
    static bool empty(std::int64_t) { return false; }
};

template <>
struct Kind<std::optional<std::int64_t>> {
    static Json write(const std::optional<std::int64_t>& v) { return v ? Json(*v) : Json(); }
    template <class E>
    static void read(const Row<E>& row, const Json& j, std::optional<std::int64_t>& v,
                     const char* entity) {
        v = ParseUtils::getInt(j);
        if (!v && (row.traits & kRequired)) failMissing(entity, row.key);
        if (!v && (row.traits & kDefaultWhenMissing)) v = std::int64_t(row.numberDefault);
    }
    static bool equal(const std::optional<std::int64_t>& a, const std::optional<std::int64_t>& b) {
        return a == b;
    }
    static bool empty(const std::optional<std::int64_t>& v) { return !v; }
};

template <>
struct Kind<double> {
    static Json write(double v) { return finiteOrZero(v); }
    template <class E>
    static void read(const Row<E>& row, const Json& j, double& v, const char* entity) {
        const std::optional<double> n = ParseUtils::getDouble(j);
        if (!n && (row.traits & kRequired)) failMissing(entity, row.key);
        v = n ? *n : row.numberDefault;
    }
    static bool equal(double a, double b) { return sameDouble(a, b); }
    static bool empty(double) { return false; }
};

template <>
struct Kind<std::optional<double>> {
    static Json write(const std::optional<double>& v) { return v ? finiteOrZero(*v) : Json(); }
    template <class E>
    static void read(const Row<E>& row, const Json& j, std::optional<double>& v,
                     const char* entity) {
        v = ParseUtils::getDouble(j);
        if (!v && (row.traits & kRequired)) failMissing(entity, row.key);
        if (!v && (row.traits & kDefaultWhenMissing)) v = row.numberDefault;
    }
    static bool equal(const std::optional<double>& a, const std::optional<double>& b) {
        if (a.has_value() != b.has_value()) return false;
        return !a || sameDouble(*a, *b);
    }
    static bool empty(const std::optional<double>& v) { return !v; }
};

template <>
struct Kind<bool> {
    static Json write(bool v) { return Json(v); }
    template <class E>
    static void read(const Row<E>& row, const Json& j, bool& v, const char*) {
        v = ParseUtils::getBool(j).value_or(row.numberDefault != 0);
    }
    static bool equal(bool a, bool b) { return a == b; }
    static bool empty(bool) { return false; }
};

template <>
struct Kind<std::optional<bool>> {
    static Json write(const std::optional<bool>& v) { return v ? Json(*v) : Json(); }
    template <class E>
    static void read(const Row<E>& row, const Json& j, std::optional<bool>& v, const char* entity) {
        v = ParseUtils::getBool(j);
        if (!v && (row.traits & kRequired)) failMissing(entity, row.key);
    }
    static bool equal(const std::optional<bool>& a, const std::optional<bool>& b) { return a == b; }
    static bool empty(const std::optional<bool>& v) { return !v; }
};

// A JSON number kept as read (a whole number or a real); anything else reads as the default.
template <>
struct Kind<Json> {
    static Json write(const Json& v) {
        if (v.is_number_float()) return finiteOrZero(v.get<double>());
        return v;
    }
    template <class E>
    static void read(const Row<E>& row, const Json& j, Json& v, const char*) {
        if (j.is_number()) {
            v = j;
        } else if (const std::optional<double> n = ParseUtils::getDouble(j)) {
            v = *n;
        } else {
            v = std::int64_t(row.numberDefault);
        }
    }
    static bool equal(const Json& a, const Json& b) { return a == b; }
    static bool empty(const Json& v) { return v.is_null(); }
};

// Store-only list members (tags) take custom JSON rows; the generic part covers copy and equality.
template <>
struct Kind<QStringList> {
    static Json write(const QStringList& v) {
        Json out = Json::array();
        for (const QString& s : v) out.push_back(textJson(s));
        return out;
    }
    template <class E>
    static void read(const Row<E>&, const Json& j, QStringList& v, const char*) {
        v = ParseUtils::getPrimitiveList<QString>(j).value_or(QList<QString>{});
    }
    static bool equal(const QStringList& a, const QStringList& b) { return a == b; }
    static bool empty(const QStringList& v) { return v.isEmpty(); }
};

// In-memory lists of JSON objects (the prepaid cards of an order).
template <>
struct Kind<QList<Json>> {
    static Json write(const QList<Json>& v) {
        Json out = Json::array();
        for (const Json& item : v) out.push_back(item);
        return out;
    }
    template <class E>
    static void read(const Row<E>&, const Json& j, QList<Json>& v, const char*) {
        v = ParseUtils::getListMap(j).value_or(QList<Json>{});
    }
    static bool equal(const QList<Json>& a, const QList<Json>& b) { return a == b; }
    static bool empty(const QList<Json>& v) { return v.isEmpty(); }
};

template <class T>
concept StorableMember = requires {
    store::detail::Codec<T>::type;
};

// A row for the member M. The member's name becomes the store property name.
template <auto M>
Row<store::detail::MemberClass<M>> member(const char* name, const char* key) {
    using E = store::detail::MemberClass<M>;
    using T = store::detail::MemberType<M>;
    Row<E> r;
    r.name = name;
    r.key = key;
    r.write = [](const Row<E>& row, const E& e, Json& out, const char* k, bool) {
        const T& v = e.*M;
        if ((row.traits & kOmitWhenEmpty) && Kind<T>::empty(v)) return;
        if constexpr (!std::is_same_v<T, bool> && !std::is_same_v<T, std::int64_t> &&
                      !std::is_same_v<T, double>) {
            if ((row.traits & kOmitWhenNull) && Kind<T>::empty(v)) return;
        }
        BoundedJson::putNew(out, k, Kind<T>::write(v));
    };
    r.read = [](const Row<E>& row, const Json& j, E& e, const char* entity) {
        Kind<T>::read(row, j, e.*M, entity);
    };
    r.equal = [](const E& a, const E& b) { return Kind<T>::equal(a.*M, b.*M); };
    r.copy = [](const E& from, E& to) { to.*M = from.*M; };
    if constexpr (StorableMember<T>) r.storeField = &store::field<M>;
    return r;
}

// A row with hand-written JSON behaviour (a list, a key that holds no member); `copyFn` and
// `equalFn` may be null when the row carries no member of its own.
template <class E>
Row<E> custom(const char* key, WriteFn<E> writeFn, ReadFn<E> readFn, std::uint32_t traits = 0) {
    Row<E> r;
    r.key = key;
    r.write = writeFn;
    r.read = readFn;
    r.traits = traits | (readFn ? 0u : std::uint32_t(kWriteOnly)) |
               (writeFn ? 0u : std::uint32_t(kReadOnly));
    return r;
}

// A member whose JSON is hand-written while copying, equality and the store binding stay generic.
template <auto M>
Row<store::detail::MemberClass<M>> memberCustom(const char* name, const char* key,
                                                WriteFn<store::detail::MemberClass<M>> writeFn,
                                                ReadFn<store::detail::MemberClass<M>> readFn) {
    using E = store::detail::MemberClass<M>;
    using T = store::detail::MemberType<M>;
    Row<E> r;
    r.name = name;
    r.key = key;
    r.write = writeFn;
    r.read = readFn;
    if (!writeFn) r.traits |= kReadOnly;
    if (!readFn) r.traits |= kWriteOnly;
    r.equal = [](const E& a, const E& b) { return a.*M == b.*M; };
    r.copy = [](const E& from, E& to) { to.*M = from.*M; };
    if constexpr (StorableMember<T>) r.storeField = &store::field<M>;
    return r;
}

template <class E>
class Table {
public:
    Table(const char* entityName, std::vector<Row<E>> rows)
        : entityName_(entityName), rows_(std::move(rows)) {
        for (int i = 0; i < int(rows_.size()); ++i) {
            const Row<E>& r = rows_[i];
            if (r.key && r.read && !(r.traits & (kNoJson | kWriteOnly))) {
                readIndex_.emplace(std::string_view(r.key), i);
            }
        }
    }

    const char* entityName() const { return entityName_; }
    const std::vector<Row<E>>& rows() const { return rows_; }

    const Row<E>* row(std::string_view key) const {
        for (const Row<E>& r : rows_) {
            if (r.key && key == r.key) return &r;
        }
        return nullptr;
    }

    void write(const E& entity, Json& out, bool serverMode) const {
        if (!out.is_object()) out = Json::object();
        out.get_ref<Json::object_t&>().reserve(rows_.size());
        for (const Row<E>& r : rows_) {
            if (!r.key || !r.write || (r.traits & (kNoJson | kReadOnly))) continue;
            if ((r.traits & kServerOnly) && !serverMode) continue;
            if ((r.traits & kNormalOnly) && serverMode) continue;
            r.write(r, entity, out, serverMode && r.svKey ? r.svKey : r.key, serverMode);
        }
    }

    // Reads every row from the object (missing keys read as null, then as the row's default).
    void read(const Json& object, E& entity) const {
        static const Json kNull;
        std::vector<const Json*> fieldValues(rows_.size(), &kNull);
        if (object.is_object()) {
            for (auto it = object.begin(); it != object.end(); ++it) {
                const auto found = readIndex_.find(std::string_view(it.key()));
                if (found != readIndex_.end())
                    fieldValues[std::size_t(found->second)] = &it.value();
            }
        }
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const Row<E>& r = rows_[i];
            if (!r.read || (r.traits & (kNoJson | kWriteOnly))) continue;
            r.read(r, *fieldValues[i], entity, entityName_);
        }
    }

    // Reads only the rows whose keys the object holds (with a null value too), leaving the other
    // fields as they are.
    void readPresent(const Json& object, E& entity) const {
        if (!object.is_object()) return;
        for (auto it = object.begin(); it != object.end(); ++it) {
            const auto found = readIndex_.find(std::string_view(it.key()));
            if (found == readIndex_.end()) continue;
            const Row<E>& r = rows_[std::size_t(found->second)];
            r.read(r, it.value(), entity, entityName_);
        }
    }

    bool equal(const E& a, const E& b) const {
        for (const Row<E>& r : rows_) {
            if (r.equal && !r.equal(a, b)) return false;
        }
        return true;
    }

    bool equalStored(const E& a, const E& b) const {
        for (const Row<E>& r : rows_) {
            if (r.storeId > 1 && r.equal && !r.equal(a, b)) return false;
        }
        return true;
    }

    void copy(const E& from, E& to) const {
        for (const Row<E>& r : rows_) {
            if (r.copy && !(r.traits & kNoCopy)) r.copy(from, to);
        }
    }

    // The store's field table, in property-id order.
    std::vector<store::Field<E>> storeFields() const {
        std::vector<const Row<E>*> stored;
        for (const Row<E>& r : rows_) {
            if (r.storeId != 0 && r.storeField) stored.push_back(&r);
        }
        std::sort(stored.begin(), stored.end(),
                  [](const Row<E>* a, const Row<E>* b) { return a->storeId < b->storeId; });
        std::vector<store::Field<E>> fields;
        fields.reserve(stored.size());
        for (const Row<E>* r : stored) {
            fields.push_back(r->storeField(r->name, r->storeId, r->uid, r->storeFlags));
        }
        return fields;
    }

private:
    const char* entityName_;
    std::vector<Row<E>> rows_;
    std::unordered_map<std::string_view, int> readIndex_;
};

}  // namespace entity_table

// One row of a table: TABLE_FIELD(Order, note, "note")
#define TABLE_FIELD(Class, m, key) ::entity_table::member<&Class::m>(#m, key)
