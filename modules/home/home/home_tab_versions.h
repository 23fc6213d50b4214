#pragma once

#include <QString>

#include <map>
#include <vector>

// Which bottom-bar tabs must start afresh. A tab's page is keyed "home-page-<index>-<version>";
// a change of the working branch raises the pending version of every other tab whose figures
// do not follow the reporting branches, a change of the reporting branches raises the others',
// and a tab takes its pending version when it is shown, so a tab left behind is rebuilt when it
// comes back while the one on screen is never pulled from under the user.
class HomeTabVersions {
public:
    void onBranchChanged(const std::vector<int>& tabIds, int currentIndex);
    void onManyBranchesChanged(const std::vector<int>& tabIds, int currentIndex);
    void onIndexChanged(int currentIndex);

    int version(int index) const;
    QString key(int index) const;

private:
    void raise(const std::vector<int>& tabIds, int currentIndex, bool manyBranchTabs);

    std::map<int, int> pending_;
    std::map<int, int> versions_;
};
