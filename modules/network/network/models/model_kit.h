#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/json.h"
#include "common/utils/parse_utils.h"
#include "network/models/model_box.h"
#include "network/models/model_parse_error.h"

// The declarative kit behind the answer models. Each model is a plain struct; its source file
// lists its fields once in a ModelTable (key, kind, member, default or required), and the table
// reads the model from an answer object and, for the models that write themselves back, writes
// it in the table's key order. A member declared std::optional<V> (or Box<V>) stays empty when
// its key reads as absent; a member declared V takes the table's default, or makes reading fail
// with ModelParseError when the field is required.
//
//   const auto& table() {
//       static const auto t = model_kit::ModelTable<Shift>("Shift")
//           .integer("id", &Shift::id)                          // std::optional<std::int64_t>
//           .text("name", &Shift::name, QString())              // QString, "" when absent
//           .real(model_kit::path({"transactions", "total_income"}), &Shift::totalIncome)
//           .list<AssetInfo>("assets", &Shift::assets, QList<AssetInfo>())
//           .object<Section>("paid", &Shift::paid).required();
//       return t;
//   }
namespace model_kit {

// Where a field's value comes from in the answer object: one key, a path of up to three keys,
// or up to three alternative keys.
class KeySpec {
public:
    enum class Mode { single, path, firstPresent, firstRead, wholeObject };

    KeySpec(const char* key) : mode_(Mode::single), count_(1), keys_{key, nullptr, nullptr} {}
    KeySpec(Mode mode, std::initializer_list<const char*> keys);

