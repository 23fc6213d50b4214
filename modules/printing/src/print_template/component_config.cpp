#include "printing/print_template/component_config.h"

#include <QStringList>

#include "common/utils/parse_utils.h"
#include "print_template/stored_json.h"

std::optional<Json> StoredJson::parse(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > kMaxTextBytes) return std::nullopt;
    bool tooDeep = false;
    Json::parser_callback_t guard = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    Json parsed = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), guard,
                              /*allow_exceptions=*/false);
    if (tooDeep || parsed.is_discarded()) return std::nullopt;
    return parsed;
}

namespace {

const Json& componentValue(const Json& map, const char* key) {
    static const Json kNull;
    if (!map.is_object()) return kNull;
    auto it = map.find(key);
    return it == map.end() ? kNull : *it;
}

std::optional<QString> componentText(const Json& map, const char* key) {
    return ParseUtils::getString(componentValue(map, key));
}

std::optional<double> componentReal(const Json& map, const char* key) {
    return ParseUtils::getDouble(componentValue(map, key));
}

std::optional<PAlignment> componentAlign(const Json& map, const char* key) {
    return enumFromId<PAlignment>(ParseUtils::getInt(componentValue(map, key)));
}

std::optional<PFontWeight> componentWeight(const Json& map, const char* key) {
    const Json& value = componentValue(map, key);
    if (!value.is_string()) return std::nullopt;
    return p_font_weight::fromId(QString::fromStdString(value.get<std::string>()));
}

std::string componentUtf8(const QString& text) {
    return text.toStdString();
}

// An element of a list that is an object, or a text holding one; null for a text that does not
// parse (which spoils the whole list) and an empty object marker otherwise.
enum class ElementKind { object, skipped, broken };
ElementKind componentElement(const Json& element, Json& out) {
    if (element.is_object()) {
        out = element;
        return ElementKind::object;
    }
    if (!element.is_string()) return ElementKind::skipped;
    std::optional<Json> parsed =
        StoredJson::parse(QString::fromStdString(element.get<std::string>()));
    if (!parsed) return ElementKind::broken;
    if (!parsed->is_object()) return ElementKind::skipped;
    out = std::move(*parsed);
    return ElementKind::object;
}

QList<ExtendContent> readExtendContent(const Json& raw) {
    Json list = raw;
    if (raw.is_string()) {
        std::optional<Json> parsed =
            StoredJson::parse(QString::fromStdString(raw.get<std::string>()));
        if (!parsed) return {};
        list = std::move(*parsed);
    }
    if (!list.is_array()) return {};
    QList<ExtendContent> out;
    for (const Json& element : list) {
        Json map;
        switch (componentElement(element, map)) {
            case ElementKind::object:
                out.push_back(ExtendContent::fromMap(map));
                break;
            case ElementKind::skipped:
                break;
            case ElementKind::broken:
                return {};
        }
    }
    return out;
}

// The header and footer lines of templates saved before lines had their own style.
QList<ExtendContent> legacyLines(const QString& value) {
    QStringList lines;
    std::optional<Json> parsed = StoredJson::parse(value);
    if (!parsed) {
        lines = value.split(QLatin1Char(','));
    } else if (parsed->is_array()) {
        for (const Json& element : *parsed) lines.push_back(ParseUtils::textForm(element));
    } else if (parsed->is_string()) {
        lines.push_back(QString::fromStdString(parsed->get<std::string>()));
    }
    QList<ExtendContent> out;
    for (const QString& line : lines) {
        if (line == QLatin1String("{{QR_CODE}}") || line == QLatin1String("{{BAR_CODE}}")) continue;
        ExtendContent entry;
        entry.value = line;
        entry.enabled = true;
        entry.align = PAlignment::center;
        out.push_back(entry);
    }
    return out;
}

}  // namespace

ExtendContent ExtendContent::fromMap(const Json& map) {
    ExtendContent e;
    e.title = componentText(map, "title").value_or(QString());
    e.value = componentText(map, "value").value_or(QString());
    e.fontSize = componentReal(map, "fontSize").value_or(16);
    e.fontSizeValue = componentReal(map, "fontSizeValue").value_or(16);
    e.fontWeight = componentWeight(map, "fontWeight").value_or(PFontWeight::normal);
    e.fontWeightContent = componentWeight(map, "fontWeightContent").value_or(PFontWeight::normal);
    e.enabled = ParseUtils::getBool(componentValue(map, "enabled")).value_or(false);
    e.flex = ParseUtils::getInt(componentValue(map, "flex")).value_or(1);
    e.align = componentAlign(map, "align").value_or(PAlignment::left);
    return e;
}

Json ExtendContent::toMap() const {
    return Json{{"title", componentUtf8(title)},
                {"value", componentUtf8(value)},
                {"fontSize", fontSize},
                {"fontSizeValue", fontSizeValue},
                {"fontWeight", std::string(enumName(fontWeight))},
                {"fontWeightContent", std::string(enumName(fontWeightContent))},
                {"enabled", enabled},
                {"flex", flex},
                {"align", enumId(align)}};
}

QString ExtendContent::toJson() const {
    return QString::fromStdString(toMap().dump());
}

