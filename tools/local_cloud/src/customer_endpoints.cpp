#include "local_cloud/local_cloud.h"

#include <QString>

#include <algorithm>
#include <string>

// The customer family of the system API for the demo shop: 40 seeded customers (with groups,
// debts and the secrets real answers carry), their lookups and edits, the debt reports, the
// customer groups and the partner and branch lists. The state "customers" keeps every change
// for the run; tests change it to play another server.
namespace local_cloud {
namespace {

constexpr int kCustomerEndpointsSeeded = 40;

Json customerEndpointsSeedCustomer(int n, std::int64_t shopId) {
    const std::string index = std::to_string(n);
    Json c = Json::object();
    c["id"] = 7000 + n;
    c["shop_id"] = shopId;
    c["name"] = "Khách hàng " + index;
    c["image"] = "https://img.demo.zentil.local/customers/" + index + ".png";
    c["groupid"] = 301 + n % 3;
    c["group_name"] = n % 3 == 0 ? "Khách lẻ" : (n % 3 == 1 ? "Khách VIP" : "Đại lý");
    c["address"] = index + " Lê Lợi, Quận 1";
    c["tel"] = "0909" + std::string(6 - index.size(), '0') + index;
    c["email"] = "khach" + index + "@demo.zentil.local";
    c["code"] = "KH" + std::string(4 - index.size(), '0') + index;
    c["scan_card_id"] = "SC" + index;
    c["customer_flg"] = 1;
    c["supplier_flg"] = n % 10 == 0 ? 1 : 0;
    c["status"] = n % 13 == 0 ? 0 : 1;
    c["debt"] = n % 4 == 0 ? 150000 : 0;
    c["total_point"] = 10.5 * n;
    c["rankcard_start_date"] = "2026-01-0" + std::to_string(1 + n % 9);
    c["cardrank_expire_date"] = "2027-01-01";
    c["customer_username"] = "kh" + index;
    c["tax_code"] = n % 5 == 0 ? "03012345" + index : "";
    c["type_customer"] = n % 5 == 0 ? 1 : 0;
    c["allow_use_order_customer_info_for_invoice"] = 1;
    // What real answers carry and a client must never keep or send back.
    c["password"] = "hash-" + index;
    c["email_password"] = "mail-" + index;
    c["otp_code"] = "8" + std::string(4 - index.size(), '0') + index;
    c["token"] = "customer-token-" + index;
    return c;
}

Json customerEndpointsSeedGroup(std::int64_t id, const char* name, int defaultFlg, std::int64_t shopId) {
    Json g = Json::object();
    g["id"] = id;
    g["shop_id"] = shopId;
    g["group_name"] = name;
    g["memo"] = "";
    g["usevat"] = "8";
    g["allow_debt_percent"] = 20.0;
    g["total_product_buy_per_day"] = 0;
    g["group_code"] = "G" + std::to_string(id);
    g["default_flg"] = defaultFlg;
    g["can_action"] = 1;
    return g;
}

Json& customerEndpointsState(LocalCloud& cloud) {
    Json& state = cloud.state("customers");
    if (state.is_null()) {
        const std::int64_t shop = cloud.demoShopId();
        state = Json::object();
        state["customers"] = Json::array();
        for (int n = 1; n <= kCustomerEndpointsSeeded; ++n) {
            state["customers"].push_back(customerEndpointsSeedCustomer(n, shop));
        }
        state["groups"] = Json::array({customerEndpointsSeedGroup(301, "Khách lẻ", 1, shop),
                                       customerEndpointsSeedGroup(302, "Khách VIP", 0, shop),
                                       customerEndpointsSeedGroup(303, "Đại lý", 0, shop)});
        // Unpaid orders and prepaid-card debt per customer id.
        state["debts"] = Json::object();
        for (int n = 4; n <= kCustomerEndpointsSeeded; n += 4) {
            state["debts"][std::to_string(7000 + n)] = {{"orders", 2}, {"prepaid", n % 8 == 0 ? 1 : 0}};
        }
        state["companies"] = Json::array({{{"tax_code", "0312345678"},
                                           {"name", "Công ty TNHH Cà Phê Sáng"},
                                           {"representative", "Trần Thị Bình"},
                                           {"address", "12 Nguyễn Huệ, Quận 1"},
                                           {"identification_number", "079123456789"}}});
        state["agencies"] = Json::array({{{"id", 901}, {"name", "Nhà cung cấp Sữa Tươi"}, {"branch_flg", 0}},
                                         {{"id", 902}, {"name", "Nhà cung cấp Bánh"}, {"branch_flg", 0}}});
        state["branches"] = Json::array({{{"id", 951}, {"name", "Chi nhánh Quận 3"}, {"branch_flg", 1},
                                          {"system_shop_id", shop + 1}}});
        state["nextId"] = 7000 + kCustomerEndpointsSeeded + 1;
    }
    return state;
}

Json* customerEndpointsFind(Json& list, const Json& id) {
    for (Json& entry : list) {
        if (entry.is_object() && entry.value("id", Json()) == id) return &entry;
    }
    return nullptr;
}

// Ids arrive as numbers or as their text ("id": "7004").
Json customerEndpointsId(const Json& value) {
    if (value.is_string()) {
        bool ok = false;
        const qlonglong id = QString::fromStdString(value.get<std::string>()).toLongLong(&ok);
        return ok ? Json(std::int64_t(id)) : Json();
    }
    return value.is_number_integer() ? value : Json();
}

CloudAnswer customerEndpointsBadRequest(const char* what) {
    return CloudAnswer::error(400, 400, QString::fromLatin1(what));
}

// Every key sent replaces the kept value, as the real service does: a partial form resets.
CloudAnswer customerEndpointsEdit(Json& list, const CloudRequest& request, const char* notFound) {
    const Json body = request.json();
    Json* kept = body.is_object() ? customerEndpointsFind(list, customerEndpointsId(body.value("id", Json())))
                                  : nullptr;
    if (kept == nullptr) return CloudAnswer::error(400, 404, QString::fromLatin1(notFound));
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (it.key() != "locale") (*kept)[it.key()] = it.value();
    }
    return CloudAnswer::ok(*kept);
}

// `data` true when the body's "id" was held, null otherwise.
CloudAnswer customerEndpointsRemove(Json& list, const CloudRequest& request) {
    const Json body = request.json();
    const Json id = body.is_object() ? customerEndpointsId(body.value("id", Json())) : Json();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->value("id", Json()) == id) {
            list.erase(it);
            return CloudAnswer::ok(true);
        }
    }
    return CloudAnswer::ok(Json());
}

