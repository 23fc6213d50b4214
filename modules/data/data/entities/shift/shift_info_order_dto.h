#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "data/entities/shift/shift_order_product_dto.h"
#include "data/entities/shop/funds_dto.h"

// The closing extras of a shift: the two closing notes, the three sales breakdowns and the
// shop's shift settings in force when the shift closed. A past shift carries them as the JSON
// text "extra_info_orders", written by the close request.
struct ShiftInfoOrderDto {
    QString noteCashbox;
    QString noteOrderProduct;
    std::int64_t inventoryMethod = 1;  // 0: counted against opening stock, else expected stock
    std::int64_t shiftShowInventoryFlag = 0;
    QList<FundsDto> fundsSetup;
    QList<ShiftOrderProductDto> byUnit;
    QList<ShiftOrderProductDto> byProduct;
    QList<ShiftOrderProductDto> byProductGroup;
    std::optional<std::int64_t> shiftCompareProductFlag;  // 2: products are compared at close

    // Reads the keys the close request writes ("note_cash_box", "order_product_note",
    // "fund_setup") and, where those are absent, the older spellings ("note_cashbox",
    // "note_order_product", "funds_setup"), so that no past shift shows empty notes.
    static ShiftInfoOrderDto fromJson(const Json& map);

    // A copy with new breakdowns and settings. A setting not given keeps the shift's own: a past
    // shift is shown with the settings it closed under, not with today's.
    struct Changes {
        std::optional<QList<ShiftOrderProductDto>> byUnit;
        std::optional<QList<ShiftOrderProductDto>> byProduct;
        std::optional<QList<ShiftOrderProductDto>> byProductGroup;
        std::optional<std::int64_t> shiftCompareProductFlag;
        std::optional<QList<FundsDto>> fundsSetup;
        std::optional<std::int64_t> inventoryMethod;
        std::optional<std::int64_t> shiftShowInventoryFlag;
    };
    ShiftInfoOrderDto copyWith(const Changes& changes) const;

    bool operator==(const ShiftInfoOrderDto&) const = default;
};
