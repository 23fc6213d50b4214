#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "network/models/product_master_unit_response.h"

// One choice of an option group.
struct OptionProductResponseItem {
    QString localId;
    QString groupLocalId;
    std::int64_t productMasterId = 0;
    std::int64_t productId = 0;
    std::int64_t productType = 0;
    QString name;
    QString code;
    double quantity = 0.0;
    std::int64_t repeatType = 0;
    double price = 0.0;
    std::int64_t editableFlg = 0;
    double grandTotal = 0.0;
    std::int64_t unitId = 0;
    std::optional<QString> unitName;
    double unitExchange = 0.0;
    double quantitative = 0.0;
    double comboPrice = 0.0;
    double vatPercent = 0.0;
    double vatPrice = 0.0;
    QList<ProductMasterUnitResponse> productMasterUnit;

    static OptionProductResponseItem fromJson(const Json& json);

    bool operator==(const OptionProductResponseItem&) const = default;
};

// An option group of a product: toppings, combo parts or upsize choices.
struct OptionProductResponse {
    QString groupLocalId;
    QString title;
    double maxChoose = 0.0;
    std::int64_t selectType = 0;
    std::int64_t showOption = 2;
    std::int64_t available = 1;
    std::optional<std::int64_t> toppingFlg;
    std::optional<std::int64_t> productMasterId;
    QList<OptionProductResponseItem> products;  // the group's choices

    static OptionProductResponse fromJson(const Json& json);

    bool operator==(const OptionProductResponse&) const = default;
};
