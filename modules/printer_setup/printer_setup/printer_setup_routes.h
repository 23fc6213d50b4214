#pragma once

#include "initializer/route_description.h"

#include <optional>

// The printer setup's routes; names this module has no page for yet give nothing, so a later
// module of the router may answer them.
class PrinterSetupRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);

    static constexpr const char* kManagePrinter = "/manage_printer_page";
    static constexpr const char* kSetupOptionPrint = "/printer_setup/setup_option_print";
    static constexpr const char* kPrinterDetail = "/printer_setup/printer_detail";
    static constexpr const char* kConfigAdvanced = "/printer_setup/printer_detail/config_advanced";
    static constexpr const char* kConfigCutBeep = "/printer_setup/printer_detail/config_cut_beep";
    static constexpr const char* kChangeIp = "/printer_setup/printer_detail/change_ip";
};
