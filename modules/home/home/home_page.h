#pragma once

#include <QWidget>

#include <memory>

#include "home/home_bloc.h"
#include "home/home_tab_versions.h"

class AssistantFloatButtonManager;
class LazyIndexedStack;
class CBottomNavBar;

// The shell after sign-in (route "/home_page"). On a phone, and on a tablet whose user shows no
// components, a bottom bar of the chosen tabs; on a tablet one component's page at a time,
// switched through the left menu. Each page makes its own HomeBloc and hands it to
// HomeBloc::current() while it is open.
class HomePage : public QWidget {
    Q_OBJECT
public:
    explicit HomePage(HomePageAgrs args,
                      HomeBloc::Environment environment = HomeBloc::standardEnvironment(),
                      QWidget* parent = nullptr);
    ~HomePage() override;

    HomeBloc* bloc() const { return bloc_.get(); }
    bool isTabletLayout() const { return tabletLayout_; }
    QWidget* shownPage() const { return shown_; }

private:
    void rebuild();
    void retireShown();
    // Keeps the tab versions and restarts the shown tab whose key changed.
    void followTabs(const HomeState& state);
    QWidget* buildTabletPage(const ComponentItem& item);
    static QWidget* emptyComponentPage(const ComponentItem& item);

    HomePageAgrs args_;
    std::shared_ptr<HomeBloc> bloc_;
    bool isTablet_ = false;
    bool tabletLayout_ = false;
    int builtIndex_ = -1;
    int builtPage_ = -2;
    std::vector<Component> builtComponents_;
    QWidget* shown_ = nullptr;
    LazyIndexedStack* stack_ = nullptr;
    CBottomNavBar* bar_ = nullptr;
    AssistantFloatButtonManager* assistant_ = nullptr;
    HomeTabVersions tabVersions_;
    QString lastBranchKey_;
    QString lastManyBranches_;
    int lastIndex_ = 0;
};
