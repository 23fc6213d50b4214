#pragma once

#include <map>

#include "common/menu/component_item.h"

// The shared description of every home tile, keyed by component (36 rows; the edition's own
// "more" tile and the inventory group have none).
namespace ComponentCatalog {
const std::map<Component, ComponentBaseDescription>& componentCatalog();
}
