#pragma once

#include <QColor>
#include <QLinearGradient>

#include <map>

class QWidget;

// The palette of the current theme. Controls take no palette argument: they read
// AppColors::current(), which the window host refreshes (AppColors::of) whenever it lays out.
struct AppColors {
    QColor primary;
    QColor secondary;
    QColor text;
    QColor grey;
    QColor background;
    QColor appBar;
    QColor white;
    // Kept in the palette; no control reads it. Top centre to bottom centre of the box it fills.
    QColor gradientTop;
    QColor gradientBottom;
    QColor divider;

    QLinearGradient gradient(const QRectF& box) const;

    // Palettes built into the kit.
    static const AppColors& defaultPalette();  // served while no palette is registered
    static const AppColors& lightPalette();
    static const AppColors& darkPalette();

    // The palette in force; the default palette until a host has asked once.
    static const AppColors& current();
    // Takes the palette of the current theme kind (ThemeDataExtensions::appColor), stores it as
    // current and returns it. `context` is any widget of the window; the palette does not depend
    // on it.
    static const AppColors& of(const QWidget* context);

    bool operator==(const AppColors&) const = default;
};

enum class AppThemeType { light, dark };

QString appThemeTypeName(AppThemeType type);  // "AppThemeType.light"

struct AppThemeSetting {
    // Always light: the dark palette is registered but never chosen.
    static AppThemeType currentAppThemeType;
};

// The palette registry of the themes.
class ThemeDataExtensions {
public:
    static void addAppColor(AppThemeType type, const AppColors& colors);
    // The palette registered for AppThemeSetting::currentAppThemeType, else the default palette.
    static const AppColors& appColor();
    // Tests only: forget the registrations.
    static void resetForTests();

private:
    static std::map<AppThemeType, AppColors>& map();
};

// Colours outside the palette that the kit uses by name.
namespace KitColors {
inline constexpr QRgb errorRed = 0xFFF76262;
inline constexpr QRgb dividerGrey = 0xFFEBEBEB;
inline constexpr QRgb spinnerOrange = 0xFFFC732B;
inline constexpr QRgb neutralFill = 0xFFE5E5E5;
inline constexpr QRgb neutralLabel = 0xFF565656;
inline constexpr QRgb nearBlack = 0xFF0A0A0A;
inline constexpr QRgb successBlue = 0xFF448EF6;
inline constexpr QRgb disabledText = 0xFF979797;
inline constexpr QRgb skeletonBone = 0xFFE6E6E6;
}  // namespace KitColors

// The readable text colour on a background: near-black when its relative luminance is above
// 0.5, else white.
QColor readableTextColor(const QColor& background);
// Relative luminance with the standard sRGB transfer function.
double relativeLuminance(const QColor& color);
