#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The three warning thresholds of remaining e-invoice numbers.
struct EInvoiceWarningNumbersDto {
    std::array<std::int64_t, 3> values{0, 0, 0};

    // The first three integers of a JSON list (or comma-separated) text; fewer than three, or
    // nothing readable, gives three zeros. Never fails.
    static EInvoiceWarningNumbersDto fromJson(const std::optional<QString>& text);
    bool operator==(const EInvoiceWarningNumbersDto&) const = default;
};
