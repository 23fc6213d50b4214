#pragma once

#include <optional>

#include "common/enums/number_enums.h"
#include "common/json.h"

struct Product;

// The shop's tax settings as a top-up reads them: the map sent with the request and printed on
// the receipt, with tolerant readers (a missing or unreadable value counts as false).
struct TopUpTaxSettings {
    Json map = Json::object();

    bool sellingPriceIncludedTax() const;
    bool isTaxByProduct() const;
    bool notTaxable() const;
};

// The money of one top-up: the amount typed, the bonus the product adds, the tax and what the
// customer pays. Sums run in exact decimals and come back as doubles at the end of each step.
struct TopUpAmounts {
    double bonus = 0;
    double newBalance = 0;
    double taxPercent = 0;
    double taxPrice = 0;
    double toPay = 0;

    struct Input {
        double amount = 0;
        double oldBalance = 0;
        // The tax percent the page holds now (kept in the by-order case).
        double taxPercent = 0;
        bool revenueCalculateWhenUseCard = false;
        TopUpTaxSettings tax;
        // How the by-product tax is rounded (the money's decimal mode unless given).
        std::optional<DecimalEnum> decimalMode;
    };

    static TopUpAmounts calculate(const Product& product, const Input& input);
    // A when the price includes the by-product tax, else A plus the tax.
    static double amountToPay(double amount, double taxPrice, const TopUpTaxSettings& tax,
                              bool revenueCalculateWhenUseCard);
    // The bonus alone: the percent wins over the fixed amount.
    static double bonusOf(const Product& product, double amount);
};
