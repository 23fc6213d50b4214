#pragma once

#include <QString>
#include <cstdint>

#include "common/json.h"

// The small records of a printout that travel as JSON maps.

// One tip of a payment bill.
struct TipInfoData {
    QString staffName;
    double tipPrice = 0;
    friend bool operator==(const TipInfoData&, const TipInfoData&) = default;
};

// One order-level discount or surcharge; `percent` is 0 for an amount entry.
struct DiscountSurchargeData {
    double percent = 0;
    double price = 0;
    QString name;
    Json toJson() const;
    friend bool operator==(const DiscountSurchargeData&, const DiscountSurchargeData&) = default;
};

// One payment line of a bill: the fund's name, the amount paid and the payment's "amount".
struct PaymentMethodData {
    QString nameWallet;
    double value = 0;
    std::int64_t quantity = 0;
    Json toJson() const;
    friend bool operator==(const PaymentMethodData&, const PaymentMethodData&) = default;
};

// One deposit of a reservation order; `index` is its label ("Lần 1").
struct DepositData {
    QString nameWallet;
    double deposit = 0;
    QString index;
    Json toJson() const;
    friend bool operator==(const DepositData&, const DepositData&) = default;
};