ExtendContent ExtendContent::copyWith(const Changes& changes) const {
    ExtendContent copy = *this;
    if (changes.title) copy.title = *changes.title;
    if (changes.fontSize) copy.fontSize = *changes.fontSize;
    if (changes.enabled) copy.enabled = *changes.enabled;
    return copy;
}

ComponentConfig ComponentConfig::fromMap(const Json& map, const ConfigMap& defaults) {
    ComponentConfig c;
    c.component = component_id::fromId(ParseUtils::getInt(componentValue(map, "idComponent")));
    const ComponentConfig* fallback = defaults.find(c.component);
    c.value = componentText(map, "value").value_or(QString());

    const bool itemTable = c.component == ComponentId::viewTitleGeneral ||
                           c.component == ComponentId::viewTitleGeneral2 ||
                           c.component == ComponentId::viewListItemGeneral ||
                           c.component == ComponentId::viewListItemGeneral2;
    const bool storedStyle = itemTable || (componentReal(map, "fontSize").has_value() &&
                                           componentWeight(map, "fontWeight").has_value());
    if (storedStyle) {
        c.align = componentAlign(map, "align").value_or(PAlignment::left);
        c.fontSize = componentReal(map, "fontSize").value_or(16);
        c.fontSizeValue = componentReal(map, "fontSizeContent").value_or(16);
        c.fontWeight = componentWeight(map, "fontWeight").value_or(PFontWeight::normal);
        c.fontWeightValue = componentWeight(map, "fontWeightContent").value_or(PFontWeight::normal);
        c.enabled = ParseUtils::getBool(componentValue(map, "enabled")).value_or(false);
    } else if (fallback != nullptr) {
        c.align = fallback->align;
        c.fontSize = fallback->fontSize;
        c.fontSizeValue = fallback->fontSizeValue;
        c.fontWeight = fallback->fontWeight;
        c.fontWeightValue = fallback->fontWeightValue;
        c.enabled = fallback->enabled;
    }
    c.title = componentText(map, "title").value_or(QString());
    c.value2 = componentText(map, "value2").value_or(QString());
    c.value3 = componentText(map, "value3").value_or(QString());
    c.totalItemWithDisSurTax =
        ParseUtils::getBool(componentValue(map, "totalItemWithDisSurTax")).value_or(false);
    c.extendContent = readExtendContent(componentValue(map, "extendContent"));
    if ((c.component == ComponentId::headerBill || c.component == ComponentId::footerBill) &&
        c.extendContent.isEmpty() && !c.value.isEmpty()) {
        c.extendContent = legacyLines(c.value);
    }
    return c;
}

Json ComponentConfig::toMap() const {
    Json columns = Json::array();
    for (const ExtendContent& entry : extendContent) columns.push_back(entry.toMap());
    return Json{{"idComponent", component_id::id(component)},
                {"title", componentUtf8(title)},
                {"value", componentUtf8(value)},
                {"value2", componentUtf8(value2)},
                {"value3", componentUtf8(value3)},
                {"align", enumId(align)},
                {"fontSize", fontSize},
                {"fontSizeContent", fontSizeValue},
                {"fontWeight", std::string(enumName(fontWeight))},
                {"fontWeightContent", std::string(enumName(fontWeightValue))},
                {"enabled", enabled},
                {"extendContent", columns.dump()},
                {"totalItemWithDisSurTax", totalItemWithDisSurTax}};
}

ComponentConfig ComponentConfig::copyWith(const Changes& changes) const {
    ComponentConfig copy = *this;
    if (changes.align) copy.align = *changes.align;
    if (changes.enabled) copy.enabled = *changes.enabled;
    if (changes.extendContent) copy.extendContent = *changes.extendContent;
    if (changes.fontSize) copy.fontSize = *changes.fontSize;
    if (changes.fontSizeValue) copy.fontSizeValue = *changes.fontSizeValue;
    if (changes.fontWeight) copy.fontWeight = *changes.fontWeight;
    if (changes.fontWeightValue) copy.fontWeightValue = *changes.fontWeightValue;
    if (changes.title) copy.title = *changes.title;
    if (changes.totalItemWithDisSurTax)
        copy.totalItemWithDisSurTax = *changes.totalItemWithDisSurTax;
    if (changes.value) copy.value = *changes.value;
    return copy;
}

std::vector<ComponentConfig> ConfigMap::values() const {
    std::vector<ComponentConfig> out;
    out.reserve(size_);
    for (const auto& slot : slots_) {
        if (slot) out.push_back(*slot);
    }
    return out;
}

std::vector<ComponentConfig> readStoredComponents(const QString& dataSetting,
                                                  const ConfigMap& defaults) {
    if (dataSetting.isEmpty()) return {};
    std::optional<Json> parsed = StoredJson::parse(dataSetting);
    if (!parsed || !parsed->is_array()) return {};
    std::vector<ComponentConfig> out;
    for (const Json& element : *parsed) {
        Json map;
        switch (componentElement(element, map)) {
            case ElementKind::object:
                out.push_back(ComponentConfig::fromMap(map, defaults));
                break;
            case ElementKind::skipped:
                break;
            case ElementKind::broken:
                return {};
        }
    }
    return out;
}

QString writeStoredComponents(const std::vector<ComponentConfig>& components) {
    Json list = Json::array();
    for (const ComponentConfig& component : components) list.push_back(component.toMap());
    return QString::fromStdString(list.dump());
}