CloudAnswer getListCustomer(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.contains("shop_id")) return customerEndpointsBadRequest("shop_id is required");
    const auto number = [&body](const char* key, std::int64_t fallback) {
        const Json v = body.value(key, Json());
        if (v.is_number_integer()) return v.get<std::int64_t>();
        if (v.is_string()) return std::int64_t(QString::fromStdString(v.get<std::string>()).toLongLong());
        return fallback;
    };
    const std::int64_t page = std::max<std::int64_t>(1, number("page", 1));
    const std::int64_t limit = std::clamp<std::int64_t>(number("limit", 15), 1, 100);
    const std::string search = body.value("customer_name", Json("")).is_string()
                                   ? body.value("customer_name", std::string())
                                   : std::string();
    Json matches = Json::array();
    for (const Json& c : customerEndpointsState(cloud)["customers"]) {
        if (!search.empty() && c.value("name", std::string()).find(search) == std::string::npos &&
            c.value("tel", std::string()).find(search) == std::string::npos) {
            continue;
        }
        matches.push_back(c);
    }
    const std::int64_t total = std::int64_t(matches.size());
    Json items = Json::array();
    for (std::int64_t i = (page - 1) * limit; i < std::min(total, page * limit); ++i) {
        items.push_back(matches[std::size_t(i)]);
    }
    Json data = Json::object();
    data["current_page"] = page;
    data["total_page"] = (total + limit - 1) / limit;
    data["item_per_page"] = limit;
    data["customers"] = std::move(items);
    return CloudAnswer::ok(std::move(data));
}

