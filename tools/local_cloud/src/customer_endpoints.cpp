#include "local_cloud/local_cloud.h"

#include <QString>

#include <algorithm>
#include <functional>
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


// --- points, histories, treatment cards and card issuance ---
// Each seeded customer has 20 point lines (source types 1..10 in turn), 3 rank lines and 17
// card movements; customer 7001 holds 23 treatment cards, the others 2. The histories are GETs
// whose filter travels as the JSON body; "customer_id" and "shop_id" are required, as the real
// service requires them. State "customerCards" keeps issuances ("issuances", by order id:
// tests set the server's answer) and treatment-card edits.

Json& customerCardsState(LocalCloud& cloud) {
    Json& state = cloud.state("customerCards");
    if (state.is_null()) {
        state = Json::object();
        state["issuances"] = Json::object();
        state["expiry"] = Json::object();
        state["nextBatch"] = 501;
    }
    return state;
}

std::int64_t customerEndpointsNumber(const Json& body, const char* key, std::int64_t fallback) {
    const Json id = body.is_object() ? customerEndpointsId(body.value(key, Json())) : Json();
    return id.is_null() ? fallback : id.get<std::int64_t>();
}

// One page of `total` generated items under "list_items"; without "limit" the server's page of 15.
CloudAnswer customerEndpointsHistoryPage(const CloudRequest& request, int total,
                                         const std::function<Json(std::int64_t customer, int n)>& item) {
    const Json body = request.json();
    if (!body.is_object() || !body.contains("shop_id")) return customerEndpointsBadRequest("shop_id is required");
    const std::int64_t customer = customerEndpointsNumber(body, "customer_id", 0);
    if (customer == 0) return customerEndpointsBadRequest("customer_id is required");
    const std::int64_t page = std::max<std::int64_t>(1, customerEndpointsNumber(body, "page", 1));
    const std::int64_t limit = std::clamp<std::int64_t>(customerEndpointsNumber(body, "limit", 15), 1, 100);
    Json items = Json::array();
    for (std::int64_t n = (page - 1) * limit; n < std::min<std::int64_t>(total, page * limit); ++n) {
        items.push_back(item(customer, int(n)));
    }
    return CloudAnswer::ok({{"current_page", page},
                            {"total_page", (total + limit - 1) / limit},
                            {"item_per_page", limit},
                            {"list_items", std::move(items)}});
}

CloudAnswer getCustomerPoint(LocalCloud& cloud, const CloudRequest& request) {
    const std::optional<std::int64_t> id = request.pathId();
    const Json* c = id ? customerEndpointsFind(customerEndpointsState(cloud)["customers"], Json(*id)) : nullptr;
    if (c == nullptr) return CloudAnswer::ok(Json());
    const std::int64_t n = *id - 7000;
    Json data = {{"order_count", n},
                 {"total_earn_point", c->value("total_point", 0.0) + 5},
                 {"accumulate_point_status", 1},
                 {"allow_pay_after_order_num_flg", 1},
                 {"pay_after_order_num", 3},
                 {"allow_conversion_point_flg", 1},
                 {"conversion_point_value", 10},
                 {"conversion_point_cash", 1000},
                 {"total_point", c->value("total_point", 0.0)}};
    data["member_card"] = n % 2 == 0 ? Json{{"id", 41}, {"card_name", "Vàng"}, {"discount_value", 5},
                                            {"discount_type", 0}, {"shop_id", cloud.demoShopId()}}
                                     : Json::object();
    return CloudAnswer::ok(std::move(data));
}

CloudAnswer pointCustomerHistories(LocalCloud&, const CloudRequest& request) {
    return customerEndpointsHistoryPage(request, 20, [](std::int64_t customer, int n) {
        return Json{{"id", "PH" + std::to_string(customer) + "-" + std::to_string(n)},
                    {"order_code", "HD" + std::to_string(1000 + n)},
                    {"order_date", "2026-12-01 10:00:00"},
                    {"point", 10}, {"accumulation_point", 10}, {"source_type", 1 + n % 10},
                    {"before_total_point", 100 + n}, {"after_total_point", 110 + n},
                    {"shop_name", "Zentil Demo"}, {"cashier_name", "Thu ngân"}};
    });
}

