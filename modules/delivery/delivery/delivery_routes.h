#pragma once

#include <QMetaType>

#include <optional>

#include "data/entities/order/order.h"
#include "initializer/route_description.h"

// The saved order that the delivery detail page shows.
struct DetailOrderDeliveryArgs {
    Order order;
};
Q_DECLARE_METATYPE(DetailOrderDeliveryArgs)

// The order whose carrier is chosen, and where the chosen order goes.
struct DeliveryUnitPageArgs {
    Order order;
    std::function<void(Order)> onSelected;
};
Q_DECLARE_METATYPE(DeliveryUnitPageArgs)

// The delivery screens by route name: the delivery order page, its detail, the carrier
// selection and the delivery partner list.
class DeliveryRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);

    static constexpr const char* kOrderingDelivery = "/sales/ordering/delivery";
    static constexpr const char* kDetail = "/sales/ordering/delivery/detail_order_delivery_page";
    static constexpr const char* kDeliveryUnit = "/sales/ordering/delivery/delivery_unit";
    static constexpr const char* kIntegrationDeliveryUnit = "/sales/ordering/delivery/integration_delivery_unit";
};