// The info lookup answers in the customer-map form ("address_delivery", "rank_card_start_date").
CloudAnswer getCustomerInfo(LocalCloud& cloud, const CloudRequest& request) {
    const std::string search = request.query.queryItemValue(QStringLiteral("search"),
                                                            QUrl::FullyDecoded).toStdString();
    if (search.empty()) return CloudAnswer::ok(Json());
    for (const Json& c : customerEndpointsState(cloud)["customers"]) {
        if (c.value("code", std::string()) == search || c.value("tel", std::string()) == search ||
            c.value("scan_card_id", std::string()) == search) {
            Json answer = c;
            answer["rank_card_start_date"] = c.value("rankcard_start_date", Json());
            answer["rank_card_expire_date"] = c.value("cardrank_expire_date", Json());
            return CloudAnswer::ok(std::move(answer));
        }
    }
    return CloudAnswer::ok(Json());
}

// An unknown id is answered with a success envelope and no data, as the real service does.
CloudAnswer getCustomerSupplierDetail(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.contains("id")) return customerEndpointsBadRequest("id is required");
    const Json* c = customerEndpointsFind(customerEndpointsState(cloud)["customers"],
                                          customerEndpointsId(body["id"]));
    return CloudAnswer::ok(c ? *c : Json());
}

CloudAnswer getCustomerInfoByTaxCode(LocalCloud& cloud, const CloudRequest& request) {
    const std::string taxCode =
        request.query.queryItemValue(QStringLiteral("tax_code"), QUrl::FullyDecoded).toStdString();
    for (const Json& company : customerEndpointsState(cloud)["companies"]) {
        if (company.value("tax_code", std::string()) == taxCode) return CloudAnswer::ok(company);
    }
    return CloudAnswer::ok(Json::object());
}

CloudAnswer newCustomer(LocalCloud& cloud, const CloudRequest& request) {
    Json body = request.json();
    if (!body.is_object() || body.value("name", Json()).is_null()) {
        return customerEndpointsBadRequest("name is required");
    }
    Json& state = customerEndpointsState(cloud);
    body["id"] = state["nextId"];
    state["nextId"] = state["nextId"].get<std::int64_t>() + 1;
    body.erase("locale");
    state["customers"].push_back(body);
    return CloudAnswer::ok(std::move(body));
}

CloudAnswer editCustomer(LocalCloud& cloud, const CloudRequest& request) {
    return customerEndpointsEdit(customerEndpointsState(cloud)["customers"], request, "Customer not found");
}

CloudAnswer deleteCustomer(LocalCloud& cloud, const CloudRequest& request) {
    return customerEndpointsRemove(customerEndpointsState(cloud)["customers"], request);
}

CloudAnswer checkDebtOrders(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const Json id = body.is_object() ? customerEndpointsId(body.value("customer_ids", Json())) : Json();
    if (id.is_null()) return customerEndpointsBadRequest("customer_ids is required");
    const Json debt = customerEndpointsState(cloud)["debts"].value(id.dump(), Json::object());
    return CloudAnswer::ok({{"count_debt_orders", debt.value("orders", 0)},
                            {"count_debt_orders_prepaid_card", debt.value("prepaid", 0)}});
}

CloudAnswer reportDebtOrder(LocalCloud& cloud, const CloudRequest&) {
    Json& state = customerEndpointsState(cloud);
    Json details = Json::array();
    double total = 0;
    for (auto it = state["debts"].begin(); it != state["debts"].end(); ++it) {
        const Json* c = customerEndpointsFind(state["customers"], Json(std::stoll(it.key())));
        const double debt = 150000.0 * it.value().value("orders", 0);
        total += debt;
        details.push_back({{"customer_id", std::stoll(it.key())},
                           {"customer_name", c ? c->value("name", Json()) : Json()},
                           {"total_orders", it.value().value("orders", 0)},
                           {"total_debt", debt},
                           {"customer_phone_number", c ? c->value("tel", Json()) : Json()}});
    }
    return CloudAnswer::ok({{"total_debt", total}, {"details", std::move(details)}});
}

