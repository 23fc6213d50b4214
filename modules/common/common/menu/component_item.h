#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

#include "common/enums/component.h"
#include "common/menu/menu_section.h"

class QWidget;
namespace QCoro {
template <typename T>
class Task;
}

// What every edition shares about a home tile.
struct ComponentBaseDescription {
    QString icon;  // SVG asset path
    QColor color;
    std::function<QString()> title;
    // Runs before the tile's route opens; false stops it (the check shows its own notice).
    std::function<bool()> permissionCheck;
    bool isNew = false;
};

// An edition's replacement of a tile's title; an empty function keeps the shared title.
struct ComponentOverride {
    std::function<QString()> title;
};

// What the edition adds to a tile: its page in the tablet layout and what a tap opens or runs.
struct ComponentRuntimeDescription {
    Component component = Component::more;
    std::function<QWidget*()> page;  // a placeholder page when the tile only runs an action
    std::function<QString()> routeName;
    std::function<QCoro::Task<QWidget*>()> pageBuilder;
    std::function<void(QWidget* context)> onTap;
    std::function<QCoro::Task<QVariant>()> arguments;
};

// One home tile as the home shell shows it. Titles, arguments and checks are functions, so they
// read the language, user and settings when they run.
struct ComponentItem {
    QString icon;
    std::function<QString()> title;
    std::function<QWidget*()> page;
    Component component = Component::more;
    std::function<QString()> routeName;
    QColor color;
    bool isNew = false;
    MenuSection section = MenuSection::ungrouped();
    std::function<QCoro::Task<QWidget*>()> pageBuilder;
    std::function<void(QWidget* context)> onTap;
    std::function<QCoro::Task<QVariant>()> arguments;
    std::function<bool()> permissionCheck;

    QString name() const {
        const std::string_view n = enumName(component);
        return QString::fromLatin1(n.data(), qsizetype(n.size()));
    }
    QString titleText() const { return title ? title() : QString(); }
    // Two items are the same tile when they stand for the same component.
    bool operator==(const ComponentItem& other) const { return component == other.component; }
};
