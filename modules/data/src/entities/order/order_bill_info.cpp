#include "data/entities/order/order_bill_info.h"

#include "bounded_json.h"
#include "common/utils/double_text.h"
#include "common/utils/number_format_utils.h"
#include "common/utils/parse_utils.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/order_item_attributes.h"
#include "embedded_record.h"
#include "entity_table.h"
#include "order_dates.h"

namespace {

using EmbeddedRecord::valueAt;

const char kBillInfoWhat[] = "bill information";
constexpr std::string_view kTaxOrderPrefix = "tax_order_";

Json billTextJson(const std::optional<QString>& v) {
    return v ? Json(BoundedJson::toStd(*v)) : Json();
}

template <class T>
Json billOptionalJson(const std::optional<T>& v) {
    return v ? Json(*v) : Json();
}

Json billStringList(const QStringList& list) {
    Json out = Json::array();
    for (const QString& s : list) out.push_back(BoundedJson::toStd(s));
    return out;
}

void billStore(Order& order, const Json& record) {
    order.billInfo = BoundedJson::dumpText(record);
}

bool billIsTaxKey(const std::string& key) {
    return std::string_view(key).substr(0, kTaxOrderPrefix.size()) == kTaxOrderPrefix;
}

Json billWithoutTaxes(const Json& record) {
    Json out = Json::object();
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (!billIsTaxKey(it.key())) BoundedJson::putNew(out, it.key().c_str(), Json(it.value()));
    }
    return out;
}

void billTaxAdd(TaxMap& map, double rate, double amount) {
    for (auto& entry : map) {
        if (entry.first == rate) {
            entry.second += amount;
            return;
        }
    }
    map.emplace_back(rate, amount);
}

}  // namespace

Json PointInfoDto::toJson() const {
    Json out = Json::object();
    BoundedJson::putNew(out, "initial_points", billOptionalJson(initialPoints));
    BoundedJson::putNew(out, "used_points", billOptionalJson(usedPoints));
    BoundedJson::putNew(out, "remaining_points", billOptionalJson(remainingPoints));
    return out;
}

PointInfoDto PointInfoDto::fromJson(const Json& map) {
    return {ParseUtils::getDouble(valueAt(map, "initial_points")),
            ParseUtils::getDouble(valueAt(map, "used_points")),
            ParseUtils::getDouble(valueAt(map, "remaining_points"))};
}

Json CustomerBillInfo::toJson() const {
    Json out = Json::object();
    auto put = [&out](const char* key, Json value) {
        if (!value.is_null()) BoundedJson::putNew(out, key, std::move(value));
    };
    put("customer_type", billOptionalJson(customerType));
    put("customer_group_id", billOptionalJson(customerGroupId));
    put("customer_group_name", billTextJson(customerGroupName));
    put("customer_scan_card", billTextJson(customerScanCard));
    put("customer_username", billTextJson(customerUsername));
    put("tax_code", billTextJson(taxCode));
    put("identification_number", billTextJson(identificationNumber));
    put("passport", billTextJson(passport));
    put("company_name", billTextJson(companyName));
    put("company_address", billTextJson(companyAddress));
    return out;
}

CustomerBillInfo CustomerBillInfo::fromJson(const Json& map) {
    CustomerBillInfo info;
    info.customerType = ParseUtils::getInt(valueAt(map, "customer_type"));
    info.customerGroupId = ParseUtils::getInt(valueAt(map, "customer_group_id"));
    info.customerGroupName = ParseUtils::getString(valueAt(map, "customer_group_name"));
    info.customerScanCard = ParseUtils::getString(valueAt(map, "customer_scan_card"));
    info.customerUsername = ParseUtils::getString(valueAt(map, "customer_username"));
    info.taxCode = ParseUtils::getString(valueAt(map, "tax_code"));
    info.identificationNumber = ParseUtils::getString(valueAt(map, "identification_number"));
    info.passport = ParseUtils::getString(valueAt(map, "passport"));
    info.companyName = ParseUtils::getString(valueAt(map, "company_name"));
    info.companyAddress = ParseUtils::getString(valueAt(map, "company_address"));
    return info;
}

