#include "data/entities/catalogue/currency_unit.h"

#include "catalogue_fields.h"
#include "data/store/box.h"

namespace {

const entity_table::Table<CurrencyUnit>& currencyUnitTable() {
    using store::PropertyFlags::kObjectId;
    using C = CurrencyUnit;
    static const entity_table::Table<C> table(
        "CurrencyUnit",
        {
            TABLE_FIELD(C, id, nullptr).store(1, 3216439679698063267ULL, kObjectId),
            TABLE_FIELD(C, unit, "unit").store(2, 5541827181918471460ULL),
            TABLE_FIELD(C, left, "left").store(3, 2693231070508966614ULL),
            TABLE_FIELD(C, name, "name").store(4, 4009167664675446826ULL),
            TABLE_FIELD(C, iso, "iso").store(5, 490535511623037898ULL),
            TABLE_FIELD(C, denominationsJson, nullptr).store(6, 7113542923112799394ULL),
        });
    return table;
}

// The server's denominations: a list of numbers, its JSON text, or "1000,2000,5000".
std::optional<QList<double>> currencyReadDenominations(const Json& value) {
    if (value.is_null()) return std::nullopt;
    if (value.is_string()) {
        const QString text = BoundedJson::fromStd(value.get_ref<const std::string&>()).trimmed();
        if (!text.startsWith(QLatin1Char('['))) {
            QList<double> list;
            for (const QString& piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                const double number = piece.trimmed().toDouble(&ok);
                if (ok) list.push_back(number);
            }
            return list;
        }
    }
    std::optional<Json> storage;
    const Json* list = BoundedJson::viewIfText(value, storage);
    if (list == nullptr || !list->is_array()) return std::nullopt;
    QList<double> numbers;
    for (const Json& item : *list) {
        if (const std::optional<double> number = ParseUtils::getDouble(item)) {
            numbers.push_back(*number);
        }
    }
    return numbers;
}

}  // namespace

CurrencyUnit CurrencyUnit::fromResponse(const Json& map) {
    CurrencyUnit currency;
    currencyUnitTable().read(map, currency);
    if (const auto numbers =
            currencyReadDenominations(catalogue_fields::valueAt(map, "denominations"))) {
        Json list = Json::array();
        for (double number : *numbers) list.push_back(entity_table::finiteOrZero(number));
        currency.denominationsJson = BoundedJson::dumpText(list);
    }
    return currency;
}

QList<double> CurrencyUnit::denominations() const {
    QList<double> result;
    const std::optional<Json> decoded = catalogue_fields::decodeStored(denominationsJson);
    if (!decoded || !decoded->is_array()) return result;
    for (const Json& item : *decoded) {
        if (item.is_number()) result.push_back(item.get<double>());
    }
    return result;
}

bool operator==(const CurrencyUnit& a, const CurrencyUnit& b) {
    return currencyUnitTable().equal(a, b);
}

const store::EntityDef<CurrencyUnit>& CurrencyUnit::storeEntity() {
    static const store::EntityDef<CurrencyUnit> def{
        "CurrencyUnit", 63, currencyUnitTable().storeFields(), {}};
    return def;
}
