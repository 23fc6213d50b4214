#pragma once

#include <vector>

#include "printing/print_template/component_config.h"

// The built-in default of every template component, titles in the current display language.
namespace BaseConfig {
// All components in declaration order, built anew on each call: the caller owns and may change
// it, and a change of language shows in the next call.
ConfigMap baseConfig();
// The relative column widths of an item-table component (empty for any other); -1 takes no
// width in the row (the name of the two-line layout stands on its own line).
std::vector<int> flexByConfig(ComponentId component);
}  // namespace BaseConfig
