#include "common/controls/kit_timings_extra.h"

KitTimingsExtra& KitTimingsExtra::current() {
    static KitTimingsExtra timings;
    return timings;
}

void KitTimingsExtra::setAllZero() {
    current() = KitTimingsExtra{std::chrono::milliseconds(0), std::chrono::milliseconds(0),
                                std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
}

void KitTimingsExtra::restoreDefaults() {
    current() = KitTimingsExtra{};
}
