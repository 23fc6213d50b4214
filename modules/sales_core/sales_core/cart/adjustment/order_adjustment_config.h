#pragma once

#include <QString>

#include <optional>

// What the discount or surcharge editor hands back: one value typed at the counter.
struct OrderAdjustmentConfig {
    double value = 0;
    bool isPercent = false;
    std::optional<QString> reason;
    // Discount only: the percentage counts on the total after the other promotions; stored on the
    // entry as "apply_on_original_price_flg" 0.
    bool afterFlg = false;

    friend bool operator==(const OrderAdjustmentConfig&, const OrderAdjustmentConfig&) = default;
};
