#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "common/menu/component_item.h"
#include "common/menu/navbar_catalog.h"
#include "common/menu/utility_catalog.h"

// Joins the shared descriptions with an edition's own into what the home shell shows. A listed
// entry without both descriptions is a programming error: the build throws a std::logic_error
// naming it ("Missing component base description for Component.share"), so no half-built menu appears.
namespace MenuBuilder {

std::vector<ComponentItem> buildComponentItems(
    const std::map<Component, ComponentBaseDescription>& catalog,
    const std::vector<Component>& components,
    const std::map<Component, ComponentOverride>& overrides,
    const std::map<Component, ComponentRuntimeDescription>& runtime,
    const std::function<MenuSection(Component)>& sectionOf);

std::vector<NavbarItem> buildNavbarItems(
    const std::map<NavbarEnum, NavbarBaseDescription>& catalog,
    const std::vector<NavbarEnum>& navbars,
    const std::map<NavbarEnum, NavbarRuntimeDescription>& runtime);

// In offered order, each type once.
std::vector<UtilityItem> buildUtilityItems(
    const std::map<UtilityType, UtilityBaseDescription>& catalog,
    const std::vector<UtilityType>& types,
    const std::map<UtilityType, UtilityRuntimeDescription>& runtime);

}  // namespace MenuBuilder
