#pragma once

#include <QSet>
#include <QString>
#include <QVariant>

#include <tuple>
#include <vector>

#include "common/menu/component_item.h"
#include "common/menu/navbar_catalog.h"
#include "common/menu/utility_catalog.h"
#include "data/entities/shop/shop_branch.h"
#include "home/banner_dto.h"

// The home shell's state, also read by feature modules: the working branch, the reporting
// branches, the shared report date range, the tabs, the component lists and the banners.
struct HomeState {
    int currentIndex = 0;
    std::vector<ShopBranch> shopBranches;
    std::vector<ShopBranch> selectedBranches;
    ShopBranch branch;
    // The report pages' shared date range; its type belongs to the date filter and travels here
    // as a value the home shell only keeps. "today" at start.
    QVariant dateFilterOption = QStringLiteral("today");
    std::vector<NavbarItem> navbarItems;
    std::vector<NavbarItem> selectedNavbarItems;
    std::vector<ComponentItem> allComponents;
    std::vector<ComponentItem> visibleComponents;
    // Tablet layout: the index in visibleComponents whose page is shown; -1 the edition's home.
    int currentPage = 0;
    ComponentItem moreComponent;
    std::vector<UtilityItem> utilities;
    std::vector<BannerDto> banners;
    QSet<QString> dismissedBannerKeys;

    // The shop ids of the reporting branches, each once, joined by ",".
    QString keyManyBranches() const;
    static QString bannerDismissKey(BannerType type, BannerPlacement placement);
    bool isBannerDismissed(BannerType type, BannerPlacement placement) const;
    // The item whose page is shown now: moreComponent at -1, else the visible item.
    const ComponentItem* shownItem() const;

    bool operator==(const HomeState& other) const;
};
