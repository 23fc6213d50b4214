#pragma once

#include <QString>

#include <optional>

#include "common/json.h"

// The payment QR code the customer display shows, as the payment screens send it.
struct QrDataDto {
    QString qrData;
    QString bankName;
    QString accountName;
    QString accountNumber;
    std::optional<double> amount;
    QString orderCode;
    bool qrPayment = false;
    bool useCountdown = true;

    // Tolerant: wrong types read as missing.
    static QrDataDto fromJson(const Json& map);
    Json toJson() const;
    bool operator==(const QrDataDto&) const = default;
};
