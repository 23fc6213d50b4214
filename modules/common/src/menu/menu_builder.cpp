#include "common/menu/menu_builder.h"

#include <algorithm>
#include <string>

namespace {

template <class E, class Map>
const typename Map::mapped_type& menuBuilderLookup(const Map& map, E value, const char* what) {
    const auto it = map.find(value);
    if (it == map.end()) {
        throw std::logic_error(std::string("Missing ") + what + " for " +
                               enumText(value).toStdString());
    }
    return it->second;
}

}  // namespace

std::vector<ComponentItem> MenuBuilder::buildComponentItems(
    const std::map<Component, ComponentBaseDescription>& catalog,
    const std::vector<Component>& components,
    const std::map<Component, ComponentOverride>& overrides,
    const std::map<Component, ComponentRuntimeDescription>& runtime,
    const std::function<MenuSection(Component)>& sectionOf) {
    std::vector<ComponentItem> items;
    items.reserve(components.size());
    for (Component component : components) {
        const auto& base = menuBuilderLookup(catalog, component, "component base description");
        const auto& run = menuBuilderLookup(runtime, component, "component runtime description");
        ComponentItem item;
        item.icon = base.icon;
        item.title = base.title;
        if (const auto o = overrides.find(component); o != overrides.end() && o->second.title) {
            item.title = o->second.title;
        }
        item.page = run.page;
        item.component = run.component;
        item.routeName = run.routeName;
        item.color = base.color;
        item.isNew = base.isNew;
        item.section = sectionOf ? sectionOf(component) : MenuSection::ungrouped();
        item.pageBuilder = run.pageBuilder;
        item.onTap = run.onTap;
        item.arguments = run.arguments;
        item.permissionCheck = base.permissionCheck;
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<NavbarItem> MenuBuilder::buildNavbarItems(
    const std::map<NavbarEnum, NavbarBaseDescription>& catalog,
    const std::vector<NavbarEnum>& navbars,
    const std::map<NavbarEnum, NavbarRuntimeDescription>& runtime) {
    std::vector<NavbarItem> items;
    items.reserve(navbars.size());
    for (NavbarEnum navbar : navbars) {
        const auto& base = menuBuilderLookup(catalog, navbar, "navbar base description");
        const auto& run = menuBuilderLookup(runtime, navbar, "navbar runtime description");
        items.push_back({base.icon, base.activeIcon, enumId(run.navbar), run.page, base.title});
    }
    return items;
}

std::vector<UtilityItem> MenuBuilder::buildUtilityItems(
    const std::map<UtilityType, UtilityBaseDescription>& catalog,
    const std::vector<UtilityType>& types,
    const std::map<UtilityType, UtilityRuntimeDescription>& runtime) {
    std::vector<UtilityItem> items;
    for (UtilityType type : types) {
        menuBuilderLookup(catalog, type, "utility base description");
        const auto& run = menuBuilderLookup(runtime, type, "utility runtime description");
        UtilityItem item{run.type, run.route, run.settingRoute, run.arguments};
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    }
    return items;
}
