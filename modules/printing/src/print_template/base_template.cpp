#include "printing/print_template/base_template.h"

#include "printing/print_template/base_config.h"

ConfigMap BaseTemplate::defaultConfig() const {
    ConfigMap configs = BaseConfig::baseConfig();
    for (ComponentConfig& entry : templateSpecificConfig().values()) configs.put(std::move(entry));
    return configs;
}

TemplateOverrides::TemplateOverrides() : base_(BaseConfig::baseConfig()) {}

ComponentConfig TemplateOverrides::current(ComponentId component) const {
    if (const ComponentConfig* entry = result_.find(component)) return *entry;
    return *base_.find(component);
}

TemplateOverrides& TemplateOverrides::title(const TextRef& text, bool upperCase) {
    const QString title = Texts::text(text);
    return change(ComponentId::nameOfBill, {.title = upperCase ? title.toUpper() : title});
}

TemplateOverrides& TemplateOverrides::enable(ComponentId component, bool enabled) {
    return change(component, {.enabled = enabled});
}

TemplateOverrides& TemplateOverrides::column(ComponentId component, int position, bool enabled) {
    QList<ExtendContent> entries = current(component).extendContent;
    if (position >= 1 && position <= entries.size()) {
        entries[position - 1] = entries[position - 1].copyWith({.enabled = enabled});
    }
    return columns(component, std::move(entries));
}

TemplateOverrides& TemplateOverrides::columns(ComponentId component, QList<ExtendContent> entries) {
    return change(component, {.extendContent = std::move(entries)});
}

TemplateOverrides& TemplateOverrides::change(ComponentId component,
                                             const ComponentConfig::Changes& changes) {
    result_.put(current(component).copyWith(changes));
    return *this;
}
