#pragma once

#include <QStringList>

#include <functional>
#include <optional>

#include "home/home_page_agrs.h"

class FnbConfig;

// What the home page's arguments are made from besides the edition configuration: the saved
// choices and this computer's device role.
struct HomePageArgsSources {
    std::function<std::optional<QStringList>(const QString& key)> savedList;  // preferences
    std::function<bool()> hasLoginDevice;
    std::function<bool()> isCashier;
    std::function<std::vector<ComponentItem>()> allComponents;  // getAllComponents
    std::function<std::vector<UtilityItem>()> utilities;        // getAllUtilities
    static HomePageArgsSources standard();
};

// The home page's arguments, built each time the route "/home_page" is: every tab, the chosen
// tabs ("fnbNavbarItems", default dashboard and settings), the components this device may show
// (a device that is not the shop's cashier loses prepaid cards and e-invoices) and the chosen
// ones ("fnbComponents", default the edition's). Saved names match in their saved order; an
// unknown name is skipped and a name saved twice counts once.
HomePageAgrs buildHomePageArgs(const FnbConfig& config,
                               const HomePageArgsSources& sources = HomePageArgsSources::standard());
