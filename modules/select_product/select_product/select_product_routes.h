#pragma once

#include <optional>

#include "initializer/route_description.h"

// The item-picking module's route table. Every caller passes the argument class its route
// names; a route whose page this build does not have yet answers none, like an unknown name.
class SelectProductRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);

    static constexpr const char* kSelectProduct = "/select_product";       // SelectProductPageArgs
    static constexpr const char* kConfig = "/select_product/config";       // ConfigProductPageArgs
    static constexpr const char* kScan = "/select_product/scan";           // ScanProductPageArgs
    static constexpr const char* kHourlyPreview = "/select_product/hourly_preview";
};
