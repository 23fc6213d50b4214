#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

struct Product;
struct ShopOptions;

// The shop's tax settings that a new line and a new order read, taken from ShopOptions at the
// moment of the call.
struct OrderTaxSettings {
    bool sellingPriceIncludedTax = false;
    std::int64_t typeTaxCalculation = 1;
    QString taxPercent;
    bool houseHoldTax = false;
    bool notTaxable = false;

    static OrderTaxSettings fromShopOptions(const ShopOptions& options);
};

// The same-price (type 10) or combo (type 8) promotion that the product grid attached to a
// product.
struct ProductPromotionMark {
    std::int64_t promotionId = 0;
    std::int64_t promotionType = 0;
    QString promotionName;
    std::optional<std::int64_t> mainPromotionId;
};

// The shift an order is taken in.
struct OrderShift {
    std::optional<QString> localId;
    std::optional<std::int64_t> id;
    QString name;
};

// Who and where an order change happens: everything the line factory, the new-order helper and
// the action log read from the signed-in session. The application fills it from its services;
// tests fill it by hand, so the engine never reaches into process-wide singletons itself.
struct OrderSession {
    // The signed-in shop; none stops line and order creation with "shop_id_not_found".
    std::optional<std::int64_t> shopId;
    OrderTaxSettings tax;
    // The acting account; the default user (id 0, no name) when nobody is signed in.
    std::int64_t accountId = 0;
    QString accountName;
    // The device record this installation is signed in as.
    QString loginDeviceName;
    QString loginDeviceCode;
    // This installation's device id.
    QString deviceId;
    std::optional<OrderShift> shift;
    // Local wall-clock time of the change.
    QDateTime now;
    // A fresh local id (at least 30 digits).
    std::function<QString()> newLocalId;
    // The 8-character local code part, seeded by the given text.
    std::function<QString(const QString& seed)> newCodePart;
    // The promotion the grid attached to a product, if any.
    std::function<std::optional<ProductPromotionMark>(const Product&)> promotionOf;
    // The first time record (JSON text) of an hourly service starting at `now`; kept by the
    // hourly-pricing engine.
    std::function<std::optional<QString>(const Product&, const QDateTime& now)> firstTimeRecord;

    QString nowText() const;
};
