#include "home/home_tab_versions.h"

#include "common/menu/navbar_enum.h"

void HomeTabVersions::raise(const std::vector<int>& tabIds, int currentIndex, bool manyBranchTabs) {
    for (int i = 0; i < int(tabIds.size()); ++i) {
        if (i == currentIndex || NavbarIds::isManyBranch(tabIds[std::size_t(i)]) != manyBranchTabs) {
            continue;
        }
        ++pending_[i];
    }
}

void HomeTabVersions::onBranchChanged(const std::vector<int>& tabIds, int currentIndex) {
    raise(tabIds, currentIndex, false);
}

void HomeTabVersions::onManyBranchesChanged(const std::vector<int>& tabIds, int currentIndex) {
    raise(tabIds, currentIndex, true);
}

void HomeTabVersions::onIndexChanged(int currentIndex) {
    const auto it = pending_.find(currentIndex);
    versions_[currentIndex] = it == pending_.end() ? 0 : it->second;
}

int HomeTabVersions::version(int index) const {
    const auto it = versions_.find(index);
    return it == versions_.end() ? 0 : it->second;
}

QString HomeTabVersions::key(int index) const {
    return QStringLiteral("home-page-%1-%2").arg(index).arg(version(index));
}
