#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/enums/enum_table.h"
#include "common/enums/small_enums.h"
#include "common/json.h"

struct ShopOptions;

// How many dishes a customer may pick on the customer display; the id is the server's
// "type_select_product_second_screen".
enum class DishSelectionMode { one, many };
template <>
struct EnumTable<DishSelectionMode> {
    static constexpr std::string_view typeName = "DishSelectionMode";
    using T = DishSelectionMode;
    static constexpr std::array rows = {
        EnumIdTitleRow<T>{T::one, "one", 0, {"selectOneDish", "Chọn một món"}},
        EnumIdTitleRow<T>{T::many, "many", 1, {"selectMultipleDishes", "Chọn nhiều món"}},
    };
};
// The mode with that id; `one` for any other id or none.
DishSelectionMode dishSelectionModeFromId(std::optional<std::int64_t> id);

// One monitor as the second-display plug-in reports it.
struct DisplayDto {
    std::int64_t displayId = 0;
    static DisplayDto fromJson(const Json& map);
};

// The customer display's settings: the product-picking part is the shop's (four shop options),
// the idle-screen part this computer's (the preference "dualDisplaySetting", the local form).
struct DualDisplaySettingDto {
    bool enableSelectProduct = false;
    bool enableShowPrice = true;
    std::int64_t itemPerRow = 4;
    DishSelectionMode selectionMode = DishSelectionMode::one;
    bool showImageFullScreen = true;
    bool showNameShop = true;
    DualDisplayView displayView = DualDisplayView::image;
    QString linkImage;
    QString linkVideo;
    QString greeting;
    QString linkOrderImage;
    quint32 color = 0xFFFFFFFFu;  // ARGB, always opaque once read

    // The local form with the shop's picking settings. A colour text that is not six (or eight)
    // hexadecimal digits reads as opaque white: one bad stored value never keeps the display
    // from starting.
    static DualDisplaySettingDto fromJson(const Json& map, const ShopOptions& shopOptions);
    // The form the customer display's window is configured with.
    static DualDisplaySettingDto fromJsonDualDisplay(const Json& map);
    // The older stored form.
    static DualDisplaySettingDto fromLegacyJson(const Json& map);

    Json toJsonForLocal() const;
    Json toJsonToDualDisplay() const;
    Json toJsonForShopOptions() const;

    // "#RRGGBB" in upper case; the alpha is not written.
    static QString colorToHex(quint32 argb);
    // Opaque white for a text that is no hexadecimal colour.
    static quint32 hexToColor(const std::optional<QString>& text);

    bool operator==(const DualDisplaySettingDto&) const = default;
};
