#include "data/entities/shop/shop_options_ext.h"

#include "../order/bounded_json.h"
#include "common/utils/parse_utils.h"
#include "common/utils/text_ref.h"
#include "data/entities/shop/shop_options.h"

namespace {

// A JSON-text field as a JSON value for the tolerant readers; a text too large or too deeply
// nested reads as absent, so a hostile setting cannot exhaust memory or the stack.
Json shopOptionsExtText(const QString& text) {
    const std::string bytes = BoundedJson::toStd(text);
    if (BoundedJson::textTooLargeOrDeep(bytes)) return Json();
    return Json(bytes);
}

template <class F>
auto shopOptionsExtRecords(const QString& text, F&& fromJson) {
    return ParseUtils::getList(shopOptionsExtText(text), std::forward<F>(fromJson))
        .value_or(QList<std::decay_t<std::invoke_result_t<F, const Json&>>>{});
}

}  // namespace

namespace ShopOptionsExt {

KitchenPrintTemplateConfigDto kitchenPrintTemplateConfigDto(const ShopOptions& options) {
    return KitchenPrintTemplateConfigDto::fromJson(
        shopOptionsExtText(options.kitchenPrintTemplateConfig.value_or(QString())));
}

Json reservationSettingDto(const ShopOptions& options) {
    return ParseUtils::getMap(shopOptionsExtText(options.reservationSetting))
        .value_or(Json::object());
}

SmartOtpSettingDto smartOtpSettingDto(const ShopOptions& options) {
    if (BoundedJson::textTooLargeOrDeep(BoundedJson::toStd(options.smartOtpSetting))) return {};
    return SmartOtpSettingDto::parseJsonToObject(options.smartOtpSetting);
}

QList<FundsDto> fundsSetupDto(const ShopOptions& options) {
    return shopOptionsExtRecords(options.fundsSetup, &FundsDto::fromJson);
}

QList<FundsDto> shiftVerifyAssetsDto(const ShopOptions& options) {
    return shopOptionsExtRecords(options.shiftVerifyAssets, &FundsDto::fromJson);
}

Json shiftShowOptionsFlagDto(const ShopOptions& options) {
    if (auto map = ParseUtils::getMap(shopOptionsExtText(options.shiftShowOptionsFlag))) {
        return *map;
    }
    Json fallback = Json::object();
    fallback["by_unit"] = 0;
    fallback["by_product"] = 1;
    fallback["by_product_group"] = 0;
    return fallback;
}

QString getName(const ShopOptions& options) {
    const std::optional<Json> headers = ParseUtils::getMap(shopOptionsExtText(options.headerByService));
    if (headers && !headers->empty()) {
        QString language = Texts::language();
        if (language.isEmpty()) language = QStringLiteral("en");
        const auto entry = headers->find(BoundedJson::toStd(language));
        if (entry != headers->end()) {
            const std::optional<Json> header = ParseUtils::getMap(*entry);
            if (header && !header->empty()) {
                const auto name = header->find("table_name");
                if (name != header->end()) {
                    if (auto text = ParseUtils::getString(*name)) return *text;
                }
            }
        }
    }
    return Texts::text(TextRef{"table", "B\xC3\xA0n"}).toLower();
}

QList<Json> listReason(const ShopOptions& options) {
    return ParseUtils::getListMap(shopOptionsExtText(options.reasonDiff)).value_or(QList<Json>{});
}

QList<ShiftInventoryDto> inventorySetupDto(const ShopOptions& options) {
    return shopOptionsExtRecords(options.inventorySetup, &ShiftInventoryDto::fromShopOption);
}

EInvoiceWarningNumbersDto eInvoiceWarningNumbersDto(const ShopOptions& options) {
    return EInvoiceWarningNumbersDto::fromJson(options.warningNumberEInvoice);
}

QStringList allTags(const ShopOptions& options) {
    if (options.orderTags.isEmpty()) return {};
    QStringList tags = options.orderTags.split(QLatin1Char(','));
    for (QString& tag : tags) tag = tag.trimmed();
    return tags;
}

CommissionExpenseConfig commissionExpenseConfig(const ShopOptions& options) {
    const Json config =
        ParseUtils::getMap(shopOptionsExtText(options.partnerConfig)).value_or(Json::object());
    const auto suggest = config.find("list_suggest");
    const QString suggestText =
        suggest == config.end() ? QString() : ParseUtils::getString(*suggest).value_or(QString());
    CommissionExpenseConfig result;
    result.suggestions = ParseUtils::getPrimitiveList<double>(shopOptionsExtText(suggestText))
                             .value_or(QList<double>{});
    const auto allow = config.find("allow_input");
    result.allowInput = allow == config.end() ? true : ParseUtils::getBool(*allow).value_or(true);
    return result;
}

QList<DischargeDto> getSurcharges(const ShopOptions& options) {
    return shopOptionsExtRecords(options.listSurcharge, &DischargeDto::fromJson);
}

QList<DischargeDto> getDiscounts(const ShopOptions& options) {
    return shopOptionsExtRecords(options.listDiscount, &DischargeDto::fromJson);
}

OnboardingStatusDto onboardingStatusDto(const ShopOptions& options) {
    const auto status = ParseUtils::fromJsonNullable(shopOptionsExtText(options.onboardingStatus),
                                                     &OnboardingStatusDto::fromJson);
    if (status && !status->steps.isEmpty()) return *status;
    return OnboardingStatusDto::initial();
}

// The assistant's setting as the shop saved it. An object that says "enabled" but names no
// display mode keeps its switch (with the home-screen mode): reading it as the enabled default
// would show an assistant the shop turned off.
KelviSettingDto kelviSettingDto(const ShopOptions& options) {
    const std::optional<Json> map = ParseUtils::getMap(shopOptionsExtText(options.kelviSetting));
    if (!map || map->empty()) return KelviSettingDto::initial();
    try {
        return KelviSettingDto::fromJson(*map);
    } catch (const std::exception&) {
        KelviSettingDto fallback = KelviSettingDto::initial();
        const auto enabled = map->find("enabled");
        if (enabled != map->end()) fallback.enabled = ParseUtils::getBool(*enabled).value_or(true);
        return fallback;
    }
}

}  // namespace ShopOptionsExt
