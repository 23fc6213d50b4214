#pragma once

#include <QList>
#include <memory>

#include "common/utils/text_ref.h"
#include "printing/print_template/component_config.h"

// The template of one print type: the order its components print in, the components printed
// under each item, and how its built-in look differs from BaseConfig. Templates hold no state;
// one is made per use.
class BaseTemplate {
public:
    virtual ~BaseTemplate() = default;

    // Only the components whose built-in config this template changes; built afresh each call.
    virtual ConfigMap templateSpecificConfig() const = 0;
    // The components in print order; a component may stand more than once (dividers).
    virtual QList<ComponentId> layoutOrder(const ConfigMap& configs) const = 0;
    // The components printed under each item line, in order.
    virtual QList<ComponentId> layoutItems(const ConfigMap* configs = nullptr) const = 0;

    // BaseConfig::baseConfig with this template's entries laid over it whole.
    ConfigMap defaultConfig() const;
};

// Builds a template's overrides: each entry starts as a copy of the component's base entry and
// takes only the changes named. Column positions count from 1.
class TemplateOverrides {
public:
    TemplateOverrides();

    // The bill title (`nameOfBill`), upper-cased when asked, in the current language.
    TemplateOverrides& title(const TextRef& text, bool upperCase = false);
    TemplateOverrides& enable(ComponentId component, bool enabled);
    TemplateOverrides& column(ComponentId component, int position, bool enabled);
    TemplateOverrides& columns(ComponentId component, QList<ExtendContent> entries);
    TemplateOverrides& change(ComponentId component, const ComponentConfig::Changes& changes);
    // A set of changes that several templates share.
    TemplateOverrides& apply(void (*edit)(TemplateOverrides&)) {
        edit(*this);
        return *this;
    }

    ConfigMap result() const { return result_; }

private:
    ComponentConfig current(ComponentId component) const;

    ConfigMap base_;
    ConfigMap result_;
};
