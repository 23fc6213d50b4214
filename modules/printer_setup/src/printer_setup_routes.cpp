#include "printer_setup/printer_setup_routes.h"

#include "printer_setup/config_printer_cut_beep_page.h"
#include "printer_setup/manage_printer_page.h"
#include "printer_setup/printer_detail_page.h"

std::optional<RouteSpec> PrinterSetupRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kManagePrinter)) {
        return RouteSpec{settings,
                         [](const RouteSettings&) -> QWidget* {
                             return new ManagePrinterPage(ManagePrinterPage::Environment::standard());
                         },
                         false};
    }
    if (settings.name == QLatin1String(kPrinterDetail)) {
        if (!settings.arguments.canConvert<PrinterDetailPageArgs>()) return std::nullopt;
        return RouteSpec{settings,
                         [](const RouteSettings& s) -> QWidget* {
                             return new PrinterDetailPage(s.arguments.value<PrinterDetailPageArgs>(),
                                                          PrinterDetailPage::Environment::standard());
                         },
                         false};
    }
    if (settings.name == QLatin1String(kConfigCutBeep)) {
        if (!settings.arguments.canConvert<ConfigPrinterCutBeepArgs>()) return std::nullopt;
        return RouteSpec{settings,
                         [](const RouteSettings& s) -> QWidget* {
                             return new ConfigPrinterCutBeepPage(s.arguments.value<ConfigPrinterCutBeepArgs>(),
                                                                 ConfigPrinterCutBeepPage::Environment::standard());
                         },
                         false};
    }
    return std::nullopt;
}
