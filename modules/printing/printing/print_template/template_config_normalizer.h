#pragma once

#include "printing/print_template/component_config.h"

// Repairs a config map before anything prints it, so that a hand-edited or older stored template
// cannot print an inconsistent item table: at most one sales item layout is on, the layout in use
// has the column shapes the renderers expect, the item columns follow their headings, the kitchen
// table has its three columns, and change money is on. Idempotent: a repaired map comes back
// unchanged.
class TemplateConfigNormalizer {
public:
    static ConfigMap normalize(const ConfigMap& configs, const ConfigMap& defaults);
};
