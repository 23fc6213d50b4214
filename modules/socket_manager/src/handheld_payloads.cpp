#include "socket_manager/handheld_payloads.h"

#include "common/utils/parse_utils.h"

namespace {

Json payloadText(const std::optional<QString>& text) {
    return text ? Json(text->toStdString()) : Json();
}

Json payloadOrder(const std::optional<Order>& order) {
    // Orders travel as one JSON text inside the payload, as every peer writes them.
    return order ? Json(order->toJson().toStdString()) : Json();
}

std::optional<Order> payloadReadOrder(const Json& map, const char* key) {
    if (!map.contains(key)) return std::nullopt;
    return ParseUtils::fromJsonNullable(map.at(key), [](const Json& m) { return Order::fromMap(m); });
}

std::optional<QString> payloadReadText(const Json& map, const char* key) {
    return map.contains(key) ? ParseUtils::getString(map.at(key)) : std::nullopt;
}

std::optional<std::vector<QString>> payloadReadTexts(const Json& map, const char* key) {
    if (!map.contains(key)) return std::nullopt;
    auto list = ParseUtils::getPrimitiveList<QString>(map.at(key));
    if (!list) return std::nullopt;
    return std::vector<QString>(list->begin(), list->end());
}

Json payloadTexts(const std::optional<std::vector<QString>>& texts) {
    if (!texts) return Json();
    Json list = Json::array();
    for (const auto& t : *texts) list.push_back(t.toStdString());
    return list;
}

Json payloadIntMap(const std::map<std::int64_t, std::int64_t>& map) {
    Json out = Json::object();
    for (const auto& [k, v] : map) out[std::to_string(k)] = v;
    return out;
}

// Entries whose key and value both read as integers; none when nothing is left.
std::optional<std::map<std::int64_t, std::int64_t>> payloadReadIntIntMap(const Json& map,
                                                                         const char* key) {
    if (!map.contains(key)) return std::nullopt;
    auto object = ParseUtils::getMap(map.at(key));
    if (!object) return std::nullopt;
    std::map<std::int64_t, std::int64_t> out;
    for (const auto& [k, v] : object->items()) {
        auto keyValue = ParseUtils::getInt(Json(k));
        auto value = ParseUtils::getInt(v);
        if (keyValue && value) out[*keyValue] = *value;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

QString requiredOrderId(const Json& map) {
    auto id = map.contains("orderId") ? ParseUtils::getString(map.at("orderId")) : std::nullopt;
    if (!id) throw PayloadFormatError("orderId missing");
    return *id;
}

}  // namespace

namespace print_kind {
bool isKnown(std::int64_t id) {
    return id >= 0 && id <= 35 && id != 6 && id != 9 && id != 12 && id != 14 && id != 32;
}
}  // namespace print_kind

// ---- DataFromPDA

Json DataFromPDA::toJson() const {
    Json j = Json::object();
    j["type"] = "DataFromPDA";
    j["orderId"] = orderId.toStdString();
    j["order"] = payloadOrder(order);
    j["order2"] = payloadOrder(order2);
    j["orderDeviceId"] = payloadText(orderDeviceId);
    j["action"] = wireValue(action);
    j["printOption"] = printOption ? *printOption : Json();
    j["qrData"] = qrData ? *qrData : Json();
    j["printKitchenItemIds"] = payloadTexts(printKitchenItemIds);
    j["typePrints"] = typePrints ? Json(*typePrints) : Json();
    j["mapQuantity"] = mapQuantity ? *mapQuantity : Json();
    j["orderCode"] = payloadText(orderCode);
    j["tableTo"] = payloadText(tableTo);
    j["staffName"] = payloadText(staffName);
    if (printedKitchenItemIds) j["printedKitchenItemIds"] = payloadTexts(printedKitchenItemIds);
    if (shouldUpdatePrintBill) j["shouldUpdatePrintBill"] = *shouldUpdatePrintBill;
    if (shouldUpdateExternalOrder) j["shouldUpdateExternalOrder"] = *shouldUpdateExternalOrder;
    if (selectedTemplateIds) j["selectedTemplateIds"] = payloadIntMap(*selectedTemplateIds);
    if (returnedItems) {
        Json lines = Json::array();
        for (const auto& item : *returnedItems) lines.push_back(item.toMap());
        j["returnedItems"] = lines;
    }
    return j;
}

DataFromPDA DataFromPDA::fromJson(const Json& map) {
    DataFromPDA d;
    d.orderId = requiredOrderId(map);
    d.order = payloadReadOrder(map, "order");
    d.order2 = payloadReadOrder(map, "order2");
    d.orderDeviceId = payloadReadText(map, "orderDeviceId");
    d.action = orderActionTypeFromValue(map.contains("action") ? ParseUtils::getInt(map.at("action"))
                                                               : std::nullopt);
    if (map.contains("printOption")) d.printOption = ParseUtils::getMap(map.at("printOption"));
    if (map.contains("qrData")) d.qrData = ParseUtils::getMap(map.at("qrData"));
    if (map.contains("mapQuantity")) d.mapQuantity = ParseUtils::getMap(map.at("mapQuantity"));
    d.printKitchenItemIds = payloadReadTexts(map, "printKitchenItemIds");
    d.printedKitchenItemIds = payloadReadTexts(map, "printedKitchenItemIds");
    if (map.contains("typePrints")) {
        if (auto ids = ParseUtils::getPrimitiveList<std::int64_t>(map.at("typePrints"))) {
            std::vector<int> kinds;
            for (auto id : *ids) {
                if (!print_kind::isKnown(id)) throw PayloadFormatError("unknown print kind");
                kinds.push_back(int(id));
            }
            d.typePrints = kinds;
        }
    }
    d.orderCode = payloadReadText(map, "orderCode");
    d.tableTo = payloadReadText(map, "tableTo");
    d.staffName = payloadReadText(map, "staffName");
    if (map.contains("shouldUpdatePrintBill"))
        d.shouldUpdatePrintBill = ParseUtils::getBool(map.at("shouldUpdatePrintBill"));
    if (map.contains("shouldUpdateExternalOrder"))
        d.shouldUpdateExternalOrder = ParseUtils::getBool(map.at("shouldUpdateExternalOrder"));
    d.selectedTemplateIds = payloadReadIntIntMap(map, "selectedTemplateIds");
    if (map.contains("returnedItems")) {
        auto lines = ParseUtils::getList(map.at("returnedItems"),
                                         [](const Json& m) { return OrderItem::fromMap(m); });
        if (lines) d.returnedItems = std::vector<OrderItem>(lines->begin(), lines->end());
    }
    return d;
}

namespace {
std::function<QString()>& orderDeviceIdSource() {
    static std::function<QString()> source;
    return source;
}
}  // namespace

QString DataFromPDA::buildOrderDeviceId() {
    return orderDeviceIdSource() ? orderDeviceIdSource()() : QString();
}

void setOrderDeviceIdSource(std::function<QString()> source) {
    orderDeviceIdSource() = std::move(source);
}

namespace {
DataFromPDA stampedRequest(OrderActionType action, const Order& order) {
    DataFromPDA d;
    d.action = action;
    d.orderId = order.localId;
    d.order = order;
    d.orderDeviceId = DataFromPDA::buildOrderDeviceId();
    return d;
}
}  // namespace

DataFromPDA DataFromPDA::updateOrder(const Order& order, std::vector<int> typePrints,
                                     std::optional<std::vector<QString>> printKitchenItemIds,
                                     std::optional<Json> printOption,
                                     std::optional<QString> tableTo) {
    auto d = stampedRequest(OrderActionType::updateOrder, order);
    d.typePrints = std::move(typePrints);
    d.printKitchenItemIds = std::move(printKitchenItemIds);
    d.printOption = std::move(printOption);
    d.tableTo = std::move(tableTo);
    return d;
}

DataFromPDA DataFromPDA::cancelOrder(const Order& order, bool print) {
    auto d = stampedRequest(OrderActionType::cancelOrder, order);
    if (print) d.typePrints = std::vector<int>{print_kind::cancelBill};
    return d;
}

DataFromPDA DataFromPDA::splitOrder(const Order& order, Json mapQuantity) {
    auto d = stampedRequest(OrderActionType::splitOrder, order);
    d.mapQuantity = std::move(mapQuantity);
    return d;
}

DataFromPDA DataFromPDA::mergeTable(bool print, const Order& mergedAway, const QString& tableTo,
                                    const Order& target) {
    auto d = stampedRequest(OrderActionType::mergeTable, target);
    d.order2 = mergedAway;
    d.tableTo = tableTo;
    if (print) d.typePrints = std::vector<int>{print_kind::mergeTable};
    return d;
}

DataFromPDA DataFromPDA::returnOrderItems(const Order& order, std::vector<OrderItem> returned,
                                          bool print, const QString& staffName) {
    auto d = stampedRequest(OrderActionType::returnItems, order);
    d.returnedItems = std::move(returned);
    d.staffName = staffName;
    if (print) d.typePrints = std::vector<int>{print_kind::returnItem};
    return d;
}

DataFromPDA DataFromPDA::rePrint(const QString& orderId, std::optional<Order> order,
                                 std::vector<int> typePrint) {
    DataFromPDA d;
    d.action = OrderActionType::rePrint;
    d.orderId = orderId;
    d.order = std::move(order);
    d.orderDeviceId = buildOrderDeviceId();
    d.typePrints = std::move(typePrint);
    return d;
}

DataFromPDA DataFromPDA::getOrderCode() {
    DataFromPDA d;
    d.action = OrderActionType::getOrderCode;
    return d;
}

DataFromPDA DataFromPDA::returnOrderCode(const QString& code) {
    DataFromPDA d;
    d.action = OrderActionType::returnOrderCode;
    d.orderCode = code;
    return d;
}

// ---- DataFromCashier

Json DataFromCashier::toJson() const {
    Json j = Json::object();
    j["type"] = "DataFromCashier";
    j["orderId"] = orderId.toStdString();
    j["order"] = payloadOrder(order);
    j["order2"] = payloadOrder(order2);
    j["idItemPrintFailed"] = payloadTexts(idItemPrintFailed);
    j["orderCode"] = payloadText(orderCode);
    j["tableTo"] = payloadText(tableTo);
    j["staffName"] = payloadText(staffName);
    if (selectedTemplateIds) j["selectedTemplateIds"] = payloadIntMap(*selectedTemplateIds);
    return j;
}

DataFromCashier DataFromCashier::fromJson(const Json& map) {
    DataFromCashier d;
    d.orderId = requiredOrderId(map);
    d.order = payloadReadOrder(map, "order");
    d.order2 = payloadReadOrder(map, "order2");
    d.idItemPrintFailed = payloadReadTexts(map, "idItemPrintFailed").value_or(std::vector<QString>{});
    d.orderCode = payloadReadText(map, "orderCode");
    d.tableTo = payloadReadText(map, "tableTo");
    d.staffName = payloadReadText(map, "staffName");
    d.selectedTemplateIds = payloadReadIntIntMap(map, "selectedTemplateIds");
    return d;
}

DataFromCashier DataFromCashier::withOrder(const QString& orderId, std::optional<Order> order,
                                           std::optional<Order> order2) {
    DataFromCashier d;
    d.orderId = orderId;
    d.order = std::move(order);
    d.order2 = std::move(order2);
    return d;
}

DataFromCashier DataFromCashier::getOrderCode(const QString& code) {
    DataFromCashier d;
    d.orderCode = code;
    return d;
}

// ---- DataFromCheckin

Json DataFromCheckin::toJson() const {
    Json j = Json::object();
    j["type"] = "DataFromCheckin";
    j["action"] = wireValue(action);
    if (staffSupplierIds) j["staffSupplierIds"] = *staffSupplierIds;
    if (productIds) j["productIds"] = *productIds;
    if (productQuantities) j["productQuantities"] = payloadIntMap(*productQuantities);
    if (phoneNumber) j["phoneNumber"] = phoneNumber->toStdString();
    return j;
}

DataFromCheckin DataFromCheckin::fromJson(const Json& map) {
    DataFromCheckin d;
    d.action = checkinActionTypeFromValue(map.contains("action") ? ParseUtils::getInt(map.at("action"))
                                                                 : std::nullopt);
    auto ints = [&](const char* key) -> std::optional<std::vector<std::int64_t>> {
        if (!map.contains(key)) return std::nullopt;
        auto list = ParseUtils::getPrimitiveList<std::int64_t>(map.at(key));
        if (!list) return std::nullopt;
        return std::vector<std::int64_t>(list->begin(), list->end());
    };
    d.staffSupplierIds = ints("staffSupplierIds");
    d.productIds = ints("productIds");
    if (map.contains("productQuantities")) {
        if (auto object = ParseUtils::getMap(map.at("productQuantities"))) {
            std::map<std::int64_t, std::int64_t> quantities;
            // A key or value that does not read counts as 0, as the devices send them.
            for (const auto& [k, v] : object->items()) {
                quantities[ParseUtils::getInt(Json(k)).value_or(0)] = ParseUtils::getInt(v).value_or(0);
            }
            d.productQuantities = quantities;
        }
    }
    d.phoneNumber = payloadReadText(map, "phoneNumber");
    return d;
}

// ---- DataCheckinResponse

Json DataCheckinResponse::toJson() const {
    Json j = Json::object();
    j["type"] = "DataCheckinResponse";
    j["orderId"] = payloadText(orderId);
    j["orderCode"] = payloadText(orderCode);
    j["message"] = payloadText(message);
    j["order"] = payloadOrder(order);
    return j;
}

DataCheckinResponse DataCheckinResponse::fromJson(const Json& map) {
    DataCheckinResponse d;
    d.orderId = payloadReadText(map, "orderId");
    d.orderCode = payloadReadText(map, "orderCode");
    d.message = payloadReadText(map, "message");
    d.order = payloadReadOrder(map, "order");
    return d;
}

DataCheckinResponse DataCheckinResponse::success(const QString& message, const Order& order) {
    DataCheckinResponse d;
    d.message = message;
    d.order = order;
    d.orderId = order.localId;
    d.orderCode = order.code && !order.code->isEmpty() ? order.code : order.codeLocal;
    return d;
}

// ---- greeting and registration

Json DataGreeting::toJson() const { return Json{{"type", "DataGreeting"}, {"shopId", shopId}}; }

DataGreeting DataGreeting::fromJson(const Json& map) {
    auto id = map.contains("shopId") && map.at("shopId").is_number_integer()
                  ? std::optional<std::int64_t>(map.at("shopId").get<std::int64_t>())
                  : std::nullopt;
    if (!id) throw PayloadFormatError("shopId missing");
    return DataGreeting{*id};
}

Json DataGreetingResponse::toJson() const {
    return Json{{"type", "DataGreetingResponse"},
                {"deviceName", deviceName.toStdString()},
                {"deviceCode", deviceCode.toStdString()}};
}

DataGreetingResponse DataGreetingResponse::fromJson(const Json& map) {
    auto name = payloadReadText(map, "deviceName");
    auto code = payloadReadText(map, "deviceCode");
    if (!name || !code) throw PayloadFormatError("greeting response incomplete");
    return DataGreetingResponse{*name, *code};
}

Json DataRegisterDevice::toJson() const {
    Json j = Json::object();
    j["type"] = "DataRegisterDevice";
    j["deviceCode"] = deviceCode.toStdString();
    j["deviceType"] = enumId(deviceType);
    j["deviceName"] = payloadText(deviceName);
    j["shopId"] = shopId ? Json(*shopId) : Json();
    j["appVersion"] = appVersion.toStdString();
    return j;
}

DataRegisterDevice DataRegisterDevice::fromJson(const Json& map) {
    DataRegisterDevice d;
    d.deviceCode = payloadReadText(map, "deviceCode").value_or(QString());
    auto type = map.contains("deviceType") ? ParseUtils::getInt(map.at("deviceType")) : std::nullopt;
    d.deviceType = type ? enumFromId<POSDeviceType>(*type).value_or(POSDeviceType::unknown)
                        : POSDeviceType::unknown;
    d.deviceName = payloadReadText(map, "deviceName");
    d.shopId = map.contains("shopId") ? ParseUtils::getInt(map.at("shopId")) : std::nullopt;
    d.appVersion = payloadReadText(map, "appVersion").value_or(QString());
    return d;
}
