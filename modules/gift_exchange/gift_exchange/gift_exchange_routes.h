#pragma once

#include <QMetaType>

#include <optional>

#include "data/catalogue/product_read_params.h"
#include "initializer/route_description.h"

// Arguments of the exchange page: the programme.
struct GiftExchangePageArgs {
    GiftExchangeDto program;
};

Q_DECLARE_METATYPE(GiftExchangePageArgs)

// The gift exchange's routes, answered by name in the order below.
class GiftExchangeRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);

    static constexpr const char* kList = "/gift-exchange-list";
    static constexpr const char* kHistory = "/gift-exchange-history";
    static constexpr const char* kExchange = "/gift-exchange";  // GiftExchangePageArgs, required
    static constexpr const char* kCart = "/gift-exchange-cart";
};
