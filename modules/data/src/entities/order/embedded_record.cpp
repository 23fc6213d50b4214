#include "embedded_record.h"

#include "bounded_json.h"
#include "data/entities/order/entity_format_error.h"

namespace {

EmbeddedRecord::Parsed embeddedParse(const std::optional<QString>& text, bool wantObject) {
    using EmbeddedRecord::State;
    if (!text || text->trimmed().isEmpty()) return {State::Empty, {}};
    std::optional<Json> decoded = BoundedJson::parse(*text);
    if (!decoded) return {State::Unreadable, {}};
    if (decoded->is_null()) return {State::Empty, {}};
    if (wantObject ? decoded->is_object() : decoded->is_array()) {
        return {State::Readable, std::move(*decoded)};
    }
    if (decoded->is_structured() && decoded->empty()) return {State::Empty, {}};
    return {State::Unreadable, {}};
}

Json embeddedForWrite(const std::optional<QString>& text, const char* what, bool wantObject) {
    EmbeddedRecord::Parsed parsed = embeddedParse(text, wantObject);
    switch (parsed.state) {
        case EmbeddedRecord::State::Readable:
            return std::move(parsed.value);
        case EmbeddedRecord::State::Empty:
            return wantObject ? Json::object() : Json::array();
        case EmbeddedRecord::State::Unreadable:
            break;
    }
    throw EmbeddedRecordError(
        QStringLiteral("The %1 of the order cannot be read; it is left as it is")
            .arg(QString::fromUtf8(what)));
}

}  // namespace

namespace EmbeddedRecord {

Parsed parseObject(const std::optional<QString>& text) {
    return embeddedParse(text, true);
}
Parsed parseArray(const std::optional<QString>& text) {
    return embeddedParse(text, false);
}

Json objectForWrite(const std::optional<QString>& text, const char* what) {
    return embeddedForWrite(text, what, true);
}

Json arrayForWrite(const std::optional<QString>& text, const char* what) {
    return embeddedForWrite(text, what, false);
}

std::vector<Json> objectElements(const Json& list) {
    std::vector<Json> out;
    if (!list.is_array()) return out;
    for (const Json& element : list) {
        if (element.is_object()) {
            out.push_back(element);
        } else if (element.is_string()) {
            std::optional<Json> decoded = BoundedJson::decodeIfText(element);
            if (decoded && decoded->is_object()) out.push_back(std::move(*decoded));
        }
    }
    return out;
}

const Json& safeValue(const Json& value) {
    static const Json kNull;
    if (value.is_string() && BoundedJson::textTooLargeOrDeep(value.get_ref<const std::string&>())) {
        return kNull;
    }
    return value;
}

const Json& valueAt(const Json& object, const char* key) {
    static const Json kNull;
    if (!object.is_object()) return kNull;
    const auto it = object.find(key);
    return it == object.end() ? kNull : safeValue(*it);
}

}  // namespace EmbeddedRecord
