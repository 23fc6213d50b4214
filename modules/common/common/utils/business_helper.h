#pragma once

#include <QString>

#include <utility>
#include <vector>

#include "common/enums/small_enums.h"

// The texts that name the bookable place of the signed-in shop's business kind: a table ("Bàn")
// for restaurants, a court ("Sân") for court rental. The table, area and reservation screens
// build their labels with it.
class BusinessHelper {
public:
    static BusinessHelper& instance();

    // The business kind of the signed-in account; restaurant without one or for an unknown id.
    BusinessArea business() const;
    // "Bàn" for restaurants, "Sân" for any other kind (in the current language).
    QString place() const;

    // The text of `key` ("choose", "empty", "change_to", …) built with the place word, which is
    // lower-cased where it does not open the text; then each "[name]" of `params`, in order, is
    // replaced by its value. An unknown key gives the empty text.
    using Params = std::vector<std::pair<QString, QString>>;
    QString getString(const QString& key, const Params& params = {}) const;

private:
    BusinessHelper() = default;
};
