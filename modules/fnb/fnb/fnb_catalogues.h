#pragma once

#include <cstdint>
#include <vector>

#include "common/menu/component_item.h"
#include "common/menu/utility_catalog.h"

// What decides the edition's catalogues besides the shared vocabulary.
struct FnbMenuContext {
    bool laundry = false;           // the signed-in user's business area is 8
    std::int64_t showListView = 0;  // shop option "show_list_view"
    bool tablet = false;
    bool canShowSmartOtp = false;   // the user holds basicInformation
    // The current situation (user, shop options, screen).
    static FnbMenuContext current();
};

// The edition's five sections of the home configuration page.
namespace FnbMenuSections {
MenuSection atShop();
MenuSection inventoryManagement();
MenuSection saleOnline();
MenuSection salesManager();
MenuSection tools();
// Every component of the catalogue belongs to exactly one.
MenuSection sectionOf(Component component);
}  // namespace FnbMenuSections

// The edition's home components, in order, with what each opens or runs.
std::vector<Component> fnbComponentOrder(const FnbMenuContext& context);
std::vector<ComponentItem> getAllComponents(const FnbMenuContext& context);
std::vector<ComponentItem> getAllComponents();
// The edition's utilities in order (a laundry shop is offered fewer).
std::vector<UtilityItem> getAllUtilities(bool laundry);
std::vector<UtilityItem> getAllUtilities();
// The shop's business area 8 is the laundry variant of the edition.
bool fnbIsLaundryShop();
