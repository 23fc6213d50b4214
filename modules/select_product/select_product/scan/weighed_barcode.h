#pragma once

#include <QString>

// Reads the barcodes that weighing scales print: the shop's prefix, five characters of product
// code, five digits of weight in grams, then whatever check digits the scale adds. The prefix
// may be of any length the shop sets, so both fields are found after it, not at fixed places.
struct WeighedBarcode {
    enum class Kind {
        plain,             // not a scale code: look the whole code up, quantity 1
        weighed,           // lookupCode with quantity in kilograms
        unreadableWeight,  // a scale code whose weight is not a positive number: sell nothing
    };

    Kind kind = Kind::plain;
    QString lookupCode;
    double quantity = 1;

    static constexpr int kCodeLength = 5;
    static constexpr int kWeightLength = 5;

    // An empty prefix means the shop prints no scale codes.
    static WeighedBarcode read(const QString& code, const QString& prefix);
};
