#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "common/models/customer_loyalty.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/customer/customer.h"
#include "data/entities/fund/asset.h"
#include "data/entities/order/discharge_dto.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_delivery.h"
#include "data/entities/order/payment_method_dto.h"
#include "domain/order_engine/order_item_setup.h"

// How a delivery order is paid: on delivery, or in advance through the shop's funds.
enum class OrderDeliveryPaymentType { cod, bankTransfer };

// A delivery address as the address form gives it.
struct DeliveryAddress {
    QString street;
    QString ward;
    QString province;

    // Street, ward and province joined by ", ", missing parts left out.
    QString fullAddress() const;
    bool isBlank() const { return ward.isEmpty() && province.isEmpty() && street.trimmed().isEmpty(); }
    bool operator==(const DeliveryAddress&) const = default;
};

// One product as picked, with the line it produced in the current order. The line id ties an
// edit or a deletion to this very pick, so two picks of one product stay apart.
struct DeliveryPickedProduct {
    Product product;
    OrderItemSpec spec;
    QString lineLocalId;
};

// What the delivery order screen shows and edits. The order is a value that every change
// replaces (with `orderVersion` + 1); it is stored only by the save or the creation.
struct OrderingDeliveryState {
    Order order;
    int orderVersion = 0;
    std::vector<DeliveryPickedProduct> orderItemRaw;
    std::optional<Customer> customer;
    QSet<std::int64_t> offAutoIds;
    std::optional<DeliveryAddress> userAddress;
    std::optional<double> deliveryLat;
    std::optional<double> deliveryLng;
    OrderDeliveryPaymentType paymentType = OrderDeliveryPaymentType::cod;
    std::vector<Asset> assetModelsBank;
    std::optional<Asset> currentAsset;
    QList<PaymentMethodDto> addedMethods;
    std::int64_t typeTaxCalculation = 1;
    bool isHouseHoldTax = false;
    std::optional<CustomerLoyalty> customerLoyalty;
    std::optional<VoucherDetail> voucherDetail;
    bool useClassicAddressPicker = false;
    // Set while a payment already taken waits for its order to be stored: the screen may only
    // save again, never charge again.
    bool holdsTakenPayment = false;

    // The amount to pay: the grand total, less the partner discount when it makes no debt.
    double getTotalAmount() const;
    double getProvisionalAmount() const { return order.total; }
    double addedAmount() const;
    double remainAmount() const { return getTotalAmount() - addedAmount(); }
    // Fund ids of the added payments, then the current fund's; no repeats.
    QList<std::int64_t> assetIds() const;
    bool isDelivery() const;
};
