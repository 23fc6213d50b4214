#include "data/entities/shop/setting_e_invoice_dto.h"

#include "common/utils/parse_utils.h"

#include <cmath>

SettingEInvoiceDto SettingEInvoiceDto::fromJson(const Json& map) {
    SettingEInvoiceDto dto;
    if (!map.is_object()) return dto;
    const auto intAt = [&map](const char* key, std::int64_t& field) {
        if (const auto it = map.find(key); it != map.end()) {
            if (const std::optional<std::int64_t> value = ParseUtils::getInt(*it)) field = *value;
        }
    };
    intAt("external_app_identify_id_default", dto.externalAppIdentifyIdDefault);
    intAt("can_preview", dto.canPreview);
    intAt("can_create_draft", dto.canCreateDraft);
    intAt("is_household_business", dto.isHouseholdBusiness);
    if (const auto it = map.find("tax_deduction_percent"); it != map.end()) {
        const std::optional<double> value = ParseUtils::getDouble(*it);
        if (value && std::isfinite(*value)) dto.taxDeductionPercent = *value;
    }
    return dto;
}
