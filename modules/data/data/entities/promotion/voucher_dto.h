#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"

// One voucher of the server's voucher answer, as the point and voucher screen reads it. Values
// that cannot be read are absent; an absent category list covers every item.
struct VoucherDto {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> voucherPublisherId;
    std::optional<QString> voucherPublisherName;
    std::optional<QString> code;
    std::optional<double> price;  // an amount for type 7 or subtype 1, else a percentage
    std::optional<std::int64_t> isUsed;
    std::optional<std::int64_t> voucherConditionFlag;
    std::optional<double> voucherConditionDetail;
    std::optional<std::int64_t> targetType;
    std::optional<QString> targetDetailtype;  // group ids separated by ","
    std::optional<std::int64_t> voucherSubtype;
    QList<std::int64_t> voucherConditionProductCategoryIds;
    std::optional<QString> status;
    std::optional<std::int64_t> voucherType;

    static VoucherDto fromJson(const Json& map);
    // Rejected by the server ("status" "invalid") or already used ("is_used" 1).
    bool isInvalid() const;

    bool operator==(const VoucherDto&) const = default;
};
