#include "common/controls/theme/kit_timings.h"

KitTimings& KitTimings::current() {
    static KitTimings timings;
    return timings;
}

void KitTimings::setAllZero() {
    KitTimings& t = current();
    t.toastInsert = t.toastRemove = t.switchToggle = t.loaderCycle = t.pressFade = t.tooltipFade =
        t.speedDial = t.popupMenu = t.tabChange = t.carouselSlide = t.carouselManual =
            t.expandablePanel = t.refreshHeader = std::chrono::milliseconds(0);
}

void KitTimings::restoreDefaults() {
    current() = KitTimings{};
}
