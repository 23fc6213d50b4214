#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "common/json.h"
#include "common/models/time_range.h"
#include "common/models/wrapped.h"

struct Order;

// A customer's point summary kept with a paid order.
struct PointInfoDto {
    std::optional<double> initialPoints;
    std::optional<double> usedPoints;
    std::optional<double> remainingPoints;

    Json toJson() const;
    static PointInfoDto fromJson(const Json& map);
    friend bool operator==(const PointInfoDto&, const PointInfoDto&) = default;
};

// The customer's invoice details captured on an order ("customer_info" of the bill information).
struct CustomerBillInfo {
    std::optional<std::int64_t> customerType;
    std::optional<std::int64_t> customerGroupId;
    std::optional<QString> customerGroupName;
    std::optional<QString> customerScanCard;
    std::optional<QString> customerUsername;
    std::optional<QString> taxCode;
    std::optional<QString> identificationNumber;
    std::optional<QString> passport;
    std::optional<QString> companyName;
    std::optional<QString> companyAddress;

    // The ten keys in their order, entries holding null left out.
    Json toJson() const;
    static CustomerBillInfo fromJson(const Json& map);
    friend bool operator==(const CustomerBillInfo&, const CustomerBillInfo&) = default;
};

// The values setBillInfoValue can set: a member left empty leaves its key untouched, a
// Wrapped::null() stores null.
struct BillInfoValues {
    std::optional<Wrapped<std::int64_t>> tableNumber;
    std::optional<Wrapped<QList<Json>>> selectedTables;  // the tables' JSON objects
    std::optional<Wrapped<TimeRange>> timeRange;         // stored as "08:00-17:30"
    std::optional<Wrapped<QList<QDateTime>>> paymentDates;
    std::optional<Wrapped<double>> refundMoney;
    std::optional<Wrapped<double>> totalPaid;
    std::optional<Wrapped<bool>> isCompleted;
    std::optional<Wrapped<QStringList>> printedCardIds;
    std::optional<Wrapped<double>> realPartnerDiscountPercent;
    std::optional<Wrapped<double>> eInvoiceCurrencyExchangeRate;
    std::optional<Wrapped<PointInfoDto>> customerPointInfo;
    std::optional<Wrapped<Json>> treatmentCard;
    std::optional<Wrapped<QDateTime>> pickupDate;
};

// Tax amounts by rate (percent), in the order the rates were first added.
using TaxMap = std::vector<std::pair<double, double>>;

// The bill-information record of an order: the JSON object in `Order.billInfo`. Every read
// parses the text anew; every write parses, changes and stores the whole record, leaving keys it
// does not know untouched. A writer refuses (EmbeddedRecordError) to replace a text that holds
// something it cannot read, so nothing kept there is lost; a null or blank text counts as "{}".
namespace OrderBillInfoExt {

Json mapBillInfo(const Order& order);
void setBillInfoValue(Order& order, const BillInfoValues& values);

std::optional<QStringList> parseMergedOrderIds(const Order& order);
std::optional<PointInfoDto> pointInfoDto(const Order& order);
double eInvoiceCurrencyExchangeRate(const Order& order);
double realPartnerDiscountPercent(const Order& order);
double displayPartnerDiscountPercent(const Order& order);
std::optional<QDateTime> pickupDate(const Order& order);
Json parseExchangeInfo(const Order& order);
std::optional<QList<Json>> parseSelectedTables(const Order& order);
QStringList parsePrintedCardIds(const Order& order);
std::optional<Json> treatmentCard(const Order& order);
std::optional<Json> parseRefundInfo(const Order& order);
std::optional<Json> customerInfoMap(const Order& order);
bool allowUseOrderCustomerInfoForInvoice(const Order& order);
// Null when the order has no customer (customerId null or 0) or no readable details.
std::optional<CustomerBillInfo> customerBillInfo(const Order& order);
// Stores the details with the customer's invoice permission (1 when not given); null clears.
void setCustomerBillInfo(Order& order, const std::optional<CustomerBillInfo>& info,
                         std::optional<std::int64_t> allowUseOrderCustomerInfo);
void clearCustomerBillInfo(Order& order);

// Order-level taxes: entries "tax_order_<rate>" of the record.
void setOrderLevelTaxes(Order& order, const TaxMap& taxes);
void clearOrderLevelTaxes(Order& order);
TaxMap getOrderLevelTaxes(const Order& order);
double getOrderLevelTaxSum(const Order& order);
// Line taxes by rate (each line's tax rounded to money precision before it is added); empty
// when the order is not taxed per product.
TaxMap getMapProductTax(const Order& order);
TaxMap getMapTotalTax(const Order& order);

// The key text of a rate: two decimals with trailing zeros and point removed (10, 8.5, 0).
QString taxRateText(double rate);

}  // namespace OrderBillInfoExt
