#pragma once

#include <QString>

#include <functional>
#include <map>
#include <vector>

// A titled block of the home configuration page. Sections are told apart by key alone; the
// placeholder for tiles outside any block is `ungrouped()`.
struct MenuSection {
    QString key;
    int order = 0;
    std::function<QString()> title;
    bool grouped = true;

    static MenuSection ungrouped() { return {QStringLiteral("__ungrouped__"), -1, {}, false}; }

    bool operator==(const MenuSection& other) const { return key == other.key; }
};

// Orders sections by their display order, then key (so two sections of one order never merge).
struct MenuSectionOrder {
    bool operator()(const MenuSection& a, const MenuSection& b) const {
        return a.order != b.order ? a.order < b.order : a.key < b.key;
    }
};

// The items by section, sections in ascending order, items in their input order.
template <class Item, class SectionOf>
std::map<MenuSection, std::vector<Item>, MenuSectionOrder> groupByMenuSection(
    const std::vector<Item>& items, SectionOf sectionOf) {
    std::map<MenuSection, std::vector<Item>, MenuSectionOrder> groups;
    for (const Item& item : items) groups[sectionOf(item)].push_back(item);
    return groups;
}
