#include "printing/print_template/template_config_normalizer.h"

namespace {

using C = ComponentId;

void normalizerReplace(ConfigMap& configs, ComponentId id,
                       const ComponentConfig::Changes& changes) {
    configs.put(configs.find(id)->copyWith(changes));
}

void normalizerSetEnabled(ConfigMap& configs, ComponentId id, bool enabled) {
    if (configs.find(id)->enabled != enabled) normalizerReplace(configs, id, {.enabled = enabled});
}

bool hasInvalidExtendContentShape(const QList<ExtendContent>& entries, qsizetype count) {
    if (entries.size() != count) return true;
    for (const ExtendContent& entry : entries) {
        if (entry.value.trimmed().isEmpty()) return true;
    }
    return false;
}

QList<ExtendContent> defaultEntries(const ConfigMap& defaults, ComponentId id) {
    const ComponentConfig* fallback = defaults.find(id);
    return fallback != nullptr ? fallback->extendContent : QList<ExtendContent>();
}

void normalizeListItemsConfig(ConfigMap& configs, const ConfigMap& defaults) {
    for (ComponentId id : {C::viewTitleGeneral, C::viewListItemGeneral, C::viewTitleGeneral2,
                           C::viewListItemGeneral2}) {
        if (!configs.contains(id)) return;
    }
    const bool oneLine =
        configs.enabled(C::viewTitleGeneral2) || configs.enabled(C::viewListItemGeneral2);
    const bool twoLine = !oneLine && (configs.enabled(C::viewTitleGeneral) ||
                                      configs.enabled(C::viewListItemGeneral));
    normalizerSetEnabled(configs, C::viewTitleGeneral, twoLine);
    normalizerSetEnabled(configs, C::viewListItemGeneral, twoLine);
    normalizerSetEnabled(configs, C::viewTitleGeneral2, oneLine);
    normalizerSetEnabled(configs, C::viewListItemGeneral2, oneLine);
    if (!oneLine && !twoLine) return;

    const ComponentId heading = oneLine ? C::viewTitleGeneral2 : C::viewTitleGeneral;
    const ComponentId row = oneLine ? C::viewListItemGeneral2 : C::viewListItemGeneral;
    const qsizetype headingCount = oneLine ? 4 : 3;
    if (configs.find(heading)->extendContent.size() != headingCount) {
        normalizerReplace(configs, heading, {.extendContent = defaultEntries(defaults, heading)});
    }
    if (hasInvalidExtendContentShape(configs.find(row)->extendContent, 4)) {
        normalizerReplace(configs, row, {.extendContent = defaultEntries(defaults, row)});
    }

    // Row columns 1..3 (quantity, price, total) follow the heading's switches; the heading of the
    // two-line layout has no name column, so its entries sit one place earlier.
    const QList<ExtendContent>& headings = configs.find(heading)->extendContent;
    QList<ExtendContent> entries = configs.find(row)->extendContent;
    bool changed = false;
    const qsizetype shift = oneLine ? 0 : 1;
    for (qsizetype column = 1; column <= 3; ++column) {
        const qsizetype source = column - shift;
        if (source < 0 || source >= headings.size() || column >= entries.size()) continue;
        if (entries[column].enabled != headings[source].enabled) {
            entries[column].enabled = headings[source].enabled;
            changed = true;
        }
    }
    if (changed) normalizerReplace(configs, row, {.extendContent = entries});
}

void normalizeKitchenTableConfig(ConfigMap& configs, const ConfigMap& defaults) {
    const ComponentConfig* stored = configs.find(C::kitchenItemTable);
    const ComponentConfig* fallback = defaults.find(C::kitchenItemTable);
    if (stored == nullptr || fallback == nullptr) return;
    if (!hasInvalidExtendContentShape(stored->extendContent, 3)) return;
    QList<ExtendContent> rebuilt = fallback->extendContent;
    for (qsizetype i = 0; i < rebuilt.size() && i < stored->extendContent.size(); ++i) {
        rebuilt[i].enabled = stored->extendContent[i].enabled;
    }
    normalizerReplace(configs, C::kitchenItemTable, {.extendContent = rebuilt});
}

}  // namespace

ConfigMap TemplateConfigNormalizer::normalize(const ConfigMap& configs, const ConfigMap& defaults) {
    ConfigMap repaired = configs;
    normalizeListItemsConfig(repaired, defaults);
    normalizeKitchenTableConfig(repaired, defaults);
    if (repaired.contains(C::changeMoney)) normalizerSetEnabled(repaired, C::changeMoney, true);
    return repaired;
}
