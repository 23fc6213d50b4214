#pragma once

#include <QRect>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vespane {

// One monitor: its place in the sorted list (the primary first), its device name in UTF-8 and
// its rectangle on the virtual screen.
struct MonitorEntry {
    int32_t id = 0;
    std::string name;
    QRect bounds;
    bool isPrimary = false;
};

// The monitors in the order the system lists them; each entry's id is its place there.
using MonitorSource = std::function<std::vector<MonitorEntry>()>;

// The primary monitor first, the others in the system's order, renumbered 0, 1, 2 ... The list
// is built afresh every time; ids are never stored.
std::vector<MonitorEntry> sortMonitors(std::vector<MonitorEntry> enumerated);
// The screens of this session as the system lists them.
std::vector<MonitorEntry> systemMonitors();

}  // namespace vespane