CloudAnswer reportDebtOrderDetail(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const Json id = body.is_object() ? customerEndpointsId(body.value("customer_id", Json())) : Json();
    const Json debt = customerEndpointsState(cloud)["debts"].value(id.dump(), Json::object());
    Json details = Json::array();
    for (int i = 0; i < debt.value("orders", 0); ++i) {
        details.push_back({{"order_code", "HD" + std::to_string(100 + i)}, {"debt", 150000.0}});
    }
    return CloudAnswer::ok({{"total_debt", 150000.0 * debt.value("orders", 0)}, {"details", details}});
}

CloudAnswer getListCustomerGroup(LocalCloud& cloud, const CloudRequest&) {
    return CloudAnswer::ok(customerEndpointsState(cloud)["groups"]);
}

CloudAnswer newCustomerGroup(LocalCloud& cloud, const CloudRequest& request) {
    Json body = request.json();
    if (!body.is_object() || body.value("group_name", Json()).is_null()) {
        return customerEndpointsBadRequest("group_name is required");
    }
    Json& state = customerEndpointsState(cloud);
    std::int64_t next = 301;
    for (const Json& g : state["groups"]) next = std::max(next, g.value("id", std::int64_t(0)) + 1);
    body["id"] = next;
    body.erase("locale");
    state["groups"].push_back(body);
    return CloudAnswer::ok(std::move(body));
}

CloudAnswer editCustomerGroup(LocalCloud& cloud, const CloudRequest& request) {
    return customerEndpointsEdit(customerEndpointsState(cloud)["groups"], request, "Group not found");
}

CloudAnswer deleteCustomerGroup(LocalCloud& cloud, const CloudRequest& request) {
    return customerEndpointsRemove(customerEndpointsState(cloud)["groups"], request);
}

// With "customer_flg" the partner customers (the suppliers); otherwise partners and branches.
CloudAnswer getListCustomerAgency(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    Json& state = customerEndpointsState(cloud);
    if (body.is_object() && body.contains("customer_flg")) {
        Json list = Json::array();
        for (const Json& c : state["customers"]) {
            if (c.value("supplier_flg", 0) == 1) list.push_back(c);
        }
        return CloudAnswer::ok(std::move(list));
    }
    return CloudAnswer::ok({{"agency_list", state["agencies"]}, {"branch_list", state["branches"]}});
}

}  // namespace

void addCustomerEndpoints(LocalCloud& cloud) {
    const QString post = QStringLiteral("POST");
    cloud.route(post, QStringLiteral("/api/getListCustomer"), getListCustomer);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/customers/info"), getCustomerInfo);
    cloud.route(post, QStringLiteral("/api/getCustomerSupplierDetail"), getCustomerSupplierDetail);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/v2/getCustomerInfoByTaxCode"),
                getCustomerInfoByTaxCode);
    cloud.route(post, QStringLiteral("/api/newCustomer"), newCustomer);
    cloud.route(post, QStringLiteral("/api/editCustomer"), editCustomer);
    cloud.route(post, QStringLiteral("/api/deleteCustomer"), deleteCustomer);
    cloud.route(post, QStringLiteral("/api/checkDebtOrders"), checkDebtOrders);
    cloud.route(post, QStringLiteral("/api/v2/reportDebtOrder"), reportDebtOrder);
    cloud.route(post, QStringLiteral("/api/v2/reportDebtOrder/detail"), reportDebtOrderDetail);
    cloud.route(post, QStringLiteral("/api/getListCustomerGroup"), getListCustomerGroup);
    cloud.route(post, QStringLiteral("/api/newCustomerGroup"), newCustomerGroup);
    cloud.route(post, QStringLiteral("/api/editCustomerGroup"), editCustomerGroup);
    cloud.route(post, QStringLiteral("/api/deleteCustomerGroup"), deleteCustomerGroup);
    cloud.route(post, QStringLiteral("/api/getListCustomerAgency"), getListCustomerAgency);
}

}  // namespace local_cloud
