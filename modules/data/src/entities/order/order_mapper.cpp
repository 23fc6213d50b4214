#include "data/entities/order/order_mapper.h"

#include "bounded_json.h"
#include "common/utils/parse_utils.h"
#include "data/entities/order/entity_format_error.h"
#include "data/entities/order/order.h"
#include "embedded_record.h"
#include "order_internal.h"

namespace {

using EmbeddedRecord::valueAt;

// Full-map keys whose values the server's order gives under another key.
struct MapperRename {
    const char* mapKey;
    const char* serverKey;
};
constexpr MapperRename kMapperRenames[] = {
    {"local_id", "id"},
    {"custome_email", "customer_email"},
    {"partner_discount", "partner_discount_price"},
    {"public_flag", "public_flg"},
};

// Full-map keys the mapping does not fill: the order keeps a new order's defaults there.
constexpr const char* kMapperUnmapped[] = {"syn_flag",
                                           "booking_time_timestamp",
                                           "local_count_fail",
                                           "type_print",
                                           "order_last_version",
                                           "pda_send_type",
                                           "note_pda",
                                           "order_device_id",
                                           "not_deduct_balance_system",
                                           "customer_scan_card_balance",
                                           "customer_scan_card_balance_before_pay",
                                           "customer_scan_card_pay_amount",
                                           "seller_tax_code",
                                           "invoice_no",
                                           "search_key",
                                           "url_lookup",
                                           "code_of_tax",
                                           "last_update_syncing_flg",
                                           "create_shipping_payment",
                                           "is_sync_sharding",
                                           "customer_card_code",
                                           "customer_username",
                                           "customer_scan_card_id",
                                           "exchange_gift",
                                           "merged_order_ids",
                                           "order_items",
                                           "items_for_print_kitchen",
                                           "order_delivery",
                                           "e_invoice",
                                           "custom_commission",
                                           "tags",
                                           "order_status"};

bool mapperUnmapped(std::string_view key) {
    for (std::string_view unmapped : kMapperUnmapped) {
        if (key == unmapped) return true;
    }
    return false;
}

const char* mapperServerKey(const char* mapKey) {
    for (const MapperRename& rename : kMapperRenames) {
        if (std::string_view(mapKey) == rename.mapKey) return rename.serverKey;
    }
    return mapKey;
}

}  // namespace

Order OrderMapper::mapToEntity(const Json& server) const {
    if (!server.is_object()) {
        throw EntityFormatError(QStringLiteral("Order: the server order is not a JSON object"));
    }
    if (BoundedJson::deeperThan(server, OrderDataLimits::kMaxJsonDepth)) {
        throw EntityFormatError(QStringLiteral("Order: the server order is nested too deeply"));
    }
    const std::optional<QString> id = ParseUtils::getString(valueAt(server, "id"));
    const std::optional<std::int64_t> shopId = ParseUtils::getInt(valueAt(server, "shop_id"));
    if (!id || !shopId) {
        throw EntityFormatError(
            QStringLiteral("Order: the server order has no \"id\" or \"shop_id\""));
    }

    // The values the server gives, under the keys of the order's own map, read by the same rows
    // over a new order: nullable fields become null and the others take their read defaults
    // when the server has no value; fields the mapping does not fill keep the new order's.
    Json input = Json::object();
    for (const std::string& key : order_internal::fieldKeys()) {
        if (mapperUnmapped(key)) continue;
        BoundedJson::putNew(input, key.c_str(),
                            Json(valueAt(server, mapperServerKey(key.c_str()))));
    }
    Order order(*id, *shopId);
    order_internal::readPresent(input, order);

    const std::optional<Json> deliveryMap =
        BoundedJson::decodeIfText(valueAt(server, "order_delivery"));
    order.orderDelivery = deliveryMap && deliveryMap->is_object()
                              ? BoundedJson::dumpText(*deliveryMap)
                              : QStringLiteral("{}");
    const Json& eInvoice = valueAt(server, "e_invoice");
    if (eInvoice.is_null()) {
        order.eInvoice.reset();
    } else {
        order.eInvoice = eInvoice.is_string() ? BoundedJson::fromStd(eInvoice.get<std::string>())
                                              : BoundedJson::dumpText(eInvoice);
    }
    const Json& commission = valueAt(server, "custom_commission");
    if (const std::optional<QList<Json>> list = ParseUtils::getPrimitiveList<Json>(commission)) {
        Json array = Json::array();
        for (const Json& entry : *list) array.push_back(entry);
        order.customCommission = BoundedJson::dumpText(array);
    } else {
        order.customCommission.reset();
    }
    order.tags =
        ParseUtils::getPrimitiveList<QString>(valueAt(server, "tags")).value_or(QList<QString>{});
    order.synFlag = 2;
    order.customerScanCardBalance = 0.0;
    order.customerScanCardBalanceBeforePay = 0.0;
    order.customerScanCardPayAmount = 0.0;
    order.pushType = ParseUtils::getInt(valueAt(server, "push_type"));
    order.title = ParseUtils::getString(valueAt(server, "title"));
    const std::optional<Json> push =
        BoundedJson::decodeIfText(valueAt(server, "last_transaction_push"));
    if (push && push->is_object() && !push->empty()) {
        order.appTransId = ParseUtils::getString(valueAt(*push, "app_trans_id"));
        order.eWalletType = ParseUtils::getInt(valueAt(*push, "e_wallet_type"));
    }

    std::vector<OrderItem> lines;
    const std::optional<Json> serverLines =
        BoundedJson::decodeIfText(valueAt(server, "order_product"));
    if (serverLines && serverLines->is_array()) {
        if (serverLines->size() > std::size_t(OrderDataLimits::kMaxLinesPerOrder)) {
            throw EntityFormatError(QStringLiteral("Order: too many lines"));
        }
        for (const Json& line : *serverLines) {
            if (line.is_object()) lines.push_back(OrderItem::fromResponseJson(line));
        }
    }
    order.orderItems.set(std::move(lines));
    return order;
}

QList<Order> OrderMapper::mapToListEntity(const QList<Json>& serverOrders) const {
    QList<Order> orders;
    orders.reserve(serverOrders.size());
    for (const Json& server : serverOrders) orders.push_back(mapToEntity(server));
    return orders;
}

bool OrderMapper::keepsLocalChanges(const Order& stored, const Order& fromServer) {
    const bool unsent = stored.synFlag == 1 || stored.synFlag == 3;
    return unsent && stored.versionCode >= fromServer.versionCode;
}
