#pragma once

#include "common/enums/screen_enums.h"

class QWidget;

// Metrics of the window the kit draws in. The window host computes them (AppDimen::of) before it
// lays out its pages, so controls read AppDimen::current() while they lay out and paint.
struct AppDimen {
    double width = 0;
    double height = 0;
    ScreenType screenType = ScreenType::mobile;
    bool isLandscape = false;
    double topPadding = 0;
    // Physical pixels per logical pixel that the pages lay themselves out for: the screen's,
    // unless the window's root gives another (WindowHost::setDevicePixelRatio).
    double devicePixelRatio = 1;

    static constexpr double kTabletMinExclusiveWidth = 450;

    static ScreenType screenTypeFor(double width) {
        return width > kTabletMinExclusiveWidth ? ScreenType::tablet : ScreenType::mobile;
    }
    static AppDimen fromSize(double width, double height, double topPadding = 0);

    // Metrics of the window that holds `context` (its window host when it has one), stored as
    // current.
    static const AppDimen& of(const QWidget* context);
    // The last computed metrics; zero-sized and mobile before the first computation.
    static const AppDimen& current();
    static void setCurrent(const AppDimen& dimen);

    bool isTablet() const { return screenType == ScreenType::tablet; }
};
