#pragma once

#include "printing/model/print_data.h"

// A cash-book voucher to print: a receipt voucher (money taken in) or a payment voucher (money
// paid out). Its own values sit in `receiptPayment`, so handing it on as PrintData loses nothing.
struct ReceiptPaymentData : PrintData {
    struct Values {
        TypePrint typePrint = TypePrint::receiptVoucher;  // receiptVoucher or paymentVoucher
        QString groupName;
        double amount = 0;
        std::optional<QString> spenderName;
        std::optional<QString> recipientName;
        std::optional<QString> assetName;
        bool isCopy = false;
        QString timeCreated;
        std::optional<QString> shopName;
        std::optional<QString> shopAddress;
        std::optional<QString> shopPhone;
        std::optional<QString> orderCode;
        std::optional<QString> noteBill;
    };
    explicit ReceiptPaymentData(Values values);

    const ReceiptPaymentDetails& details() const { return *receiptPayment; }
    bool isPaymentVoucher() const { return typePrint == TypePrint::paymentVoucher; }
};
