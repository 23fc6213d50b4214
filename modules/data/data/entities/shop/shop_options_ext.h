#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "common/json.h"
#include "data/entities/order/discharge_dto.h"
#include "data/entities/shop/e_invoice_warning_numbers_dto.h"
#include "data/entities/shop/funds_dto.h"
#include "data/entities/shop/kelvi_setting_dto.h"
#include "data/entities/shop/kitchen_print_template_config_dto.h"
#include "data/entities/shop/onboarding_status_dto.h"
#include "data/entities/shop/shift_inventory_dto.h"
#include "data/entities/shop/smart_otp_setting_dto.h"

struct ShopOptions;

// The settings the shop options carry as JSON texts, decoded at each call. A missing, empty or
// malformed text never fails: each getter gives its fixed fallback. Nothing is cached, so a
// getter always reflects the record it is given.
namespace ShopOptionsExt {

KitchenPrintTemplateConfigDto kitchenPrintTemplateConfigDto(const ShopOptions& options);
// An object; empty when the text holds none.
Json reservationSettingDto(const ShopOptions& options);
SmartOtpSettingDto smartOtpSettingDto(const ShopOptions& options);
QList<FundsDto> fundsSetupDto(const ShopOptions& options);
QList<FundsDto> shiftVerifyAssetsDto(const ShopOptions& options);
// An object; "{}" reads as the empty object, only an unreadable text gives
// {"by_unit":0,"by_product":1,"by_product_group":0}.
Json shiftShowOptionsFlagDto(const ShopOptions& options);
// The shop's own word for table in the current language, exactly as stored; else the
// language's text for "table" in lower case.
QString getName(const ShopOptions& options);
QList<Json> listReason(const ShopOptions& options);
QList<ShiftInventoryDto> inventorySetupDto(const ShopOptions& options);
EInvoiceWarningNumbersDto eInvoiceWarningNumbersDto(const ShopOptions& options);
// The comma-separated tags, trimmed; empty pieces stay.
QStringList allTags(const ShopOptions& options);

struct CommissionExpenseConfig {
    QList<double> suggestions;
    bool allowInput = true;
    bool operator==(const CommissionExpenseConfig&) const = default;
};
CommissionExpenseConfig commissionExpenseConfig(const ShopOptions& options);

QList<DischargeDto> getSurcharges(const ShopOptions& options);
QList<DischargeDto> getDiscounts(const ShopOptions& options);
OnboardingStatusDto onboardingStatusDto(const ShopOptions& options);
KelviSettingDto kelviSettingDto(const ShopOptions& options);

}  // namespace ShopOptionsExt
