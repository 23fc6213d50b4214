#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"

// An excise tax kind as products and categories keep it (JSON object text) and as the
// tax-declaration settings list them.
struct ProductExciseTaxDto {
    std::int64_t id = 0;
    QString name;
    QString code;
    // Null when the record names no readable date. A record without a date is not dated "now":
    // reading the same text twice must give the same value.
    std::optional<QDateTime> effectiveDate;
    double exciseTaxPercent = 0;
    double exciseTaxPerUnit = 0;
    QString note;

    static ProductExciseTaxDto fromJson(const Json& map);
    bool operator==(const ProductExciseTaxDto&) const = default;
};

// The excise class of a product as the order lines' tax data takes it.
struct ExciseDutyModel {
    std::optional<QString> code;
    std::optional<double> exciseTaxPercent;
    std::optional<double> exciseTaxPerUnit;

    static ExciseDutyModel fromJson(const Json& map);
    bool operator==(const ExciseDutyModel&) const = default;
};

// The household tax type of a product.
struct HouseholdTaxReliefModel {
    std::optional<std::int64_t> id;
    std::optional<double> vatPercent;

    static HouseholdTaxReliefModel fromJson(const Json& map);
    bool operator==(const HouseholdTaxReliefModel&) const = default;
};
