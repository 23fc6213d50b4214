#pragma once

#include <QString>

#include "common/json.h"

// Text helpers that several providers share.
namespace PaymentCoreUtils {

// "{" + what lies between the text's first "{" and its first "}" + "}": the flat JSON object a
// provider's decrypted text carries between filler. Throws std::invalid_argument when a brace is
// missing or the first "}" comes before the first "{".
QString capture(const QString& text);

// The VietQR payload of a transfer of `amount` to `accountNo` at the bank `acqId` with the
// transfer content `purpose` (normalised first), check value included.
QString generateVietQr(const QString& accountNo, const QString& acqId, const QString& purpose,
                       double amount);

// Transfer content as banks accept it: diacritics removed, ASCII letters and digits with single
// spaces, at most 25 characters, no trailing space.
QString normalizeVietQrPurpose(const QString& text);

// A map as "a=1&b[c]=2&items[0][x]=3", in the map's own order, nothing percent-encoded. A list
// entry that is no map counts as an empty map (an empty part between two "&").
QString jsonToQueryString(const Json& map, const QString& prefix = {});

}  // namespace PaymentCoreUtils
