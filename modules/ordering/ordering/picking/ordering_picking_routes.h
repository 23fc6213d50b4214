#pragma once

#include <optional>

#include "initializer/route_description.h"

// The ordering module's picking pages: the single-product sale and the product picker. Until
// the ordering module's whole route table lands, these names are served here.
class OrderingPickingRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);

    static constexpr const char* kSingleProduct = "/sales/ordering/single_product";  // no argument
    // ProductPickerPageArgs
    static constexpr const char* kProductPicker = "/sales/ordering/product_picker";
};
