#pragma once

#include <QString>

#include <optional>

// What a provider answers. Providers never throw to the payment screen: every outcome is one of
// these values, a failure carrying the text to show.

// What a created transaction gave back (the named arguments of PaymentResult::success).
struct PaymentCreated {
    QString qrData;
    QString appTransId;
    int eWalletType = -1;
    std::optional<QString> paymentRequestId;
};

// Creating a transaction.
struct PaymentResult {
    bool isSuccess = false;
    std::optional<QString> message;
    QString qrData;
    QString appTransId;
    int eWalletType = -1;
    std::optional<QString> paymentRequestId;

    static PaymentResult success(PaymentCreated created = {}) {
        return {true, std::nullopt, std::move(created.qrData), std::move(created.appTransId),
                created.eWalletType, std::move(created.paymentRequestId)};
    }
    static PaymentResult failure(std::optional<QString> message) {
        return {false, std::move(message), {}, {}, -1, std::nullopt};
    }
};

// A status check: success means paid.
struct CheckPaymentResult {
    bool isSuccess = false;
    std::optional<QString> message;
    QString transactionId;

    static CheckPaymentResult success(QString transactionId) {
        return {true, std::nullopt, std::move(transactionId)};
    }
    static CheckPaymentResult failure(std::optional<QString> message = std::nullopt) {
        return {false, std::move(message), {}};
    }
};

// Charging a code the cashier scanned.
struct QuickPayResult {
    bool isSuccess = false;
    std::optional<QString> message;
    QString transactionId;

    static QuickPayResult success(QString transactionId) {
        return {true, std::nullopt, std::move(transactionId)};
    }
    static QuickPayResult failure(std::optional<QString> message = std::nullopt) {
        return {false, std::move(message), {}};
    }
};
