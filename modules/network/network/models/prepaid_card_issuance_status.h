#pragma once

#include <QStringView>

#include <array>

#include "common/enums/enum_table.h"

// How far the server got with issuing the prepaid cards that an order sold, by the text of
// "prepaid_card_issuance_status".
enum class PrepaidCardIssuanceStatus { notRequired, processing, completed, unknown };

template <>
struct EnumTable<PrepaidCardIssuanceStatus> {
    static constexpr std::string_view typeName = "PrepaidCardIssuanceStatus";
    using C = PrepaidCardIssuanceStatus;
    // key: the wire text, frozen.
    static constexpr std::array rows = {
        EnumKeyRow<C>{C::notRequired, "notRequired", "not_required"},
        EnumKeyRow<C>{C::processing, "processing", "processing"},
        EnumKeyRow<C>{C::completed, "completed", "completed"},
        EnumKeyRow<C>{C::unknown, "unknown", "unknown"},
    };
};

// The value whose wire text equals the text exactly (letter case included); unknown otherwise.
inline PrepaidCardIssuanceStatus prepaidCardIssuanceStatusFromValue(QStringView text) {
    return enumFromKey<PrepaidCardIssuanceStatus>(text).value_or(
        PrepaidCardIssuanceStatus::unknown);
}