namespace OrderBillInfoExt {

Json mapBillInfo(const Order& order) {
    EmbeddedRecord::Parsed parsed = EmbeddedRecord::parseObject(order.billInfo);
    if (parsed.state == EmbeddedRecord::State::Readable) return std::move(parsed.value);
    return Json::object();
}

void setBillInfoValue(Order& order, const BillInfoValues& v) {
    Json record = EmbeddedRecord::objectForWrite(order.billInfo, kBillInfoWhat);
    auto set = [&record](const char* key, const auto& arg, auto convert) {
        if (!arg) return;
        record[key] = arg->value ? convert(*arg->value) : Json();
    };
    const auto same = [](const auto& value) { return Json(value); };
    set("table_number", v.tableNumber, same);
    set("table_selected", v.selectedTables, [](const QList<Json>& tables) {
        Json list = Json::array();
        for (const Json& table : tables) list.push_back(table);
        return Json(list.dump(-1, ' ', false, Json::error_handler_t::replace));
    });
    set("time_range", v.timeRange,
        [](const TimeRange& range) { return Json(BoundedJson::toStd(range.encodedString())); });
    set("payment_date_range", v.paymentDates, [](const QList<QDateTime>& dates) {
        Json list = Json::array();
        for (const QDateTime& date : dates) list.push_back(date.toMSecsSinceEpoch() / 1000);
        return list;
    });
    set("refund_money", v.refundMoney, same);
    set("total_paid", v.totalPaid, same);
    set("is_completed", v.isCompleted, same);
    set("printed_card_ids", v.printedCardIds, billStringList);
    set("real_partner_discount_percent", v.realPartnerDiscountPercent, same);
    set("e_invoice_currency_exchange_rate", v.eInvoiceCurrencyExchangeRate, same);
    set("customer_point_info", v.customerPointInfo,
        [](const PointInfoDto& p) { return p.toJson(); });
    set("treatment_card", v.treatmentCard, same);
    set("pickup_date", v.pickupDate, [](const QDateTime& date) {
        return Json(BoundedJson::toStd(OrderDates::format(date.toLocalTime())));
    });
    billStore(order, record);
}

std::optional<QStringList> parseMergedOrderIds(const Order& order) {
    return ParseUtils::getPrimitiveList<QString>(valueAt(mapBillInfo(order), "merge_order_ids"));
}

std::optional<PointInfoDto> pointInfoDto(const Order& order) {
    const std::optional<Json> map =
        BoundedJson::decodeIfText(valueAt(mapBillInfo(order), "customer_point_info"));
    if (!map || !map->is_object() || map->empty()) return std::nullopt;
    return PointInfoDto::fromJson(*map);
}

double eInvoiceCurrencyExchangeRate(const Order& order) {
    return ParseUtils::getDouble(valueAt(mapBillInfo(order), "e_invoice_currency_exchange_rate"))
        .value_or(1.0);
}

double realPartnerDiscountPercent(const Order& order) {
    return ParseUtils::getDouble(valueAt(mapBillInfo(order), "real_partner_discount_percent"))
        .value_or(0.0);
}

double displayPartnerDiscountPercent(const Order& order) {
    const double stored = realPartnerDiscountPercent(order);
    if (stored == 0 && order.partnerDiscountPercent > 0) return order.partnerDiscountPercent;
    return stored;
}

std::optional<QDateTime> pickupDate(const Order& order) {
    const std::optional<QString> text =
        ParseUtils::getString(valueAt(mapBillInfo(order), "pickup_date"));
    if (!text) return std::nullopt;
    return OrderDates::tryParse(*text);
}

Json parseExchangeInfo(const Order& order) {
    const std::optional<Json> map =
        BoundedJson::decodeIfText(valueAt(mapBillInfo(order), "exchange_infor"));
    if (!map || !map->is_object()) return Json::object();
    return *map;
}

std::optional<QList<Json>> parseSelectedTables(const Order& order) {
    const std::optional<Json> list =
        BoundedJson::decodeIfText(valueAt(mapBillInfo(order), "table_selected"));
    if (!list || !list->is_array()) return std::nullopt;
    QList<Json> tables;
    for (const Json& element : *list) {
        if (element.is_string()) {
            const std::optional<Json> decoded = BoundedJson::decodeIfText(element);
            if (!decoded) return std::nullopt;
            if (decoded->is_object()) tables.push_back(*decoded);
        } else if (element.is_object()) {
            tables.push_back(element);
        }
    }
    return tables;
}

QStringList parsePrintedCardIds(const Order& order) {
    return ParseUtils::getPrimitiveList<QString>(valueAt(mapBillInfo(order), "printed_card_ids"))
        .value_or(QList<QString>{});
}

namespace {
std::optional<Json> billMapAt(const Order& order, const char* key) {
    const std::optional<Json> map = BoundedJson::decodeIfText(valueAt(mapBillInfo(order), key));
    if (!map || !map->is_object()) return std::nullopt;
    return map;
}
}  // namespace

std::optional<Json> treatmentCard(const Order& order) {
    return billMapAt(order, "treatment_card");
}
std::optional<Json> parseRefundInfo(const Order& order) {
    return billMapAt(order, "refund_info");
}
std::optional<Json> customerInfoMap(const Order& order) {
    return billMapAt(order, "customer_info");
}

bool allowUseOrderCustomerInfoForInvoice(const Order& order) {
    return ParseUtils::getBool(
               valueAt(mapBillInfo(order), "allow_use_order_customer_info_for_invoice"))
        .value_or(true);
}

std::optional<CustomerBillInfo> customerBillInfo(const Order& order) {
    if (!order.customerId || *order.customerId == 0) return std::nullopt;
    const std::optional<Json> map = customerInfoMap(order);
    if (!map || map->empty()) return std::nullopt;
    return CustomerBillInfo::fromJson(*map);
}

void setCustomerBillInfo(Order& order, const std::optional<CustomerBillInfo>& info,
                         std::optional<std::int64_t> allowUseOrderCustomerInfo) {
    if (!info) {
        clearCustomerBillInfo(order);
        return;
    }
    Json record = EmbeddedRecord::objectForWrite(order.billInfo, kBillInfoWhat);
    record["allow_use_order_customer_info_for_invoice"] = allowUseOrderCustomerInfo.value_or(1);
    record["customer_info"] = info->toJson();
    billStore(order, record);
}

void clearCustomerBillInfo(Order& order) {
    Json record = EmbeddedRecord::objectForWrite(order.billInfo, kBillInfoWhat);
    record["customer_info"] = nullptr;
    record["allow_use_order_customer_info_for_invoice"] = nullptr;
    billStore(order, record);
}

QString taxRateText(double rate) {
    QString text = DoubleText::fixed(rate, 2);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text;
}

void setOrderLevelTaxes(Order& order, const TaxMap& taxes) {
    Json record = billWithoutTaxes(EmbeddedRecord::objectForWrite(order.billInfo, kBillInfoWhat));
    for (const auto& [rate, amount] : taxes) {
        if (amount == 0) continue;
        record[BoundedJson::toStd(
            QString::fromLatin1(kTaxOrderPrefix.data(), qsizetype(kTaxOrderPrefix.size())) +
            taxRateText(rate))] = amount;
    }
    billStore(order, record);
}

void clearOrderLevelTaxes(Order& order) {
    const EmbeddedRecord::Parsed parsed = EmbeddedRecord::parseObject(order.billInfo);
    if (parsed.state != EmbeddedRecord::State::Readable) return;
    bool any = false;
    for (auto it = parsed.value.begin(); it != parsed.value.end() && !any; ++it) {
        any = billIsTaxKey(it.key());
    }
    if (any) billStore(order, billWithoutTaxes(parsed.value));
}

TaxMap getOrderLevelTaxes(const Order& order) {
    TaxMap taxes;
    const Json record = mapBillInfo(order);
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (!billIsTaxKey(it.key())) continue;
        const std::optional<double> rate =
            DoubleText::parseDouble(BoundedJson::fromStd(it.key().substr(kTaxOrderPrefix.size())));
        const std::optional<double> amount =
            DoubleText::parseDouble(ParseUtils::textForm(EmbeddedRecord::safeValue(it.value())));
        if (!rate || !amount) continue;
        bool replaced = false;
        for (auto& entry : taxes) {
            if (entry.first == *rate) {
                entry.second = *amount;
                replaced = true;
            }
        }
        if (!replaced) taxes.emplace_back(*rate, *amount);
    }
    return taxes;
}

double getOrderLevelTaxSum(const Order& order) {
    double sum = 0;
    for (const auto& entry : getOrderLevelTaxes(order)) sum += entry.second;
    return sum;
}

TaxMap getMapProductTax(const Order& order) {
    TaxMap taxes;
    if (!OrderInfoExt::isTaxByProduct(order)) return taxes;
    for (const OrderItem& line : order.orderItems) {
        if (OrderItemAttributeExt::isInvalidStatus(line) ||
            !OrderItemAttributeExt::isParent(line) || line.productTaxPercent == 0) {
            continue;
        }
        billTaxAdd(taxes, line.productTaxPercent, ::precise(line.productTaxPrice * line.number));
    }
    return taxes;
}

TaxMap getMapTotalTax(const Order& order) {
    TaxMap taxes = getMapProductTax(order);
    if (!OrderInfoExt::isTaxByProduct(order)) return taxes;
    for (const auto& [rate, amount] : getOrderLevelTaxes(order)) billTaxAdd(taxes, rate, amount);
    return taxes;
}

}  // namespace OrderBillInfoExt
