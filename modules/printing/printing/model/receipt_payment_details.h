#pragma once

#include <QString>

#include <optional>

// The values only a receipt or payment voucher prints. They travel inside PrintData, so a
// queued copy of the print data keeps them.
struct ReceiptPaymentDetails {
    QString groupName;
    double amount = 0;
    std::optional<QString> spenderName;
    std::optional<QString> recipientName;
    // Absent leaves the fund row out; an empty name still prints the row.
    std::optional<QString> assetName;
    bool isCopy = false;

    bool operator==(const ReceiptPaymentDetails&) const = default;
};
