#include "monitor_list.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace vespane {

std::vector<MonitorEntry> sortMonitors(std::vector<MonitorEntry> list) {
    std::stable_sort(list.begin(), list.end(), [](const MonitorEntry& a, const MonitorEntry& b) {
        if (a.isPrimary != b.isPrimary) return a.isPrimary;
        return a.id < b.id;
    });
    for (std::size_t i = 0; i < list.size(); ++i) list[i].id = static_cast<int32_t>(i);
    return list;
}

std::vector<MonitorEntry> systemMonitors() {
    std::vector<MonitorEntry> out;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return out;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (!screen) continue;
        MonitorEntry e;
        e.id = static_cast<int32_t>(out.size());
        e.name = screen->name().toStdString();
        e.bounds = screen->geometry();
        e.isPrimary = screen == primary;
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace vespane
