#pragma once

#include <optional>

#include "initializer/route_description.h"

// The order screens' route table. Each route that takes arguments takes exactly its argument
// class; a route opened with anything else is refused with a log line (no page, no exception
// out of the router), and a name outside the table yields none so the router asks the next module.
class OrderingRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);

    static constexpr const char* kTablet = "/sales/ordering/tablet";           // OrderingPageTabletArgs
    static constexpr const char* kAtCounter = "/sales/ordering/at_counter";    // none
    static constexpr const char* kOrderDetail = "/sales/ordering/order_detail";  // OrderingOrderDetailArgs
    static constexpr const char* kSplitOrder = "/sales/ordering/split_order";     // SplitOrderPageArgs
    static constexpr const char* kReturnOrderItems = "/sales/ordering/return_order_items";  // ReturnOrderItemsPageArgs
    static constexpr const char* kSelectTable = "/sales/ordering/select_table";   // OdrSelectTableArgs
    static constexpr const char* kPrintCheckingBill = "/sales/ordering/print_checking_bill";  // PrintCheckingBillPageArgs
    // OrderingSelectProductArgs; the tablet's arguments and none (the counter sale) are taken too.
    static constexpr const char* kSelectProduct = "/sales/ordering/select_product";
    static constexpr const char* kScanQrTable = "/sales/ordering/scan_qr_table";  // ScanQrTableArgs
};
