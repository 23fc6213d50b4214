#pragma once

#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "common/json.h"
#include "printing/print_template/component_id.h"

// One column of an item table, or one extra line of a header, footer or logo. `value` holds a
// column placeholder ("ITEM_NAME", "ITEM_QUANTITY", "ITEM_PRICE", "ITEM_TOTAL_PRICE",
// "UNIT_NAME") or free text. The stored `flex` is kept but the printed widths come from
// BaseConfig::flexByConfig.
struct ExtendContent {
    QString title;
    QString value;
    double fontSize = 16;
    double fontSizeValue = 16;
    PFontWeight fontWeight = PFontWeight::normal;
    PFontWeight fontWeightContent = PFontWeight::normal;
    std::int64_t flex = 1;
    bool enabled = false;
    PAlignment align = PAlignment::left;

    // Never fails: each unreadable key takes its default.
    static ExtendContent fromMap(const Json& map);
    // The stored keys in their fixed order ("enabled" before "flex").
    Json toMap() const;
    QString toJson() const;

    struct Changes {
        std::optional<QString> title;
        std::optional<double> fontSize;
        std::optional<bool> enabled;
    };
    ExtendContent copyWith(const Changes& changes) const;

    friend bool operator==(const ExtendContent&, const ExtendContent&) = default;
};

class ConfigMap;

// One component of a print template: which block, whether it prints, its label and the style
// of label and value, and for tables and multi-line blocks its columns or lines.
struct ComponentConfig {
    ComponentId component = ComponentId::blank;
    QString title;
    QString value;
    QString value2;
    QString value3;
    PAlignment align = PAlignment::left;
    double fontSize = 16;
    double fontSizeValue = 16;
    PFontWeight fontWeight = PFontWeight::normal;
    PFontWeight fontWeightValue = PFontWeight::normal;
    bool enabled = false;
    QList<ExtendContent> extendContent;
    bool totalItemWithDisSurTax = false;

    // Reads one stored component over the defaults of its template. Never fails on bad values.
    static ComponentConfig fromMap(const Json& map, const ConfigMap& defaults);
    // The stored object: thirteen keys in their fixed order, the columns as a JSON text.
    Json toMap() const;

    struct Changes {
        std::optional<PAlignment> align;
        std::optional<bool> enabled;
        std::optional<QList<ExtendContent>> extendContent;
        std::optional<double> fontSize;
        std::optional<double> fontSizeValue;
        std::optional<PFontWeight> fontWeight;
        std::optional<PFontWeight> fontWeightValue;
        std::optional<QString> title;
        std::optional<bool> totalItemWithDisSurTax;
        std::optional<QString> value;
    };
    ComponentConfig copyWith(const Changes& changes) const;

    friend bool operator==(const ComponentConfig&, const ComponentConfig&) = default;
};

// A map from component to config, always walked in the declaration order of ComponentId. A
// template's defaults hold every component; a stored template only the ones it lists.
class ConfigMap {
public:
    bool contains(ComponentId id) const { return slots_[component_id::position(id)].has_value(); }
    // Null when the component is not in the map.
    const ComponentConfig* find(ComponentId id) const {
        const auto& slot = slots_[component_id::position(id)];
        return slot ? &*slot : nullptr;
    }
    // Replaces the entry of the config's component whole.
    void put(ComponentConfig config) {
        auto& slot = slots_[component_id::position(config.component)];
        if (!slot) ++size_;
        slot = std::move(config);
    }
    bool enabled(ComponentId id) const {
        const ComponentConfig* config = find(id);
        return config != nullptr && config->enabled;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The entries in declaration order.
    std::vector<ComponentConfig> values() const;

    friend bool operator==(const ConfigMap&, const ConfigMap&) = default;

private:
    std::array<std::optional<ComponentConfig>, kComponentCount> slots_;
    std::size_t size_ = 0;
};

// The components of a stored template's data setting, read over the defaults, in stored order.
// Empty for an empty text, a text that is no JSON list, or a list with an element text that does
// not parse; elements that are neither objects nor texts of objects are skipped.
std::vector<ComponentConfig> readStoredComponents(const QString& dataSetting,
                                                  const ConfigMap& defaults);
// The data setting of a list of components.
QString writeStoredComponents(const std::vector<ComponentConfig>& components);
