#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "common/menu/component_item.h"
#include "common/menu/menu_section.h"

using FnbHomeConfigSections = std::map<MenuSection, std::vector<ComponentItem>, MenuSectionOrder>;

// What the home configuration page shows: every component by section, the pinned list being
// edited and the one last stored, and whether the page is in edit mode.
struct FnbHomeConfigState {
    FnbHomeConfigSections allMapItems;
    std::vector<ComponentItem> visibleComponents;
    std::vector<ComponentItem> oldVisibleComponents;
    bool expanded = false;

    // The "Lưu" tile is active only while the edited list differs from the stored one, element
    // by element and in order.
    bool hasChanges() const { return visibleComponents != oldVisibleComponents; }
    bool isPinned(Component component) const;

    FnbHomeConfigState copyWith(std::optional<FnbHomeConfigSections> allMapItems = std::nullopt,
                                std::optional<std::vector<ComponentItem>> visibleComponents =
                                    std::nullopt,
                                std::optional<std::vector<ComponentItem>> oldVisibleComponents =
                                    std::nullopt,
                                std::optional<bool> expanded = std::nullopt) const;

    bool operator==(const FnbHomeConfigState& other) const;
};

struct OnUpdateAllMapItems {};
struct ExpandedPressed {};
struct OnItemPressed {
    ComponentItem item;
};
struct OnReorderItems {
    int oldIndex = 0;
    int newIndex = 0;
};
struct OnSaveComponents {
    // False on a phone, whose page closes after the save.
    bool keepAsSaved = true;
    std::function<void(const std::vector<ComponentItem>& saved)> onSaved;
};
