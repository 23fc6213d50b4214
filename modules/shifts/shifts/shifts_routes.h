#pragma once

#include <optional>

#include "initializer/route_description.h"

// The working pages of a shift. Names are compared exactly; a name this module does not serve,
// or a required argument of another type, yields nothing, so the router asks the next module.
class ShiftsRoutes {
public:
    static constexpr const char* kOpenShift = "/open_shift";        // OpenShiftPageArgs, optional
    static constexpr const char* kCloseShift = "/close_shift";      // CloseShiftPageArgs, optional
    static constexpr const char* kShiftOrders = "/shift_orders";    // ShiftOrdersPageArgs
    static constexpr const char* kHistoryShifts = "/history_shifts";
    static constexpr const char* kShiftDetail = "/shift_detail";    // ShiftDetailPageArgs

    static std::optional<RouteSpec> generate(const RouteSettings& settings);
};

// The shift settings pages.
class ShiftSettingRoutes {
public:
    static constexpr const char* kShiftSetting = "/shift_setting_page";
    static constexpr const char* kReasonSetting = "/reason_setting_page";  // ReasonSettingArgs
    static constexpr const char* kSelectShiftInventory = "/select_shift_inventory_page";  // SelectShiftInventoryArgs

    static std::optional<RouteSpec> generate(const RouteSettings& settings);
};
