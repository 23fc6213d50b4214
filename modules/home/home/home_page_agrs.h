#pragma once

#include <functional>
#include <vector>

#include "common/menu/component_item.h"
#include "common/menu/navbar_catalog.h"
#include "common/menu/utility_catalog.h"

class QWidget;
namespace QCoro {
template <typename T>
class Task;
}

// The home page's arguments, made by the edition each time the route "/home_page" is built (the
// class name is spelt as the rest of the system spells it).
struct HomePageAgrs {
    std::vector<NavbarItem> navbarItems;          // every tab of the edition, in its order
    std::vector<NavbarItem> selectedNavbarItems;  // the bottom bar, in the user's order
    std::vector<ComponentItem> allComponents;     // available on this device, catalogue order
    std::vector<ComponentItem> selectedComponents;  // the grid, in the user's order
    // The edition's start hook, run once after the page's first frame.
    std::function<QCoro::Task<void>(QWidget* context)> onInit;
    // Lets the user sign this computer in as one of the shop's devices.
    std::function<void(QWidget* context)> onSelectDevice;
    // Installs the handler of the customer display's calls.
    std::function<void()> setSecondaryEventHandler;
    ComponentItem moreComponent;
    std::vector<UtilityItem> utilities;
};
