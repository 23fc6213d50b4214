#pragma once

#include <QColor>
#include <QString>

// The toolkit-level theme: what is not in the palette. Three themes exist; the window host uses
// radiantYellowTheme() (whose first use registers the light palette) and darkTheme() (which
// registers the dark palette) and forces the light mode.
struct AppTheme {
    bool dark = false;
    QString fontFamily;           // "Roboto"
    QColor splashColor;           // transparent
    QColor appBarSurfaceTint;     // transparent
    double appBarElevation = -1;  // < 0: the toolkit default
    QColor drawerBackground;
    QColor dividerColor;
    QColor popupMenuBackground;
};

const AppTheme& baseWhiteTheme();
// The same object as baseWhiteTheme(); its first use registers the light palette.
const AppTheme& radiantYellowTheme();
// Its first use registers the dark palette (which the light mode never returns).
const AppTheme& darkTheme();
