#include "data/entities/order/order_customer.h"

#include "data/entities/order/order.h"

namespace {
std::optional<QString> orderCustomerText(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}
Json orderCustomerValue(const std::optional<QString>& text) {
    return text ? Json(text->toStdString()) : Json(nullptr);
}
}  // namespace

Json OrderCustomer::toJson() const {
    return Json{{"id", id},
                {"groupid", groupId ? Json(*groupId) : Json(nullptr)},
                {"name", name.toStdString()},
                {"phone_number", orderCustomerValue(phoneNumber)},
                {"email", orderCustomerValue(email)},
                {"address", orderCustomerValue(address)},
                {"country_id", countryId},
                {"country_name", countryName.toStdString()}};
}

std::optional<OrderCustomer> OrderCustomer::fromJson(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto id = json.find("id");
    if (id == json.end() || !id->is_number_integer()) return std::nullopt;
    OrderCustomer customer;
    customer.id = id->get<std::int64_t>();
    if (const auto g = json.find("groupid"); g != json.end() && g->is_number_integer())
        customer.groupId = g->get<std::int64_t>();
    customer.name = orderCustomerText(json, "name").value_or(QString());
    customer.phoneNumber = orderCustomerText(json, "phone_number");
    customer.email = orderCustomerText(json, "email");
    customer.address = orderCustomerText(json, "address");
    if (const auto c = json.find("country_id"); c != json.end() && c->is_number_integer())
        customer.countryId = c->get<std::int64_t>();
    customer.countryName = orderCustomerText(json, "country_name").value_or(customer.countryName);
    return customer;
}

OrderCustomer OrderCustomer::fromOrder(const Order& order) {
    OrderCustomer customer;
    customer.id = order.customerId.value_or(0);
    customer.name = order.customerName.value_or(QString());
    customer.address = order.customerAddress;
    customer.phoneNumber = order.customerPhoneNumber;
    customer.email = order.customeEmail;
    return customer;
}
