#include "common/controls/theme/app_colors.h"

#include <cmath>

namespace {

AppColors appColorsMake(QRgb primary, QRgb secondary, QRgb appBar) {
    AppColors c;
    c.primary = QColor::fromRgba(primary);
    c.secondary = QColor::fromRgba(secondary);
    c.text = QColor::fromRgba(0xFF0A0A0A);
    c.grey = QColor::fromRgba(0xFF686868);
    c.background = QColor::fromRgba(0xFFF0F0F0);
    c.appBar = QColor::fromRgba(appBar);
    c.white = QColor::fromRgba(0xFFFFFFFF);
    c.gradientTop = QColor::fromRgba(0xFFFFF3EB);
    c.gradientBottom = QColor::fromRgba(0xFFFEFEFE);
    c.divider = QColor::fromRgba(0xFFF0F0F0);
    return c;
}

AppColors& appColorsCurrentSlot() {
    static AppColors current = AppColors::defaultPalette();
    return current;
}

}  // namespace

QLinearGradient AppColors::gradient(const QRectF& box) const {
    QLinearGradient g(QPointF(box.center().x(), box.top()),
                      QPointF(box.center().x(), box.bottom()));
    g.setColorAt(0, gradientTop);
    g.setColorAt(1, gradientBottom);
    g.setSpread(QGradient::PadSpread);
    return g;
}

const AppColors& AppColors::defaultPalette() {
    static const AppColors p = appColorsMake(0xFFFF9F03, 0xFF5347E3, 0xFFFF9F03);
    return p;
}

const AppColors& AppColors::lightPalette() {
    static const AppColors p = appColorsMake(0xFFFD9C1D, 0xFF5347E3, 0xFFFD9C1D);
    return p;
}

const AppColors& AppColors::darkPalette() {
    static const AppColors p = appColorsMake(0xFF3E3E46, 0xFF3E3E46, 0xFFFF8832);
    return p;
}

const AppColors& AppColors::current() {
    return appColorsCurrentSlot();
}

const AppColors& AppColors::of(const QWidget*) {
    appColorsCurrentSlot() = ThemeDataExtensions::appColor();
    return appColorsCurrentSlot();
}

QString appThemeTypeName(AppThemeType type) {
    return type == AppThemeType::light ? QStringLiteral("AppThemeType.light")
                                       : QStringLiteral("AppThemeType.dark");
}

AppThemeType AppThemeSetting::currentAppThemeType = AppThemeType::light;

std::map<AppThemeType, AppColors>& ThemeDataExtensions::map() {
    static std::map<AppThemeType, AppColors> m;
    return m;
}

void ThemeDataExtensions::addAppColor(AppThemeType type, const AppColors& colors) {
    map()[type] = colors;
}

const AppColors& ThemeDataExtensions::appColor() {
    const auto it = map().find(AppThemeSetting::currentAppThemeType);
    return it == map().end() ? AppColors::defaultPalette() : it->second;
}

void ThemeDataExtensions::resetForTests() {
    map().clear();
    appColorsCurrentSlot() = AppColors::defaultPalette();
}

double relativeLuminance(const QColor& color) {
    auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

QColor readableTextColor(const QColor& background) {
    return relativeLuminance(background) > 0.5 ? QColor::fromRgba(0xFF0A0A0A) : QColor(Qt::white);
}
