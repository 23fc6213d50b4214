#pragma once

#include <cstdint>

#include "common/json.h"

// The shop's e-invoice setting: the default provider, whether previews and drafts are allowed,
// whether the shop is a household business, and the tax deduction ratio.
struct SettingEInvoiceDto {
    // The default e-invoice partner's id; 0 or less when none.
    std::int64_t externalAppIdentifyIdDefault = 0;
    std::int64_t canPreview = 0;
    std::int64_t canCreateDraft = 0;
    std::int64_t isHouseholdBusiness = 0;
    double taxDeductionPercent = 0.6;

    // Missing or unreadable keys keep their defaults; anything but an object gives the default
    // setting.
    static SettingEInvoiceDto fromJson(const Json& map);
    bool operator==(const SettingEInvoiceDto&) const = default;
};