    Mode mode() const { return mode_; }
    int count() const { return count_; }
    const char* key(int index) const { return keys_[std::size_t(index)]; }
    const char* first() const { return keys_[0]; }
    const char* last() const { return keys_[std::size_t(count_ - 1)]; }
    // For messages: "a", "a/b", "a|b", "(object)".
    QString describe() const;

private:
    Mode mode_;
    int count_;
    std::array<const char*, 3> keys_;
};

// A key inside nested objects: every outer value is read as an object (a JSON text of one is
// decoded first); an outer value that is missing or no object counts as an empty object.
inline KeySpec path(std::initializer_list<const char*> keys) {
    return {KeySpec::Mode::path, keys};
}
// The first key whose value is present and not JSON null is read; the later keys stand in for
// a missing or null value only, not for an unreadable one.
inline KeySpec firstPresent(std::initializer_list<const char*> keys) {
    return {KeySpec::Mode::firstPresent, keys};
}
// The first key whose value reads is taken; the later keys also stand in for an unreadable one.
inline KeySpec firstRead(std::initializer_list<const char*> keys) {
    return {KeySpec::Mode::firstRead, keys};
}

// ---- value readers that ParseUtils does not have

// Any value as compact JSON text; JSON null reads as absent. A text that already holds a JSON
// object or array is kept as it is: encoding it again would hide the structure behind quotes,
// and the readers that later decode the field would find a plain text instead of the data.
std::optional<QString> readJsonText(const Json& value);
// Like readJsonText, but a missing or null value gives the four-letter text "null".
QString readRawJsonText(const Json& value);
// An object (or a JSON text of one) as its compact JSON text; anything else reads as absent.
std::optional<QString> readJsonTextOfMap(const Json& value);
// A list of values kept as they are: an array, a JSON text of one, or a comma-separated text
// (parts kept as texts); any other value that is not null becomes a one-element list.
std::optional<QList<Json>> readValueList(const Json& value);
// A JSON number as a double, null as absent; any other value fails the model.
std::optional<double> readStrictReal(const Json& value);
// An ISO 8601 date-time from the value's text form ("2024-05-01 10:00:00" or with a "T"; local
// time unless the text names a zone; a date alone is midnight); absent when it does not parse.
std::optional<QDateTime> readIsoDateTime(const Json& value);

// An object whose entries are models: each entry's value read as a non-empty object by fromJson
// (entries that do not read are skipped), keys kept as text in the answer's order. Absent when
// the value is no object (or JSON text of one) or when the object has no entries at all.
template <class F>
auto readOrderedMap(const Json& value, F&& fromJson) -> std::optional<
    QList<std::pair<QString, std::decay_t<std::invoke_result_t<F, const Json&>>>>> {
    using T = std::decay_t<std::invoke_result_t<F, const Json&>>;
    const std::optional<Json> map = ParseUtils::getMap(value);
    if (!map || map->empty()) return std::nullopt;
    QList<std::pair<QString, T>> out;
    for (auto it = map->begin(); it != map->end(); ++it) {
        std::optional<T> item = ParseUtils::fromJsonNullable(it.value(), fromJson);
        if (item) out.push_back({QString::fromStdString(it.key()), std::move(*item)});
    }
    return out;
}

inline Json jsonText(const QString& text) {
    return text.toStdString();
}
inline Json jsonArray(const QList<Json>& list) {
    Json out = Json::array();
    for (const Json& e : list) out.push_back(e);
    return out;
}
inline QString qText(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

template <class T>
concept WritesJson = requires(const T& model) {
    { model.toJson() } -> std::convertible_to<Json>;
};

// ---- field kinds: how one value is read and, where the model writes itself, written

namespace kind {

struct Int {
    using Value = std::int64_t;
    static std::optional<Value> read(const Json& v) { return ParseUtils::getInt(v); }
    static Json write(Value v) { return v; }
};
// Amounts and quantities: a value that reads as NaN or an infinity ("NaN", "Infinity", "1e400")
// is no amount and reads as absent, so it never reaches a sum or a payment.
std::optional<double> readFiniteReal(const Json& value);
struct Real {
    using Value = double;
    static std::optional<Value> read(const Json& v) { return readFiniteReal(v); }
    static Json write(Value v) { return v; }
};
struct Text {
    using Value = QString;
    static std::optional<Value> read(const Json& v) { return ParseUtils::getString(v); }
    static Json write(const Value& v) { return jsonText(v); }
};
struct Flag {
    using Value = bool;
    static std::optional<Value> read(const Json& v) { return ParseUtils::getBool(v); }
    static Json write(Value v) { return v; }
};
struct Map {
    using Value = Json;
    static std::optional<Value> read(const Json& v) { return ParseUtils::getMap(v); }
    static Json write(const Value& v) { return v; }
};
struct JsonText {
    using Value = QString;
    static std::optional<Value> read(const Json& v) { return readJsonText(v); }
    static Json write(const Value& v) { return jsonText(v); }
};
struct RawJsonText {
    using Value = QString;
    static std::optional<Value> read(const Json& v) { return readRawJsonText(v); }
    static Json write(const Value& v) { return jsonText(v); }
};
struct JsonTextOfMap {
    using Value = QString;
    static std::optional<Value> read(const Json& v) { return readJsonTextOfMap(v); }
    static Json write(const Value& v) { return jsonText(v); }
};
template <class E>
struct PrimitiveList {
    using Value = QList<E>;
    static std::optional<Value> read(const Json& v) {
        std::optional<Value> list = ParseUtils::getPrimitiveList<E>(v);
        if constexpr (std::is_same_v<E, double>) {
            // A list with a non-finite element is refused whole, like one of the wrong kind.
            if (list && std::any_of(list->begin(), list->end(),
                                    [](double d) { return !std::isfinite(d); })) {
                return std::nullopt;
            }
        }
        return list;
    }
    static Json write(const Value& list) {
        Json out = Json::array();
        for (const E& e : list) {
            if constexpr (std::is_same_v<E, QString>) {
                out.push_back(jsonText(e));
            } else {
                out.push_back(e);
            }
        }
        return out;
    }
};
using TextList = PrimitiveList<QString>;
using IntList = PrimitiveList<std::int64_t>;
using RealList = PrimitiveList<double>;
struct ValueList {
    using Value = QList<Json>;
    static std::optional<Value> read(const Json& v) { return readValueList(v); }
    static Json write(const Value& list) { return jsonArray(list); }
};
struct MapList {
    using Value = QList<Json>;
    static std::optional<Value> read(const Json& v) { return ParseUtils::getListMap(v); }
    static Json write(const Value& list) { return jsonArray(list); }
};
template <class Sub>
struct ListOf {
    using Value = QList<Sub>;
    static std::optional<Value> read(const Json& v) {
        return ParseUtils::getList(v, &Sub::fromJson);
    }
    static Json write(const Value& list) requires WritesJson<Sub> {
        Json out = Json::array();
        for (const Sub& e : list) out.push_back(e.toJson());
        return out;
    }
};
template <class Sub>
struct ObjectOf {
    using Value = Sub;
    static std::optional<Value> read(const Json& v) {
        return ParseUtils::fromJsonNullable(v, &Sub::fromJson);
    }
    static Json write(const Value& v) requires WritesJson<Sub> { return v.toJson(); }
};
// An object read even when it is empty (a JSON text of one is decoded first).
template <class Sub>
struct MapObjectOf {
    using Value = Sub;
    static std::optional<Value> read(const Json& v) {
        const std::optional<Json> map = ParseUtils::getMap(v);
        if (!map) return std::nullopt;
        return Sub::fromJson(*map);
    }
};
template <class Sub>
struct OrderedMapOf {
    using Value = QList<std::pair<QString, Sub>>;
    static std::optional<Value> read(const Json& v) { return readOrderedMap(v, &Sub::fromJson); }
};
// Objects of a model that another part of the system reads: kept as the decoded objects, with
// the element rules of ParseUtils::getList.
struct RawObjectList {
    using Value = QList<Json>;
    static std::optional<Value> read(const Json& v) {
        return ParseUtils::getList(v, [](const Json& e) { return e; });
    }
    static Json write(const Value& list) { return jsonArray(list); }
};
struct RawObject {
    using Value = Json;
    static std::optional<Value> read(const Json& v) {
        return ParseUtils::fromJsonNullable(v, [](const Json& e) { return e; });
    }
    static Json write(const Value& v) { return v; }
};
struct StrictReal {
    using Value = double;
    static std::optional<Value> read(const Json& v) { return readStrictReal(v); }
    static Json write(Value v) { return v; }
};
struct IsoDateTime {
    using Value = QDateTime;
    static std::optional<Value> read(const Json& v) { return readIsoDateTime(v); }
};

}  // namespace kind

template <class K>
concept WritableKind = requires(const typename K::Value& v) {
    { K::write(v) } -> std::convertible_to<Json>;
};

namespace detail {

template <class T>
struct Nullable : std::false_type {};
template <class V>
struct Nullable<std::optional<V>> : std::true_type {};
template <class V>
struct Nullable<Box<V>> : std::true_type {};

template <class V, class T>
constexpr bool holds =
    std::is_same_v<T, V> || std::is_same_v<T, std::optional<V>> || std::is_same_v<T, Box<V>>;

// How one field is read and written, by its kind and its C++ type; one instance is shared by
// every model that has a field of that kind and type, which keeps the code per model small.
struct FieldOps {
    bool (*read)(void* field, const Json& value);
    Json (*write)(const void* field);  // null for a kind that does not write
};

template <class Kind, class T>
bool readField(void* field, const Json& value) {
    std::optional<typename Kind::Value> v = Kind::read(value);
    if (!v) return false;
    *static_cast<T*>(field) = std::move(*v);
    return true;
}

template <class Kind, class T>
Json writeField(const void* field) {
    const T& f = *static_cast<const T*>(field);
    if constexpr (Nullable<T>::value) {
        if (!f.has_value()) return nullptr;
        return Json(Kind::write(*f));
    } else {
        return Json(Kind::write(f));
    }
}

template <class Kind, class T>
const FieldOps* fieldOps() {
    if constexpr (WritableKind<Kind>) {
        static constexpr FieldOps ops{&readField<Kind, T>, &writeField<Kind, T>};
        return &ops;
    } else {
        static constexpr FieldOps ops{&readField<Kind, T>, nullptr};
        return &ops;
    }
}

// A data member pointer kept as bytes, and the one function per model and member type that
// turns it back into the member of a model.
using MemberBytes = std::array<unsigned char, 2 * sizeof(void*)>;

template <class M, class T>
void* accessMember(void* model, const MemberBytes& bytes) {
    T M::*member;
    std::memcpy(&member, bytes.data(), sizeof member);
    return &(static_cast<M*>(model)->*member);
}

template <class T, class V, class D>
std::function<void(void*)> makeFallback(D&& fallback) {
    if constexpr (std::is_invocable_v<std::decay_t<D>>) {
        return [make = std::decay_t<D>(std::forward<D>(fallback))](void* field) {
            *static_cast<T*>(field) = V(make());
        };
    } else {
        return [value = V(std::forward<D>(fallback))](void* field) {
            *static_cast<T*>(field) = value;
        };
    }
}

// The model-independent part of a table: its fields in order, reading and writing.
class TableCore {
public:
    struct Entry {
        explicit Entry(KeySpec desc) : key(desc) {}
        KeySpec key;
        void* (*access)(void* model, const MemberBytes& member) = nullptr;
        MemberBytes member{};
        const FieldOps* ops = nullptr;
        std::function<bool(void* field, const Json& value)> customRead;  // instead of ops
        std::function<void(void* field)> fallback;
        bool required = false;
        bool written = true;
    };

    explicit TableCore(const char* modelName) : name_(modelName) {}

    void add(Entry entry) { entries_.push_back(std::move(entry)); }
    Entry& last() { return entries_.back(); }
    const char* name() const { return name_; }

    void readInto(void* model, const Json& object) const;
    Json write(const void* model) const;

private:
    class KeyIndex;
    bool readEntry(const Entry& e, void* field, const Json& object, const KeyIndex& index) const;

    const char* name_;
    std::vector<Entry> entries_;
};

}  // namespace detail

template <class M>
class ModelTable {
public:
    explicit ModelTable(const char* modelName) : core_(modelName) {}

    // A field read with Kind. With a default (a value, or a callable giving one) the field takes
    // it when the key reads as absent.
    template <class Kind, class T, class... D>
    ModelTable& add(KeySpec key, T M::*member, D&&... fallback) {
        using V = typename Kind::Value;
        static_assert(detail::holds<V, T>, "member type does not match the field kind");
        static_assert(sizeof...(D) <= 1, "one default at most");
        detail::TableCore::Entry e = entryFor(key, member);
        e.ops = detail::fieldOps<Kind, T>();
        if constexpr (sizeof...(D) == 1) {
            e.fallback = detail::makeFallback<T, V>(std::forward<D>(fallback)...);
        }
        core_.add(std::move(e));
        return *this;
    }

    // A field read by a reader of its own (std::optional<V>(const Json& value)); not written.
    template <class V, class T, class R, class... D>
    ModelTable& withReader(KeySpec key, T M::*member, R reader, D&&... fallback) {
        static_assert(detail::holds<V, T>, "member type does not match the reader");
        static_assert(sizeof...(D) <= 1, "one default at most");
        detail::TableCore::Entry e = entryFor(key, member);
        e.customRead = [reader](void* field, const Json& value) {
            std::optional<V> v = reader(value);
            if (!v) return false;
            *static_cast<T*>(field) = std::move(*v);
            return true;
        };
        if constexpr (sizeof...(D) == 1) {
            e.fallback = detail::makeFallback<T, V>(std::forward<D>(fallback)...);
        }
        core_.add(std::move(e));
        return *this;
    }

    // A field made from the whole answer object (std::optional<V>(const Json& object)).
    template <class V, class T, class R, class... D>
    ModelTable& fromObject(T M::*member, R reader, D&&... fallback) {
        return withReader<V>(KeySpec(KeySpec::Mode::wholeObject, {"(object)"}), member,
                             std::move(reader), std::forward<D>(fallback)...);
    }

    // The last field added: reading fails with ModelParseError when it reads as absent.
    ModelTable& required() {
        core_.last().required = true;
        return *this;
    }
    // The last field added: write() leaves it out.
    ModelTable& notWritten() {
        core_.last().written = false;
        return *this;
    }

    // Shorthands, one per kind.
    template <class T, class... D>
    ModelTable& integer(KeySpec k, T M::*m, D&&... d) {
        return add<kind::Int>(k, m, std::forward<D>(d)...);
    }
    template <class T, class... D>
    ModelTable& real(KeySpec k, T M::*m, D&&... d) {
        return add<kind::Real>(k, m, std::forward<D>(d)...);
    }
    template <class T, class... D>
    ModelTable& text(KeySpec k, T M::*m, D&&... d) {
        return add<kind::Text>(k, m, std::forward<D>(d)...);
    }
    template <class T, class... D>
    ModelTable& flag(KeySpec k, T M::*m, D&&... d) {
        return add<kind::Flag>(k, m, std::forward<D>(d)...);
    }
    template <class T, class... D>
    ModelTable& map(KeySpec k, T M::*m, D&&... d) {
        return add<kind::Map>(k, m, std::forward<D>(d)...);
    }
    template <class T, class... D>
    ModelTable& jsonText(KeySpec k, T M::*m, D&&... d) {
        return add<kind::JsonText>(k, m, std::forward<D>(d)...);
    }
    template <class T>
    ModelTable& rawJsonText(KeySpec k, T M::*m) {
        return add<kind::RawJsonText>(k, m);
    }
    template <class T, class... D>
    ModelTable& jsonTextOfMap(KeySpec k, T M::*m, D&&... d) {
        return add<kind::JsonTextOfMap>(k, m, std::forward<D>(d)...);
    }
    template <class T, class... D>
    ModelTable& texts(KeySpec k, T M::*m, D&&... d) {
        return add<kind::TextList>(k, m, std::forward<D>(d)...);
    }
    template <class T, class... D>
    ModelTable& integers(KeySpec k, T M::*m, D&&... d) {
        return add<kind::IntList>(k, m, std::forward<D>(d)...);
    }
    template <class T, class... D>
    ModelTable& reals(KeySpec k, T M::*m, D&&... d) {
        return add<kind::RealList>(k, m, std::forward<D>(d)...);
    }
    template <class T, class... D>
    ModelTable& values(KeySpec k, T M::*m, D&&... d) {
        return add<kind::ValueList>(k, m, std::forward<D>(d)...);
    }
    template <class T, class... D>
    ModelTable& maps(KeySpec k, T M::*m, D&&... d) {
        return add<kind::MapList>(k, m, std::forward<D>(d)...);
    }
    template <class Sub, class T, class... D>
    ModelTable& list(KeySpec k, T M::*m, D&&... d) {
        return add<kind::ListOf<Sub>>(k, m, std::forward<D>(d)...);
    }
    template <class Sub, class T, class... D>
    ModelTable& object(KeySpec k, T M::*m, D&&... d) {
        return add<kind::ObjectOf<Sub>>(k, m, std::forward<D>(d)...);
    }
    template <class Sub, class T, class... D>
    ModelTable& mapObject(KeySpec k, T M::*m, D&&... d) {
        return add<kind::MapObjectOf<Sub>>(k, m, std::forward<D>(d)...);
    }
    template <class Sub, class T, class... D>
    ModelTable& orderedMap(KeySpec k, T M::*m, D&&... d) {
        return add<kind::OrderedMapOf<Sub>>(k, m, std::forward<D>(d)...);
    }
    template <class T, class... D>
    ModelTable& rawObjects(KeySpec k, T M::*m, D&&... d) {
        return add<kind::RawObjectList>(k, m, std::forward<D>(d)...);
    }
    template <class T, class... D>
    ModelTable& rawObject(KeySpec k, T M::*m, D&&... d) {
        return add<kind::RawObject>(k, m, std::forward<D>(d)...);
    }
    template <class T, class... D>
    ModelTable& strictReal(KeySpec k, T M::*m, D&&... d) {
        return add<kind::StrictReal>(k, m, std::forward<D>(d)...);
    }
    template <class T, class... D>
    ModelTable& dateTime(KeySpec k, T M::*m, D&&... d) {
        return add<kind::IsoDateTime>(k, m, std::forward<D>(d)...);
    }

    const char* name() const { return core_.name(); }

    // A new model from one answer object. A value that is no object reads as an empty object.
    M read(const Json& object) const {
        M model{};
        core_.readInto(&model, object);
        return model;
    }
    void readInto(M& model, const Json& object) const { core_.readInto(&model, object); }

    // The written fields, in table order, each under its (first) key; an empty field is null.
    Json write(const M& model) const { return core_.write(&model); }

private:
    template <class T>
    static detail::TableCore::Entry entryFor(KeySpec key, T M::*member) {
        static_assert(sizeof member <= sizeof(detail::MemberBytes));
        detail::TableCore::Entry e(key);
        e.access = &detail::accessMember<M, T>;
        std::memcpy(e.member.data(), &member, sizeof member);
        return e;
    }

    detail::TableCore core_;
};

}  // namespace model_kit
