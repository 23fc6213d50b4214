#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"

struct Order;

// The voucher a payment line pays with.
struct VoucherDetail {
    std::optional<QString> voucherCode;
    std::optional<std::int64_t> voucherId;
    std::optional<double> voucherPrice;
    std::optional<std::int64_t> voucherPublisherId;
    std::optional<QString> voucherPublisherName;

    static VoucherDetail fromJson(const Json& map);
    Json toJson() const;
    friend bool operator==(const VoucherDetail&, const VoucherDetail&);
};

// One payment of an order (a fund and the amount it paid), kept in the JSON list of
// `Order.multipayMethod`. A value: changes make a new line with copyWith.
struct PaymentMethodDto {
    QString transactionLocalId;
    std::int64_t masterShopId = 0;
    std::int64_t assetId = 0;
    std::int64_t assetType = 0;
    std::optional<QString> assetName = QStringLiteral("");
    std::optional<QString> assetCurrency;
    std::int64_t noRevenueFlg = 0;
    double pay = 0;
    std::optional<QString> paydate;
    std::int64_t paytype = 1;  // 1 payment, 2 refund
    QString note = QStringLiteral("from_payment");
    std::optional<QString> noteTransaction;
    std::int64_t versionCode = 1;
    std::int64_t customerId = 0;
    QString customerName;
    double customerUsedPoint = 0;
    std::int64_t customerTreatmentCardId = 0;
    std::optional<VoucherDetail> voucherDetail;
    Json amount = 0;  // a whole number or a real, kept as read
    Json debt = 0;
    std::int64_t ewalletType = 0;
    QString ewalletInfo;  // read, never written
    std::int64_t ewalletTransactionFlg = 0;
    QString ewalletTransactionLocalId;
    std::int64_t ewalletTransactionPaidFlg = 0;
    QString prepaidCardChargedId;
    std::optional<double> prepaidCardDebtAmount;

    static PaymentMethodDto fromJson(const Json& map);
    Json toJson() const;

    struct Changes {
        std::optional<std::int64_t> customerId;
        std::optional<QString> customerName;
        std::optional<QString> ewalletTransactionLocalId;
        std::optional<QString> noteTransaction;
        std::optional<double> pay;
        std::optional<QString> paydate;
    };
    PaymentMethodDto copyWith(const Changes& changes) const;

    friend bool operator==(const PaymentMethodDto&, const PaymentMethodDto&);
};

// The payment lines of an order.
namespace OrderPaymentMethodExt {

// The lines of `multipayMethod`, new objects on every call. An element that is no line is
// skipped on its own; an unreadable text gives no lines.
QList<PaymentMethodDto> getPaymentMethods(const Order& order);
// Appends the lines after the stored ones. Throws EmbeddedRecordError, leaving the text as it
// is, when the stored text cannot be read.
void addPaymentMethods(Order& order, const QList<PaymentMethodDto>& lines);

}  // namespace OrderPaymentMethodExt
