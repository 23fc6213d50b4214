#pragma once

#include "common/enums/enum_table.h"

// Small vocabularies of screens, app bars, app-wide channels and transport failures.

enum class ScreenType { mobile, tablet };
template <>
struct EnumTable<ScreenType> {
    static constexpr std::string_view typeName = "ScreenType";
    static constexpr std::array rows = {EnumRow<ScreenType>{ScreenType::mobile, "mobile"},
                                        EnumRow<ScreenType>{ScreenType::tablet, "tablet"}};
};

enum class ScreenState { loading, success, failure };
template <>
struct EnumTable<ScreenState> {
    static constexpr std::string_view typeName = "ScreenState";
    static constexpr std::array rows = {EnumRow<ScreenState>{ScreenState::loading, "loading"},
                                        EnumRow<ScreenState>{ScreenState::success, "success"},
                                        EnumRow<ScreenState>{ScreenState::failure, "failure"}};
};

enum class AppBarNavMode { automatic, hideLeadingAndBack };  // "auto" is a C++ keyword
template <>
struct EnumTable<AppBarNavMode> {
    static constexpr std::string_view typeName = "AppBarNavMode";
    static constexpr std::array rows = {
        EnumRow<AppBarNavMode>{AppBarNavMode::automatic, "auto"},
        EnumRow<AppBarNavMode>{AppBarNavMode::hideLeadingAndBack, "hideLeadingAndBack"}};
};

// The screen sales start on (shop option "display_sales_screen"; 0 is the default). Frozen ids.
enum class DisplaySalesScreen { atTable, atCounter, home };
template <>
struct EnumTable<DisplaySalesScreen> {
    static constexpr std::string_view typeName = "DisplaySalesScreen";
    static constexpr std::array rows = {
        EnumIdRow<DisplaySalesScreen>{DisplaySalesScreen::atTable, "atTable", 0},
        EnumIdRow<DisplaySalesScreen>{DisplaySalesScreen::atCounter, "atCounter", 1},
        EnumIdRow<DisplaySalesScreen>{DisplaySalesScreen::home, "home", 2}};
};
constexpr DisplaySalesScreen displaySalesScreenFromValue(std::int64_t value) {
    return enumFromId<DisplaySalesScreen>(value).value_or(DisplaySalesScreen::atTable);
}

// Which system bars stay visible (shop option "typeNavigatorBar"; 0 is the default). Frozen ids.
enum class NavigatorBarType { showAll, hideAll, showBottom };
template <>
struct EnumTable<NavigatorBarType> {
    static constexpr std::string_view typeName = "NavigatorBarType";
    static constexpr std::array rows = {
        EnumIdTitleRow<NavigatorBarType>{
            NavigatorBarType::showAll, "showAll", 0, {"showBoth", "Hiển thị cả hai"}},
        EnumIdTitleRow<NavigatorBarType>{
            NavigatorBarType::hideAll, "hideAll", 1, {"hideBoth", "Không hiển thị cả hai"}},
        EnumIdTitleRow<NavigatorBarType>{NavigatorBarType::showBottom,
                                         "showBottom",
                                         2,
                                         {"showBottom", "Chỉ hiển thị thanh điều hướng"}}};
};
constexpr NavigatorBarType navigatorBarTypeFromId(std::int64_t id) {
    return enumFromId<NavigatorBarType>(id).value_or(NavigatorBarType::showAll);
}

// The app-wide broadcast channels.
enum class StreamType {
    callbackPayment,
    menuComponentChanged,
    receiveExternalOrder,
    receiveProductFromSub,
    reportFile,
    syncDataSuccess,
    updateExternalOrder,
    kelviSettingChanged
};
template <>
struct EnumTable<StreamType> {
    static constexpr std::string_view typeName = "StreamType";
    static constexpr std::array rows = {
        EnumRow<StreamType>{StreamType::callbackPayment, "callbackPayment"},
        EnumRow<StreamType>{StreamType::menuComponentChanged, "menuComponentChanged"},
        EnumRow<StreamType>{StreamType::receiveExternalOrder, "receiveExternalOrder"},
        EnumRow<StreamType>{StreamType::receiveProductFromSub, "receiveProductFromSub"},
        EnumRow<StreamType>{StreamType::reportFile, "reportFile"},
        EnumRow<StreamType>{StreamType::syncDataSuccess, "syncDataSuccess"},
        EnumRow<StreamType>{StreamType::updateExternalOrder, "updateExternalOrder"},
        EnumRow<StreamType>{StreamType::kelviSettingChanged, "kelviSettingChanged"}};
};

