#include <QtMath>

#include "local_cloud/local_cloud.h"

// Delivery partners of the demo shop and a fake carrier that prices by distance. The partners
// sit in the state "deliveryPartners" so that a test can link, unlink or replace them; the
// shop's point (where parcels are picked up) in "deliveryShopPoint".
namespace local_cloud {
namespace {

constexpr std::int64_t kDeliveryCategoryId = 2;
constexpr std::int64_t kDeliveryOwnPartnerId = 2;

Json& deliveryPartnersState(LocalCloud& cloud) {
    Json& state = cloud.state("deliveryPartners");
    if (!state.is_array()) {
        // Two partners: one linked with two services, one not linked yet.
        state = Json::array(
            {{{"id", 5},
              {"name", "Giao Nhanh"},
              {"category_id", kDeliveryCategoryId},
              {"logo_url", ""},
              {"description", "Giao trong ngày"},
              {"partner_shop_id", "0901234567"},
              {"base_fee", 15000},
              {"fee_per_km", 5000},
              {"services", Json::array({{{"service_id", "GN-BIKE"}, {"service_name", "Xe máy"}},
                                        {{"service_id", "GN-VAN"}, {"service_name", "Xe tải nhỏ"}}})},
              {"options",
               {{"name", "Quán Demo"},
                {"phone", "0901234567"},
                {"email", "demo@example.com"},
                {"address", "1 Lê Duẩn"},
                {"services", Json::array({{{"service_id", "GN-BIKE"}, {"service_name", "Xe máy"}}})}}}},
             {{"id", 6},
              {"name", "Chở Hàng"},
              {"category_id", kDeliveryCategoryId},
              {"logo_url", ""},
              {"description", "Giao tiết kiệm"},
              {"base_fee", 10000},
              {"fee_per_km", 4000},
              {"services", Json::array({{{"service_id", "CH-ECO"}, {"service_name", "Tiết kiệm"}}})}}});
    }
    return state;
}

Json& deliveryShopPoint(LocalCloud& cloud) {
    Json& point = cloud.state("deliveryShopPoint");
    if (!point.is_object()) point = Json{{"lat", 10.7797}, {"lng", 106.6990}};
    return point;
}

std::int64_t deliveryNumber(const Json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_string()) return QString::fromStdString(value.get<std::string>()).toLongLong();
    return 0;
}

Json* deliveryPartnerOf(LocalCloud& cloud, std::int64_t id) {
    for (Json& partner : deliveryPartnersState(cloud))
        if (partner.value("id", std::int64_t(0)) == id) return &partner;
    return nullptr;
}

// What the client sees of a partner: no pricing internals.
Json deliveryPartnerView(const Json& partner) {
    Json view = partner;
    view.erase("base_fee");
    view.erase("fee_per_km");
    view.erase("services");
    return view;
}

double deliveryDistanceKm(double lat1, double lng1, double lat2, double lng2) {
    const double r = 6371.0;
    const double dLat = qDegreesToRadians(lat2 - lat1);
    const double dLng = qDegreesToRadians(lng2 - lng1);
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(qDegreesToRadians(lat1)) *
                                                                   std::cos(qDegreesToRadians(lat2)) *
                                                                   std::sin(dLng / 2) * std::sin(dLng / 2);
    return r * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

// A fee rounded up to the next thousand, as carriers quote.
double deliveryFee(double base, double perKm, double km) {
    return std::ceil((base + perKm * km) / 1000.0) * 1000.0;
}

CloudAnswer estimateFee(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.value("latitude", Json()).is_number() || !body.value("longitude", Json()).is_number())
        return CloudAnswer::error(400, 400, QStringLiteral("latitude and longitude are required"));
    if (!body.value("packages", Json()).is_array() || body["packages"].empty())
        return CloudAnswer::error(400, 400, QStringLiteral("packages are required"));
    const Json& shop = deliveryShopPoint(cloud);
    const double km = deliveryDistanceKm(shop["lat"].get<double>(), shop["lng"].get<double>(),
                                         body["latitude"].get<double>(), body["longitude"].get<double>());
    const double seconds = std::round(km / 25.0 * 3600.0);
    Json answer = Json::array();
    answer.push_back({{"delivery_partner_id", kDeliveryOwnPartnerId},
                      {"delivery_partner_name", "Cửa hàng tự giao"},
                      {"estimate_fees", Json::array({{{"service_id", "Cửa hàng tự giao"},
                                                      {"service_name", "Cửa hàng tự giao"},
                                                      {"estimate_fee", 0},
                                                      {"estimate_fee_original", 0}}})}});
    for (const Json& partner : deliveryPartnersState(cloud)) {
        if (!partner.value("partner_shop_id", Json()).is_string()) continue;
        Json fees = Json::array();
        const double full = deliveryFee(partner.value("base_fee", 0.0), partner.value("fee_per_km", 0.0), km);
        for (const Json& service : partner.value("services", Json::array())) {
            // The bigger vehicle costs half as much again; the first service has a 10% discount.
            const bool van = service.value("service_id", std::string()).find("VAN") != std::string::npos;
            const double original = van ? std::ceil(full * 1.5 / 1000.0) * 1000.0 : full;
            const double charged = fees.empty() ? std::ceil(original * 0.9 / 1000.0) * 1000.0 : original;
            fees.push_back({{"service_id", service["service_id"]},
                            {"service_name", service["service_name"]},
                            {"estimate_fee_original", original},
                            {"estimate_fee", charged},
                            {"duration", seconds},
                            {"distance", std::round(km * 1000.0)}});
        }
        answer.push_back({{"delivery_partner_id", partner["id"]},
                          {"delivery_partner_name", partner["name"]},
                          {"estimate_fees", fees}});
    }
    return CloudAnswer::ok(answer);
}

CloudAnswer deliveryServices(LocalCloud& cloud, const CloudRequest& request) {
    const std::int64_t id = request.query.queryItemValue(QStringLiteral("external_app_identify_id")).toLongLong();
    const QString address = request.query.queryItemValue(QStringLiteral("address"));
    const Json* partner = deliveryPartnerOf(cloud, id);
    if (!partner) return CloudAnswer::error(400, 400, QStringLiteral("unknown partner"));
    if (address.trimmed().isEmpty()) return CloudAnswer::error(400, 400, QStringLiteral("address missing"));
    const Json& shop = deliveryShopPoint(cloud);
    return CloudAnswer::ok(Json{{"services", partner->value("services", Json::array())},
                                {"lat", shop["lat"]},
                                {"lng", shop["lng"]}});
}

}  // namespace

void addDeliveryEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/shipping/estimate-fee"), estimateFee);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/v2/delivery/services"), deliveryServices);

    // The integration paths are shared with other categories: requests about a delivery
    // partner are answered here, the rest go on to the handler routed before.
    const LocalCloud::Handler list = cloud.routeOf(QStringLiteral("GET"), QStringLiteral("/api/integrations"));
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/integrations"),
                [list](LocalCloud& c, const CloudRequest& request) {
                    if (request.query.queryItemValue(QStringLiteral("category_id")).toLongLong() != kDeliveryCategoryId)
                        return list ? list(c, request) : CloudAnswer::ok(Json::array());
                    Json out = Json::array();
                    for (const Json& partner : deliveryPartnersState(c)) out.push_back(deliveryPartnerView(partner));
                    return CloudAnswer::ok(out);
                });
    const LocalCloud::Handler reg = cloud.routeOf(QStringLiteral("POST"), QStringLiteral("/api/integrations/register"));
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/integrations/register"),
                [reg](LocalCloud& c, const CloudRequest& request) {
                    const Json body = request.json();
                    Json* partner = body.is_object()
                                        ? deliveryPartnerOf(c, deliveryNumber(body.value("external_app_identify_id", Json())))
                                        : nullptr;
                    if (!partner) return reg ? reg(c, request) : CloudAnswer::error(400, 400, QStringLiteral("unknown"));
                    const std::string shopAtPartner = body.value("partner_shop_id", std::string());
                    if (shopAtPartner.empty())
                        return CloudAnswer::error(400, 400, QStringLiteral("partner_shop_id missing"));
                    (*partner)["partner_shop_id"] = shopAtPartner;
                    (*partner)["options"] = body.value("options", Json::object());
                    return CloudAnswer::ok(deliveryPartnerView(*partner));
                });
    const LocalCloud::Handler update = cloud.routeOf(QStringLiteral("PATCH"), QStringLiteral("/api/integrations/{id}"));
    cloud.route(QStringLiteral("PATCH"), QStringLiteral("/api/integrations/{id}"),
                [update](LocalCloud& c, const CloudRequest& request) {
                    Json* partner = request.pathId() ? deliveryPartnerOf(c, *request.pathId()) : nullptr;
                    if (!partner) return update ? update(c, request) : CloudAnswer::error(400, 400, QStringLiteral("unknown"));
                    const Json body = request.json();
                    if (!partner->value("partner_shop_id", Json()).is_string())
                        return CloudAnswer::error(400, 400, QStringLiteral("partner not linked"));
                    if (body.is_object() && body.value("options", Json()).is_object()) (*partner)["options"] = body["options"];
                    return CloudAnswer::ok(Json());
                });
    const LocalCloud::Handler unreg = cloud.routeOf(QStringLiteral("POST"), QStringLiteral("/api/integrations/unregister"));
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/integrations/unregister"),
                [unreg](LocalCloud& c, const CloudRequest& request) {
                    const Json body = request.json();
                    Json* partner = body.is_object()
                                        ? deliveryPartnerOf(c, deliveryNumber(body.value("external_app_identify_id", Json())))
                                        : nullptr;
                    if (!partner) return unreg ? unreg(c, request) : CloudAnswer::error(400, 400, QStringLiteral("unknown"));
                    partner->erase("partner_shop_id");
                    partner->erase("options");
                    return CloudAnswer::ok(Json());
                });
}

}  // namespace local_cloud
