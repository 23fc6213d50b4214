#include "common/controls/theme/app_theme.h"

#include "common/controls/theme/app_colors.h"

namespace {
AppTheme appThemeBase(bool dark) {
    AppTheme t;
    t.dark = dark;
    t.fontFamily = QStringLiteral("Roboto");
    t.splashColor = Qt::transparent;
    t.appBarSurfaceTint = Qt::transparent;
    t.drawerBackground = Qt::white;
    t.dividerColor = QColor::fromRgba(0xFFEBEBEB);
    t.popupMenuBackground = Qt::white;
    return t;
}
}  // namespace

const AppTheme& baseWhiteTheme() {
    static const AppTheme theme = appThemeBase(false);
    return theme;
}

const AppTheme& radiantYellowTheme() {
    static const AppTheme& theme = []() -> const AppTheme& {
        ThemeDataExtensions::addAppColor(AppThemeType::light, AppColors::lightPalette());
        return baseWhiteTheme();
    }();
    return theme;
}

const AppTheme& darkTheme() {
    static const AppTheme theme = [] {
        AppTheme t = appThemeBase(true);
        t.appBarElevation = 0;
        ThemeDataExtensions::addAppColor(AppThemeType::dark, AppColors::darkPalette());
        return t;
    }();
    return theme;
}
