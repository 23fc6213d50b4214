#include "home/home_state.h"

#include <QStringList>

QString HomeState::keyManyBranches() const {
    QStringList ids;
    for (const ShopBranch& b : selectedBranches) {
        const QString id = QString::number(b.shopId);
        if (!ids.contains(id)) ids << id;
    }
    return ids.join(QLatin1Char(','));
}

QString HomeState::bannerDismissKey(BannerType type, BannerPlacement placement) {
    return QStringLiteral("%1:%2").arg(enumId(placement)).arg(enumId(type));
}

bool HomeState::isBannerDismissed(BannerType type, BannerPlacement placement) const {
    return dismissedBannerKeys.contains(bannerDismissKey(type, placement));
}

const ComponentItem* HomeState::shownItem() const {
    if (currentPage == -1) return &moreComponent;
    if (currentPage < 0 || currentPage >= int(visibleComponents.size())) return nullptr;
    return &visibleComponents[std::size_t(currentPage)];
}

namespace {
std::vector<int> homeStateTabIds(const std::vector<NavbarItem>& items) {
    std::vector<int> ids;
    for (const NavbarItem& i : items) ids.push_back(i.id);
    return ids;
}
}  // namespace

bool HomeState::operator==(const HomeState& o) const {
    return currentIndex == o.currentIndex && shopBranches == o.shopBranches &&
           selectedBranches == o.selectedBranches && branch == o.branch &&
           dateFilterOption == o.dateFilterOption &&
           homeStateTabIds(navbarItems) == homeStateTabIds(o.navbarItems) &&
           homeStateTabIds(selectedNavbarItems) == homeStateTabIds(o.selectedNavbarItems) &&
           allComponents == o.allComponents && visibleComponents == o.visibleComponents &&
           currentPage == o.currentPage && moreComponent == o.moreComponent &&
           utilities == o.utilities && banners == o.banners &&
           dismissedBannerKeys == o.dismissedBannerKeys;
}
