#pragma once

#include <optional>

#include "initializer/route_description.h"

// The working pages of a shift. Names are compared exactly; a name this module does not serve
// yields nothing, so the router asks the next module. "/shift_orders", "/history_shifts" and
// "/shift_detail" are named here for their callers and are served once their pages exist.
class ShiftsRoutes {
public:
    static constexpr const char* kOpenShift = "/open_shift";        // OpenShiftPageArgs, optional
    static constexpr const char* kCloseShift = "/close_shift";      // CloseShiftPageArgs, optional
    static constexpr const char* kShiftOrders = "/shift_orders";    // ShiftOrdersPageArgs
    static constexpr const char* kHistoryShifts = "/history_shifts";
    static constexpr const char* kShiftDetail = "/shift_detail";    // ShiftDetailPageArgs

    static std::optional<RouteSpec> generate(const RouteSettings& settings);
};

// The shift settings pages; "/reason_setting_page" is served here, the other two once their
// pages exist.
class ShiftSettingRoutes {
public:
    static constexpr const char* kShiftSetting = "/shift_setting_page";
    static constexpr const char* kReasonSetting = "/reason_setting_page";  // ReasonSettingArgs
    static constexpr const char* kSelectShiftInventory = "/select_shift_inventory_page";

    static std::optional<RouteSpec> generate(const RouteSettings& settings);
};
