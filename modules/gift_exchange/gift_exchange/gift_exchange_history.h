#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// Which entries of a customer's point account the history shows. `minus` selects the earning
// entries and is labelled "Điểm cộng", `plus` the spending ones labelled "Điểm trừ": the names
// are the reverse of their labels, the labels and the lists are what count.
enum class GiftExchangeHistoryType { all, minus, plus };

class GiftExchangeHistory {
public:
    static constexpr std::int64_t kPageSize = 20;

    static QList<std::int64_t> sourceTypes(GiftExchangeHistoryType type);
    static QString label(GiftExchangeHistoryType type);
    // The filter of one page: "limit", "page", "customer_id" (as text), "start_date", "end_date"
    // and, unless every kind is shown, "source_type" as a JSON array without spaces.
    static Json filter(std::int64_t customerId, const QDate& start, const QDate& end, GiftExchangeHistoryType type,
                       int page);
};
