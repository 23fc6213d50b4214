#include "data/entities/display/dual_display_setting_dto.h"

#include "common/utils/parse_utils.h"
#include "data/entities/shop/shop_options.h"

namespace {

const Json& dualDisplayValue(const Json& map, const char* key) {
    static const Json kNull;
    if (!map.is_object()) return kNull;
    const auto it = map.find(key);
    return it == map.end() ? kNull : *it;
}

QString dualDisplayText(const Json& map, const char* key, const QString& fallback = {}) {
    return ParseUtils::getString(dualDisplayValue(map, key)).value_or(fallback);
}

const QString& dualDisplayWelcome() {
    static const QString text = QStringLiteral("Chào mừng quý khách");
    return text;
}

// The idle-screen part, shared by the local and the display forms.
void dualDisplayReadIdle(const Json& map, DualDisplaySettingDto& dto) {
    dto.showImageFullScreen = ParseUtils::getInt(dualDisplayValue(map, "show_image_full_screen")) == 1;
    dto.showNameShop = ParseUtils::getInt(dualDisplayValue(map, "show_name_shop")) == 1;
    dto.displayView = dualDisplayViewFromId(ParseUtils::getInt(dualDisplayValue(map, "display_view")));
    dto.linkImage = dualDisplayText(map, "link_image");
    dto.linkVideo = dualDisplayText(map, "link_video");
    dto.greeting = dualDisplayText(map, "greeting", dualDisplayWelcome());
    dto.linkOrderImage = dualDisplayText(map, "link_order_image");
    dto.color = DualDisplaySettingDto::hexToColor(ParseUtils::getString(dualDisplayValue(map, "color")));
}

void dualDisplayWriteIdle(const DualDisplaySettingDto& dto, Json& out) {
    out["show_image_full_screen"] = dto.showImageFullScreen;
    out["show_name_shop"] = dto.showNameShop;
    out["display_view"] = enumRow(dto.displayView).id;
    out["link_image"] = dto.linkImage.toStdString();
    out["link_video"] = dto.linkVideo.toStdString();
    out["greeting"] = dto.greeting.toStdString();
    out["link_order_image"] = dto.linkOrderImage.toStdString();
    out["color"] = DualDisplaySettingDto::colorToHex(dto.color).toStdString();
}

}  // namespace

DishSelectionMode dishSelectionModeFromId(std::optional<std::int64_t> id) {
    return enumFromId<DishSelectionMode>(id).value_or(DishSelectionMode::one);
}

DisplayDto DisplayDto::fromJson(const Json& map) {
    DisplayDto d;
    d.displayId = ParseUtils::getInt(dualDisplayValue(map, "displayId")).value_or(0);
    return d;
}

QString DualDisplaySettingDto::colorToHex(quint32 argb) {
    return QStringLiteral("#%1").arg(argb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

quint32 DualDisplaySettingDto::hexToColor(const std::optional<QString>& text) {
    constexpr quint32 kWhite = 0xFFFFFFFFu;
    if (!text) return kWhite;
    QString digits = *text;
    if (digits.startsWith(QLatin1Char('#'))) digits.remove(0, 1);
    if (digits.size() == 6) digits.prepend(QStringLiteral("FF"));
    if (digits.size() != 8) return kWhite;
    bool ok = false;
    const quint32 value = digits.toUInt(&ok, 16);
    return ok ? value : kWhite;
}

DualDisplaySettingDto DualDisplaySettingDto::fromJson(const Json& map, const ShopOptions& shop) {
    DualDisplaySettingDto dto;
    dto.enableSelectProduct = shop.selectProductSecondScreen == 1;
    dto.enableShowPrice = shop.showPriceSecondScreen == 1;
    dto.itemPerRow = shop.itemPerRowDual;
    dto.selectionMode = dishSelectionModeFromId(shop.typeSelectProductSecondScreen);
    dualDisplayReadIdle(map, dto);
    return dto;
}

DualDisplaySettingDto DualDisplaySettingDto::fromJsonDualDisplay(const Json& map) {
    DualDisplaySettingDto dto;
    dto.enableSelectProduct =
        ParseUtils::getBool(dualDisplayValue(map, "select_product_second_screen")).value_or(false);
    dto.enableShowPrice =
        ParseUtils::getBool(dualDisplayValue(map, "show_price_second_screen")).value_or(true);
    dto.itemPerRow = ParseUtils::getInt(dualDisplayValue(map, "item_per_row_dual")).value_or(4);
    dto.selectionMode = dishSelectionModeFromId(
        ParseUtils::getInt(dualDisplayValue(map, "type_select_product_second_screen")));
    dualDisplayReadIdle(map, dto);
    return dto;
}

DualDisplaySettingDto DualDisplaySettingDto::fromLegacyJson(const Json& map) {
    DualDisplaySettingDto dto;
    dto.showImageFullScreen =
        ParseUtils::getBool(dualDisplayValue(map, "show_image_full_screen")).value_or(true);
    dto.displayView = dualDisplayViewFromId(ParseUtils::getInt(dualDisplayValue(map, "type_view")));
    dto.linkImage = dualDisplayText(map, "link_image");
    dto.linkVideo = dualDisplayText(map, "link_video");
    dto.greeting = dualDisplayText(map, "greeting", dualDisplayWelcome());
    dto.showNameShop = ParseUtils::getBool(dualDisplayValue(map, "show_name_shop")).value_or(true);
    dto.linkOrderImage = dualDisplayText(map, "link_order_image");
    return dto;
}

Json DualDisplaySettingDto::toJsonForLocal() const {
    Json out = Json::object();
    dualDisplayWriteIdle(*this, out);
    return out;
}

Json DualDisplaySettingDto::toJsonToDualDisplay() const {
    Json out = Json::object();
    out["select_product_second_screen"] = enableSelectProduct;
    out["show_price_second_screen"] = enableShowPrice;
    out["item_per_row_dual"] = itemPerRow;
    out["type_select_product_second_screen"] = enumRow(selectionMode).id;
    dualDisplayWriteIdle(*this, out);
    return out;
}

Json DualDisplaySettingDto::toJsonForShopOptions() const {
    return Json{{"select_product_second_screen", enableSelectProduct ? 1 : 0},
                {"show_price_second_screen", enableShowPrice ? 1 : 0},
                {"item_per_row_dual", itemPerRow},
                {"type_select_product_second_screen", enumRow(selectionMode).id}};
}
