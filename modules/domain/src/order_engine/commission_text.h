#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/entities/order/commission_item.h"

// The commission shares of one order line as the recalculation reads and rewrites them, without
// decoding the whole text on every tap. A text in the usual shape (a list of objects whose four
// fields read here are numbers or null) is scanned once, and a changed amount replaces only the
// digits of its "commission_price", leaving every other byte as it was. Any other readable text
// goes through the full decoder and is written back share by share; an unreadable one gives no
// shares and is never rewritten.
class CommissionText {
public:
    struct Share {
        std::optional<std::int64_t> productId;
        std::optional<std::int64_t> commissionMasterId;
        std::optional<double> commissionPercent;
        std::optional<double> commissionPrice;
    };

    static CommissionText read(const std::optional<QString>& text);

    std::vector<Share>& shares() { return shares_; }
    // The new text when an amount changed, else null.
    std::optional<QString> changedText() const;

private:
    struct PriceSpan {
        qsizetype begin = -1;  // of the value's text; -1 when the share has no such key
        qsizetype end = -1;
    };
    bool scan(const QString& text);

    QString text_;
    bool scanned_ = false;
    std::vector<Share> shares_;
    std::vector<std::optional<double>> stored_;
    std::vector<PriceSpan> spans_;
    QList<CommissionItem> decoded_;
};
