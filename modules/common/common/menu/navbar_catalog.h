#pragma once

#include <QString>

#include <functional>
#include <map>

#include "common/menu/navbar_enum.h"

class QWidget;

// What every edition shares about a navigation-bar tab.
struct NavbarBaseDescription {
    QString icon;        // SVG asset when not selected
    QString activeIcon;  // SVG asset when selected
    std::function<QString()> title;
};

// What the edition adds: the page the tab shows.
struct NavbarRuntimeDescription {
    NavbarEnum navbar = NavbarEnum::dashboard;
    std::function<QWidget*()> page;
};

// One tab as the home shell shows it; the page is made only when the tab is first shown.
struct NavbarItem {
    QString icon;
    QString activeIcon;
    int id = 0;
    std::function<QWidget*()> page;
    std::function<QString()> title;

    QString idText() const { return QString::number(id); }
};

namespace NavbarCatalog {
const std::map<NavbarEnum, NavbarBaseDescription>& navbarCatalog();
}
