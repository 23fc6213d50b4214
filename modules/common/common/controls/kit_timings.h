#pragma once

#include <chrono>

// Animation lengths of the kit. Tests set them to zero so that every change shows at once;
// delays that are behaviour (the toast spacing, a toast's life, the scrolling text's pauses) run
// on Clock and are not here.
struct KitTimings {
    std::chrono::milliseconds toastInsert{300};   // a new toast grows in
    std::chrono::milliseconds toastRemove{200};   // a timed-out or evicted toast shrinks away
    std::chrono::milliseconds switchToggle{200};  // CSwitch knob travel
    std::chrono::milliseconds loaderCycle{1400};  // one cycle of the three-dot loader
    std::chrono::milliseconds pressFade{150};     // button press highlight

    static KitTimings& current();
    // Every animation instant (tests, the gallery).
    static void setAllZero();
    static void restoreDefaults();
};
