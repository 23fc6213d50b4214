#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"

// One staff member's commission share of an order line; a line keeps its shares as JSON text in
// `commission`.
struct CommissionItem {
    std::optional<std::int64_t> staffId;
    std::optional<QString> staffName;
    std::optional<std::int64_t> staffGroupId;
    std::optional<std::int64_t> productId;
    std::optional<QString> productName;
    std::optional<double> productPrice;
    std::optional<std::int64_t> productAmount;
    std::optional<double> productQuantity;
    std::optional<std::int64_t> commissionMasterId;  // 0 no rule, -1 entered by hand
    std::optional<double> commissionPercent;
    std::optional<double> commissionPrice;
    std::optional<std::int64_t> afterDiscountFlg;
    std::optional<std::int64_t> applyOrderStatus;
    std::optional<std::int64_t> afterPartnerCommissionFlg;
    std::optional<std::int64_t> partnerFlg;

    static CommissionItem fromJson(const Json& map);
    // The fifteen keys in order, nulls included.
    Json toJson() const;
    CommissionItem copyWith(std::optional<std::int64_t> commissionMasterId,
                            std::optional<double> commissionPercent,
                            std::optional<double> commissionPrice) const;
    friend bool operator==(const CommissionItem&, const CommissionItem&);

    // The shares of a line's `commission` text (none when null or unreadable; an element that is
    // no share is skipped on its own) and the text of a list of shares.
    static QList<CommissionItem> listFromText(const std::optional<QString>& text);
    static QString listToText(const QList<CommissionItem>& items);
};
