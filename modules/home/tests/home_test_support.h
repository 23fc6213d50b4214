#pragma once

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include "common/menu/component_catalog.h"
#include "common/menu/menu_builder.h"
#include "home/home_bloc.h"

// Home components without pages, for the state machine's tests.
inline std::vector<ComponentItem> homeTestItems(const std::vector<Component>& components) {
    std::map<Component, ComponentRuntimeDescription> runtime;
    for (Component c : components) runtime[c] = ComponentRuntimeDescription{c};
    return MenuBuilder::buildComponentItems(ComponentCatalog::componentCatalog(), components, {},
                                            runtime, {});
}

inline std::vector<Component> homeTestComponents(const std::vector<ComponentItem>& items) {
    std::vector<Component> out;
    for (const ComponentItem& i : items) out.push_back(i.component);
    return out;
}

inline void homeTestDrain() {
    for (int i = 0; i < 5; ++i) QCoreApplication::sendPostedEvents();
}

// A machine's surroundings with nothing outside: a phone with a device sign-in and role 1.
struct HomeTestWorld {
    QStringList utilities;
    std::int64_t displaySalesScreen = 0;
    bool hasDevice = true;
    bool tablet = false;
    std::optional<std::int64_t> role = 1;
    int fetches = 0;
    int deviceSelections = 0;
    std::vector<BannerDto> banners;
    bool bannersFail = false;
    std::optional<QStringList> savedNames;
    QStringList published;

    HomeBloc::Environment environment() {
        HomeBloc::Environment e;
        e.switchedOnUtilityKeys = [this] { return utilities; };
        e.displaySalesScreen = [this] { return displaySalesScreen; };
        e.hasLoginDevice = [this] { return hasDevice; };
        e.isTablet = [this] { return tablet; };
        e.userRole = [this] { return role; };
        e.fetchOrders = [this] { ++fetches; };
        e.getListBanners = [this]() -> QCoro::Task<std::vector<BannerDto>> {
            if (bannersFail) throw std::runtime_error("offline");
            // A copy: QCoro's co_return moves from a named non-const value, even a member.
            co_return std::vector<BannerDto>(banners);
        };
        e.publishMenuComponentChanged = [this](const QString& n) { published << n; };
        e.savedComponentNames = [this] { return savedNames; };
        e.storedBranches = [] { return std::vector<ShopBranch>{}; };
        e.shopId = [] { return std::optional<std::int64_t>(7); };
        e.branchFromUser = [] { return ShopBranch::fromUser(1, 7, std::nullopt, std::nullopt); };
        return e;
    }

    HomePageAgrs args(std::vector<ComponentItem> all, std::vector<ComponentItem> visible) {
        HomePageAgrs a;
        a.allComponents = std::move(all);
        a.selectedComponents = std::move(visible);
        a.onSelectDevice = [this](QWidget*) { ++deviceSelections; };
        a.moreComponent.component = Component::more;
        return a;
    }
};
