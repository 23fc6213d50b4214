#include "data/entities/catalogue/product_excise_tax_dto.h"

#include "catalogue_fields.h"
#include "common/utils/date_time_utils.h"

ProductExciseTaxDto ProductExciseTaxDto::fromJson(const Json& map) {
    ProductExciseTaxDto tax;
    tax.id = ParseUtils::getInt(catalogue_fields::valueAt(map, "id")).value_or(0);
    tax.name = ParseUtils::getString(catalogue_fields::valueAt(map, "name")).value_or(QString());
    tax.code = ParseUtils::getString(catalogue_fields::valueAt(map, "code")).value_or(QString());
    tax.effectiveDate = DateTimeUtils::tryParse(
        ParseUtils::getString(catalogue_fields::valueAt(map, "effective_date")));
    tax.exciseTaxPercent =
        ParseUtils::getDouble(catalogue_fields::valueAt(map, "excise_tax_percent")).value_or(0);
    tax.exciseTaxPerUnit =
        ParseUtils::getDouble(catalogue_fields::valueAt(map, "excise_tax_per_unit")).value_or(0);
    tax.note = ParseUtils::getString(catalogue_fields::valueAt(map, "note")).value_or(QString());
    return tax;
}

ExciseDutyModel ExciseDutyModel::fromJson(const Json& map) {
    return ExciseDutyModel{
        ParseUtils::getString(catalogue_fields::valueAt(map, "code")),
        ParseUtils::getDouble(catalogue_fields::valueAt(map, "excise_tax_percent")),
        ParseUtils::getDouble(catalogue_fields::valueAt(map, "excise_tax_per_unit"))};
}

HouseholdTaxReliefModel HouseholdTaxReliefModel::fromJson(const Json& map) {
    return HouseholdTaxReliefModel{
        ParseUtils::getInt(catalogue_fields::valueAt(map, "id")),
        ParseUtils::getDouble(catalogue_fields::valueAt(map, "vat_percent"))};
}
