#include "bounded_json.h"

#include <vector>

#include "common/utils/json_parse.h"
#include "data/entities/order/entity_format_error.h"

namespace {

// Nesting depth of a JSON text, counted on its brackets outside strings; stops early once the
// limit is passed. Malformed text is left for the parser to refuse.
bool boundedJsonTextTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > maxDepth) return true;
                break;
            case ']':
            case '}':
                --depth;
                break;
            default:
                break;
        }
    }
    return false;
}

// The order data's bounds, handed to the shared decoder.
JsonParseLimits boundedJsonLimits() {
    return JsonParseLimits{OrderDataLimits::kMaxJsonTextBytes, OrderDataLimits::kMaxJsonDepth};
}

}  // namespace

namespace BoundedJson {

bool textTooLargeOrDeep(std::string_view text) {
    const JsonParseLimits limits = boundedJsonLimits();
    return qsizetype(text.size()) > limits.maxBytes ||
           boundedJsonTextTooDeep(text, limits.maxDepth);
}

std::optional<Json> parse(std::string_view text) {
    return JsonParse::tryParse(text, boundedJsonLimits());
}

std::optional<Json> parse(const QString& text) {
    // Each character is at least one byte: a longer text is refused before it is converted.
    if (text.size() > boundedJsonLimits().maxBytes) return std::nullopt;
    const QByteArray utf8 = text.toUtf8();
    return parse(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

std::optional<Json> parseText(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    return parse(*text);
}

std::optional<Json> decodeIfText(const Json& value) {
    if (!value.is_string()) return value;
    return parse(std::string_view(value.get_ref<const std::string&>()));
}

const Json* viewIfText(const Json& value, std::optional<Json>& storage) {
    if (!value.is_string()) return &value;
    storage = parse(std::string_view(value.get_ref<const std::string&>()));
    return storage ? &*storage : nullptr;
}

bool deeperThan(const Json& value, int maxDepth) {
    struct Level {
        const Json* node;
        int depth;
    };
    std::vector<Level> pending;
    pending.push_back({&value, 0});
    while (!pending.empty()) {
        const Level level = pending.back();
        pending.pop_back();
        if (!level.node->is_structured()) continue;
        const int depth = level.depth + 1;
        if (depth > maxDepth) return true;
        for (const Json& child : *level.node) {
            if (child.is_structured()) pending.push_back({&child, depth});
        }
    }
    return false;
}

void putNew(Json& object, const char* key, Json&& value) {
    if (!object.is_object()) object = Json::object();
    auto& map = object.get_ref<Json::object_t&>();
    map.Container::emplace_back(key, std::move(value));
}

QString dumpText(const Json& value) {
    return fromStd(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::string toStd(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), std::size_t(utf8.size()));
}

QString fromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace BoundedJson
