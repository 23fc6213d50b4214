#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "network/models/order_item_response.h"

// The last payment request pushed for an order.
struct TransactionPushResponse {
    std::optional<QString> appTransId;  // the payment's id at the payment service
    std::optional<std::int64_t> eWalletType;

    static TransactionPushResponse fromJson(const Json& json);

    bool operator==(const TransactionPushResponse&) const = default;
};

// One order as the server holds it. Several texts hold JSON of their own ("tax", "tip",
// "multipay_method", "extra_discount", "extra_surcharge", "bill_info", "log_order"); the order
// subsystem parses them. orderProduct without a value means that the lines are not known (the
// answer had none, or one of them could not be read), which is not the same as an empty list, an
// order without lines.
struct OrderResponse {
    std::optional<QString> id;
    std::optional<QString> code;
    std::optional<std::int64_t> status;
    std::optional<std::int64_t> tableStatus;
    std::optional<std::int64_t> type;
    std::optional<std::int64_t> channelId;
    std::optional<QString> channelName;
    std::optional<QString> typeName;
    std::optional<QString> note;
    std::optional<std::int64_t> personNum;
    std::optional<QString> orderAccountId;
    std::optional<QString> orderAccountName;
    std::optional<QString> cashierId;
    std::optional<QString> cashierName;
    std::optional<std::int64_t> customerId;
    std::optional<QString> customerName;
    std::optional<QString> customerPhoneNumber;
    std::optional<QString> customerEmail;
    std::optional<QString> customerAddress;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> areaId;
    std::optional<QString> areaName;
    std::optional<std::int64_t> tableId;
    std::optional<QString> tableName;
    std::optional<std::int64_t> assetId;
    std::optional<std::int64_t> shiftId;
    std::optional<QString> shiftName;
    std::optional<QString> shiftLocalId;
    std::optional<std::int64_t> promotionId;
    std::optional<QString> cancelReason;
    std::optional<std::int64_t> discountId;
    std::optional<double> discountPrice;
    std::optional<double> discountPercent;
    std::optional<double> partnerDiscountPrice;
    std::optional<double> partnerDiscountPercent;
    std::optional<std::int64_t> partnerDiscountCreateDebtFlg;
    std::optional<QString> discountReason;
    std::optional<std::int64_t> surchargeId;
    std::optional<double> surchargePrice;
    std::optional<double> surchargePercent;
    std::optional<QString> surchargeReason;
    std::optional<double> shippingPrice;
    std::optional<QString> tax;
    std::optional<double> taxPrice;
    std::optional<double> taxPercent;
    std::optional<double> paidTotal;
    std::optional<double> total;
    std::optional<double> grandTotal;
    std::optional<double> totalPrice;
    std::optional<std::int64_t> paymentStatus;
    std::optional<QString> multipayMethod;
    std::optional<QString> deviceId;
    std::optional<QString> regdate;
    std::optional<QString> lastUpdate;
    std::optional<QString> regdateLocal;
    std::optional<QString> lastUpdateLocal;
    std::optional<QString> orderDate;
    std::optional<QString> bookingTime;
    std::optional<QString> checkinTime;
    std::optional<QString> checkoutTime;
    std::optional<QString> startTime;
    std::optional<QString> endTime;
    std::optional<QString> paidDate;
    std::optional<QString> printDate;
    std::optional<QString> returnDate;
    std::optional<std::int64_t> timesPrinted;
    std::optional<std::int64_t> versionCode;
    std::optional<std::int64_t> versionCodeChangeOrder;
    std::optional<std::int64_t> regdateBusinessDate;
    std::optional<std::int64_t> businessDate;
    std::optional<QString> lastUpdateTimestamp;
    std::optional<QString> accountServiceIds;
    std::optional<QList<OrderItemResponse>> orderProduct;
    std::optional<double> originalPriceTotal;
    std::optional<QString> tip;
    std::optional<double> tipPrice;
    std::optional<std::int64_t> commissionPriceId;
    std::optional<std::int64_t> customerTreatmentCardFlg;
    std::optional<std::int64_t> numberOfTicketsPrinted;
    std::optional<std::int64_t> numberOfBillsPrinted;
    std::optional<QString> mergedOrderId;
    std::optional<std::int64_t> externalAppIdentifyId;
    std::optional<std::int64_t> pending;
    std::optional<std::int64_t> deliveryExternalAppIdentifyId;
    std::optional<QString> deliveryExternalServiceId;
    std::optional<QString> deliveryExternalServiceName;
    std::optional<QString> deliveryExternalOrderId;
    std::optional<QString> deliveryDeviceCode;
    Json orderDelivery = Json::object();
    std::optional<QString> externalOrderId;
    std::optional<double> paidDeduct;
    std::optional<std::int64_t> paidType;
    std::optional<QString> extraDiscount;
    std::optional<QString> extraSurcharge;
    std::optional<std::int64_t> publicFlg;
    std::optional<std::int64_t> vatFlg;
    std::optional<QString> eInvoice;
    std::optional<double> toPayAmount;
    std::optional<QString> billInfo;
    std::optional<QString> logOrder;
    std::optional<QString> action;
    std::optional<std::int64_t> autoIssueCardSelling;
    std::optional<QList<Json>> customCommission;
    std::optional<std::int64_t> sourceType;
    std::optional<std::int64_t> sourceId;
    std::optional<QString> codeLocal;
    std::optional<std::int64_t> returnFlag;
    QList<QString> tags;
    std::int64_t updateConfirmResult = 0;
    std::optional<std::int64_t> pushType;
    std::optional<QString> title;
    std::optional<TransactionPushResponse> lastTransactionPush;
    // Not read from any key: the scanned customer card of a payment in progress.
    double customerScanCardBalance = 0;
    double customerScanCardBalanceBeforePay = 0;
    double customerScanCardPayAmount = 0;

    static OrderResponse fromJson(const Json& json);
    // One order of the shift report ("/api/getReportOrderShiftLocal"), whose keys differ.
    static OrderResponse fromJsonShift(const Json& json);

    // False when the answer did not say which lines the order has.
    bool linesKnown() const { return orderProduct.has_value(); }

    bool operator==(const OrderResponse&) const = default;
};
