#include "domain/order_engine/reorder_order_factory.h"

#include "common/utils/json_parse.h"
#include "common/utils/parse_utils.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/order/order.h"
#include "domain/order_engine/create_order_helper.h"
#include "domain/order_engine/order_item_setup.h"
#include "domain/order_engine/order_session.h"

namespace {

// An option as a default item carries it: without its discount, with its nested options reduced
// the same way.
Json reorderOptionJson(const ProductOptionItem& option) {
    Json map = option.toMap();
    for (const char* key : {"discount_id", "discount_price", "discount_percent", "discount_reason"}) {
        map.erase(key);
    }
    map.erase("nested_options");
    if (option.nestedOptions && !option.nestedOptions->empty()) {
        Json nested = Json::array();
        for (const ProductOptionItem& inner : *option.nestedOptions) {
            nested.push_back(reorderOptionJson(inner));
        }
        map["nested_options"] = std::move(nested);
    }
    return map;
}

Json reorderOptionsJson(const std::vector<ProductOptionItem>& options) {
    Json list = Json::array();
    for (const ProductOptionItem& option : options) list.push_back(reorderOptionJson(option));
    return list;
}

bool reorderIsParentLine(const OrderItem& line) {
    return !line.orderProductParentId || line.orderProductParentId->isEmpty() ||
           *line.orderProductParentId == QLatin1String("0");
}

bool reorderIsFreeGift(const OrderItem& line) {
    if (!line.extra) return false;
    const std::optional<Json> extra = JsonParse::tryParse(line.extra->toStdString());
    if (!extra || !extra->is_object()) return false;
    const auto type = extra->find("promotion_type");
    return type != extra->end() && ParseUtils::getInt(*type) == 0;
}

}  // namespace

Order ReorderOrderFactory::create(const Order& pastOrder, const OrderSession& session) {
    CreateOrderHelper::Options options;
    options.hasTable = pastOrder.tableId.has_value() ||
                       (pastOrder.tableName && !pastOrder.tableName->isEmpty());
    options.isTakeAway = pastOrder.type == 1 && pastOrder.channelId == 24;
    options.personNum = pastOrder.personNum;
    Order order = CreateOrderHelper::newLocalOrder(session, options);
    order.customerId = pastOrder.customerId;
    order.customerName = pastOrder.customerName;
    order.customeEmail = pastOrder.customeEmail;
    order.customerPhoneNumber = pastOrder.customerPhoneNumber;
    order.customerAddress = pastOrder.customerAddress;
    order.personNum = pastOrder.personNum;
    order.tableId = pastOrder.tableId;
    order.tableName = pastOrder.tableName;
    order.areaId = pastOrder.areaId;
    order.areaName = pastOrder.areaName;
    order.assetId = pastOrder.assetId;
    if (pastOrder.channelId) order.channelId = pastOrder.channelId;
    if (pastOrder.channelName) order.channelName = pastOrder.channelName;
    if (pastOrder.type) order.type = pastOrder.type;
    if (pastOrder.typeName) order.typeName = pastOrder.typeName;

    Json billInfo = Json::object();
    if (pastOrder.billInfo) {
        const std::optional<Json> past = JsonParse::tryParse(pastOrder.billInfo->toStdString());
        if (past && past->is_object()) {
            const auto customer = past->find("customer_info");
            if (customer != past->end() && customer->is_object()) {
                billInfo["customer_info"] = *customer;
            }
            const auto allow = past->find("allow_use_order_customer_info_for_invoice");
            if (allow != past->end()) {
                billInfo["allow_use_order_customer_info_for_invoice"] = *allow;
            }
        }
    }
    order.billInfo = QString::fromStdString(billInfo.dump(-1, ' ', false, Json::error_handler_t::replace));
    return order;
}

QString ReorderOrderFactory::createProductsText(const Order& pastOrder) {
    const std::vector<OrderItem>& lines = pastOrder.orderItems.items();
    Json list = Json::array();
    for (const OrderItem& line : lines) {
        if (!reorderIsParentLine(line) || reorderIsFreeGift(line)) continue;
        std::vector<OrderItem> children;
        for (const OrderItem& other : lines) {
            if (other.orderProductParentId == line.orderProductLocalId) children.push_back(other);
        }
        const OrderItemSpec itemSpec =
            OrderItemSpec::fromOrderItem(line, children.empty() ? nullptr : &children);
        Product named;
        named.productId = line.productId;
        named.productName = line.productName;
        named.productThumbnail1 = line.productThumbnail;
        named.batchId = line.batchId;
        Json map = itemSpec.toShopOptionJson(named);
        map["options"] = reorderOptionsJson(itemSpec.options);
        if (map.contains("combo_child_options")) {
            Json combo = Json::object();
            for (const auto& [childId, childOptions] : itemSpec.comboChildOptions) {
                combo[std::to_string(childId)] = reorderOptionsJson(childOptions);
            }
            map["combo_child_options"] = std::move(combo);
        }
        map["unit_name"] = line.unitName ? Json(line.unitName->toStdString()) : Json();
        list.push_back(std::move(map));
    }
    return QString::fromStdString(list.dump(-1, ' ', false, Json::error_handler_t::replace));
}
