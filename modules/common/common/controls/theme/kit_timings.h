#pragma once

#include <chrono>

// Animation lengths of the kit. Tests set them to zero so that every change shows at once;
// delays that are behaviour (the toast spacing, a toast's life, the scrolling text's pauses, the
// carousel's six-second turn, the refresh header's completion pause) run on Clock and are not
// here.
struct KitTimings {
    std::chrono::milliseconds toastInsert{300};      // a new toast grows in
    std::chrono::milliseconds toastRemove{200};      // a timed-out or evicted toast shrinks away
    std::chrono::milliseconds switchToggle{200};     // CSwitch knob travel
    std::chrono::milliseconds loaderCycle{1400};     // one cycle of the three-dot loader
    std::chrono::milliseconds pressFade{150};        // button press highlight
    std::chrono::milliseconds tooltipFade{150};      // a tooltip bubble fades in and out
    std::chrono::milliseconds speedDial{150};        // the speed dial opens and closes
    std::chrono::milliseconds popupMenu{250};        // a popup menu grows in and out
    std::chrono::milliseconds tabChange{200};        // a tab bar moves its indicator from code
    std::chrono::milliseconds carouselSlide{3000};   // one automatic carousel slide
    std::chrono::milliseconds carouselManual{300};   // a slide asked for by a dot or a swipe
    std::chrono::milliseconds expandablePanel{300};  // opening, closing, the chevron's turn
    std::chrono::milliseconds refreshHeader{200};    // a refresh started from code shows its header

    static KitTimings& current();
    // Every animation instant (tests, the gallery).
    static void setAllZero();
    static void restoreDefaults();
};
