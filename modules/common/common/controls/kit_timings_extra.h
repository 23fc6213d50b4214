#pragma once

#include <chrono>

// Animation lengths of the carousel, the collapsible panel and the list's refresh header, beside
// KitTimings (tests and the gallery set both to zero). Delays that are behaviour (the carousel's
// six-second turn, the refresh header's completion pause) run on Clock and are not here.
struct KitTimingsExtra {
    std::chrono::milliseconds carouselSlide{3000};   // one automatic slide
    std::chrono::milliseconds carouselManual{300};   // a slide asked for by a dot or a swipe
    std::chrono::milliseconds expandablePanel{300};  // opening, closing, the chevron's turn
    std::chrono::milliseconds refreshHeader{200};    // a refresh started from code shows its header

    static KitTimingsExtra& current();
    static void setAllZero();
    static void restoreDefaults();
};
