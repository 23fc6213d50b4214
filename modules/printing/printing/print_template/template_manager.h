#pragma once

#include <QList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "printing/enum/type_print.h"
#include "printing/print_template/component_config.h"

struct PrintTemplateConfig;
class BaseTemplate;

// Where the shop's stored templates come from: all templates of a kind, and the kind's default.
// The standard source asks the registered PrintTemplateConfigUseCase; tests install their own.
struct StoredTemplateSource {
    std::function<QList<PrintTemplateConfig>(std::int64_t type)> templatesOf;
    std::function<std::optional<PrintTemplateConfig>(std::int64_t type)> defaultOf;

    static StoredTemplateSource standard();
};

// Which template and which repaired config map print a kind: the template's built-in defaults
// with the shop's stored template laid over them. Nothing is kept between calls, so an edited
// template or a change of language shows in the next printout.
class TemplateManager {
public:
    // A new template object of the kind, or null for kinds with builders of their own.
    static std::unique_ptr<BaseTemplate> templateOf(TypePrint type);

    // The config map that prints the kind; empty when it has no template.
    static ConfigMap getConfig(TypePrint type,
                               std::optional<std::int64_t> selectedTemplateId = std::nullopt);
    static ConfigMap getDefaultConfig(TypePrint type);
    // The editor's configs when given (repaired), else getConfig.
    static ConfigMap resolveConfigs(TypePrint type, const ConfigMap* customConfigs = nullptr,
                                    std::optional<std::int64_t> selectedTemplateId = std::nullopt);
    static ConfigMap normalizeConfigs(TypePrint type, const ConfigMap& configs);
    static QList<ComponentId> getLayoutOrder(TypePrint type, const ConfigMap& configs);
    static QList<ComponentId> getLayoutItems(TypePrint type, const ConfigMap* configs = nullptr);

    // Replaces the process's stored-template source; returns the previous one.
    static StoredTemplateSource setStoredTemplateSource(StoredTemplateSource source);

private:
    static ConfigMap userConfig(TypePrint type, const ConfigMap& defaults,
                                std::optional<std::int64_t> selectedTemplateId);
};
