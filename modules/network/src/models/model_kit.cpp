#include "network/models/model_kit.h"

#include <QStringList>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace model_kit {

namespace {

const Json& modelKitNull() {
    static const Json null;
    return null;
}

std::string modelKitDump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

KeySpec::KeySpec(Mode mode, std::initializer_list<const char*> keys)
    : mode_(mode), count_(0), keys_{nullptr, nullptr, nullptr} {
    Q_ASSERT(keys.size() >= 1 && keys.size() <= keys_.size());
    for (const char* key : keys) {
        if (std::size_t(count_) == keys_.size()) break;
        keys_[std::size_t(count_++)] = key;
    }
}

QString KeySpec::describe() const {
    QStringList parts;
    for (int i = 0; i < count_; ++i) parts << QString::fromUtf8(keys_[std::size_t(i)]);
    switch (mode_) {
        case Mode::path:
            return parts.join(QLatin1Char('/'));
        case Mode::firstPresent:
        case Mode::firstRead:
            return parts.join(QLatin1Char('|'));
        default:
            return parts.value(0);
    }
}

namespace {

const Json& modelKitValueAt(const Json& object, const char* key) {
    if (!object.is_object()) return modelKitNull();
    const auto it = object.find(key);
    return it == object.end() ? modelKitNull() : *it;
}

// Objects with more keys than this are indexed before a table reads them.
constexpr std::size_t kModelKitIndexedKeys = 12;

}  // namespace

// The keys of the object a table reads, sorted once. The JSON object keeps its keys in arrival
// order and finds one by walking them, so a table of a hundred fields reading an answer of a
// hundred keys did ten thousand string compares per record; a download of 20,000 products spent
// seconds there.
class detail::TableCore::KeyIndex {
public:
    explicit KeyIndex(const Json& object) : object_(&object) {
        if (!object.is_object() || object.size() <= kModelKitIndexedKeys) return;
        keys_.reserve(object.size());
        for (auto it = object.begin(); it != object.end(); ++it) {
            keys_.emplace_back(std::string_view(it.key()), &it.value());
        }
        // Stable, so that of two equal keys the first stays first, as a walk would find it.
        std::stable_sort(keys_.begin(), keys_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    const Json& at(const Json& object, const char* key) const {
        if (&object != object_ || keys_.empty()) return modelKitValueAt(object, key);
        const std::string_view wanted(key);
        const auto it = std::lower_bound(
            keys_.begin(), keys_.end(), wanted,
            [](const std::pair<std::string_view, const Json*>& entry, std::string_view k) {
                return entry.first < k;
            });
        return it != keys_.end() && it->first == wanted ? *it->second : modelKitNull();
    }

private:
    const Json* object_;
    std::vector<std::pair<std::string_view, const Json*>> keys_;
};

bool detail::TableCore::readEntry(const Entry& e, void* field, const Json& object,
                                  const KeyIndex& index) const {
    const auto read = [&e, field](const Json& value) {
        return e.ops ? e.ops->read(field, value) : e.customRead(field, value);
    };
    const KeySpec& key = e.key;
    switch (key.mode()) {
        case KeySpec::Mode::single:
            return read(index.at(object, key.first()));
        case KeySpec::Mode::path: {
            std::optional<Json> outer;
            const Json* current = &object;
            for (int i = 0; i + 1 < key.count(); ++i) {
                outer = ParseUtils::getMap(index.at(*current, key.key(i)))
                            .value_or(Json::object());
                current = &*outer;
            }
            return read(index.at(*current, key.last()));
        }
        case KeySpec::Mode::firstPresent:
            for (int i = 0; i < key.count(); ++i) {
                const Json& value = index.at(object, key.key(i));
                if (!value.is_null()) return read(value);
            }
            return read(modelKitNull());
        case KeySpec::Mode::firstRead:
            for (int i = 0; i < key.count(); ++i) {
                if (read(index.at(object, key.key(i)))) return true;
            }
            return false;
        case KeySpec::Mode::wholeObject:
            return read(object);
    }
    return false;
}

void detail::TableCore::readInto(void* model, const Json& object) const {
    const KeyIndex index(object);
    for (const Entry& e : entries_) {
        void* field = e.access(model, e.member);
        bool got = false;
        try {
            got = readEntry(e, field, object, index);
        } catch (const ModelParseError& error) {
            if (!error.model().isEmpty()) throw;
            // A value reader refused the value: name the model and the key.
            throw ModelParseError(QString::fromLatin1(name_), e.key.describe(), error.reason());
        }
        if (got) continue;
        if (e.fallback) {
            e.fallback(field);
        } else if (e.required) {
            throw ModelParseError(QString::fromLatin1(name_), e.key.describe(),
                                  QStringLiteral("is missing or unreadable"));
        }
    }
}

Json detail::TableCore::write(const void* model) const {
    Json out = Json::object();
    for (const Entry& e : entries_) {
        if (!e.written || !e.ops || !e.ops->write) continue;
        const void* field = e.access(const_cast<void*>(model), e.member);
        out[e.key.first()] = e.ops->write(field);
    }
    return out;
}

std::optional<QString> readJsonText(const Json& value) {
    if (value.is_null()) return std::nullopt;
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        const Json decoded = Json::parse(text, nullptr, false);
        if (!decoded.is_discarded() && (decoded.is_object() || decoded.is_array())) {
            return qText(text);
        }
    }
    return qText(modelKitDump(value));
}

QString readRawJsonText(const Json& value) {
    return readJsonText(value).value_or(QStringLiteral("null"));
}

std::optional<QString> readJsonTextOfMap(const Json& value) {
    const std::optional<Json> map = ParseUtils::getMap(value);
    if (!map) return std::nullopt;
    return qText(modelKitDump(*map));
}

std::optional<QList<Json>> readValueList(const Json& value) {
    if (value.is_null()) return std::nullopt;
    Json source = value;
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        source = Json::parse(text, nullptr, false);
        if (source.is_discarded()) {
            QList<Json> parts;
            for (const QString& part : qText(text).split(QLatin1Char(','))) {
                parts.push_back(jsonText(part));
            }
            return parts;
        }
    }
    if (source.is_array()) return QList<Json>(source.begin(), source.end());
    if (source.is_null()) return std::nullopt;
    return QList<Json>{source};
}

std::optional<double> readStrictReal(const Json& value) {
    if (value.is_null()) return std::nullopt;
    if (value.is_number() && std::isfinite(value.get<double>())) return value.get<double>();
    throw ModelParseError(QString(), QString(), QStringLiteral("is not a finite JSON number"));
}

std::optional<QDateTime> readIsoDateTime(const Json& value) {
    const std::optional<QString> text = ParseUtils::getString(value);
    if (!text) return std::nullopt;
    QString iso = text->trimmed();
    if (iso.size() > 10 && iso.at(10) == QLatin1Char(' ')) iso[10] = QLatin1Char('T');
    const QDateTime parsed = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!parsed.isValid()) return std::nullopt;
    return parsed;
}

}  // namespace model_kit

namespace model_kit::kind {

std::optional<double> readFiniteReal(const Json& value) {
    const std::optional<double> read = ParseUtils::getDouble(value);
    if (read && !std::isfinite(*read)) return std::nullopt;
    return read;
}

}  // namespace model_kit::kind
