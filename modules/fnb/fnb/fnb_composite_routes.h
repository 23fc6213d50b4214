#pragma once

#include <optional>
#include <vector>

#include "composite/banners/c_banner_detail_page.h"
#include "composite/print/print_kitchen_items_page.h"
#include "composite/print/print_ticket_page.h"
#include "initializer/route_description.h"

// The shared composite pages that are opened by name: the date filter ("/date_filter"), the
// kitchen reprint ("/sales/ordering/print_kitchen_items", with PrintKitchenItemsRouteArgs), the
// service-ticket print ("/sales/ordering/print_ticket", with PrintTicketPageArgs or an Order)
// and a banner's detail ("/banner/detail", with CBannerDetailPageArgs or a BannerDto). Built
// here because the route types and the services the pages print and save through come after
// the composite module.
class FnbCompositeRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);

    // The print queue, the order saver and the device link behind the kitchen reprint page;
    // `approved` when a one-time approval stood in for the reprint right.
    static PrintKitchenItemsPorts kitchenPorts(bool approved);
    static PrintTicketPorts ticketPorts();
    // The strip of app-wide warnings (pending sync, device clock, low e-invoice balance) for the
    // top of the home page; it takes no space while there is nothing to show.
    static QWidget* makeWarningBanners(QWidget* parent = nullptr);
    // The prepaid cards the order issued, as the server gave them.
    static std::vector<PrepaidCard> issuedCards(const Order& order);
};