CloudAnswer pointCustomerCardHistories(LocalCloud&, const CloudRequest& request) {
    return customerEndpointsHistoryPage(request, 3, [](std::int64_t customer, int n) {
        return Json{{"id", 60 + n}, {"customer_id", customer}, {"customer_point", 100 * (n + 1)},
                    {"rank_buy_amount", 1000000 * (n + 1)}, {"card_name", n == 2 ? "Vàng" : "Bạc"},
                    {"card_start_date", "2026-01-01"}, {"card_expire_date", "2027-01-01"},
                    {"created_at", "2026-01-01 08:00:00"}, {"rank_card_id", 40 + n}};
    });
}

CloudAnswer customerInventoryHistories(LocalCloud&, const CloudRequest& request) {
    return customerEndpointsHistoryPage(request, 17, [](std::int64_t customer, int n) {
        const bool topUp = n % 3 == 0;
        return Json{{"id", 800 + n}, {"customer_id", customer}, {"product_name", "Thẻ tiền 500k"},
                    {"card_use_amount", topUp ? 500000 : 0},
                    {"card_withdraw_amount", n % 3 == 2 ? -20000 : 0},
                    {"refund_amount", 0}, {"code", "BH" + std::to_string(100 + n)},
                    {"created_at", "2026-12-02 09:00:00"}, {"card_id", "LOGIN" + std::to_string(n)}};
    });
}

CloudAnswer treatmentCards(LocalCloud& cloud, const CloudRequest& request) {
    const std::int64_t customer = customerEndpointsNumber(request.json(), "customer_id", 0);
    const Json expiry = customerCardsState(cloud)["expiry"];
    return customerEndpointsHistoryPage(request, customer == 7001 ? 23 : 2,
                                        [&expiry](std::int64_t owner, int n) {
        const std::string id = std::to_string(owner * 100 + n);
        return Json{{"id", owner * 100 + n}, {"customer_id", owner}, {"product_name", "Gói gội đầu"},
                    {"card_type", 0}, {"expiration_date", expiry.value(id, std::string("2027-06-30 23:59:59"))},
                    {"scan_card_id", "TC" + id}};
    });
}

CloudAnswer updateTreatmentCard(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const Json id = body.is_object() ? customerEndpointsId(body.value("customer_treatment_card_id", Json())) : Json();
    if (id.is_null() || !body.value("expiration_date", Json()).is_string()) {
        return customerEndpointsBadRequest("customer_treatment_card_id and expiration_date are required");
    }
    customerCardsState(cloud)["expiry"][id.dump()] = body["expiration_date"];
    return CloudAnswer::ok(Json());
}

// With "check_prepaid_card_issuance" the issuance state of the order (tests set it; an order
// they did not set has none); otherwise the cards sold by the order.
CloudAnswer getCardInfo(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const std::string order = body.is_object() && body.value("order_id", Json()).is_string()
                                  ? body["order_id"].get<std::string>() : std::string();
    const Json issuance = customerCardsState(cloud)["issuances"].value(order, Json());
    if (body.is_object() && body.contains("check_prepaid_card_issuance")) {
        return CloudAnswer::ok(issuance.is_null() ? Json{{"order_id", order},
                                                         {"prepaid_card_issuance_status", "not_required"}}
                                                  : issuance);
    }
    return CloudAnswer::ok(issuance.is_object() ? issuance.value("cards", Json::array()) : Json::array());
}

CloudAnswer generateCustomerCard(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.contains("type")) return customerEndpointsBadRequest("type is required");
    Json& state = customerCardsState(cloud);
    const std::int64_t batch = state["nextBatch"].get<std::int64_t>();
    state["nextBatch"] = batch + 1;
    state["lastGeneration"] = body;
    return CloudAnswer::ok({{"id", batch}});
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
    const QString get = QStringLiteral("GET");
    cloud.route(get, QStringLiteral("/api/customers/{id}/point"), getCustomerPoint);
    cloud.route(get, QStringLiteral("/api/pointCustomerHistories"), pointCustomerHistories);
    cloud.route(get, QStringLiteral("/api/pointCustomerCardHistories"), pointCustomerCardHistories);
    cloud.route(get, QStringLiteral("/api/customerInventoryHistories"), customerInventoryHistories);
    cloud.route(get, QStringLiteral("/api/treatmentCards"), treatmentCards);
    cloud.route(post, QStringLiteral("/api/customer/updateTreatmentCard"), updateTreatmentCard);
    cloud.route(post, QStringLiteral("/api/getCardInfo"), getCardInfo);
    cloud.route(post, QStringLiteral("/api/generateCustomerCard"), generateCustomerCard);
}

}  // namespace local_cloud
