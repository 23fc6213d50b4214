#pragma once

#include <QList>

#include "common/models/color.h"

// A linear gradient as the banner descriptions give it: begin and end points as alignments
// (-1 left/top, 0 centre, 1 right/bottom) and colours spread evenly, clamped outside its ends.
struct LinearGradientSpec {
    struct Alignment {
        double x = 0;
        double y = 0;
        bool operator==(const Alignment&) const = default;
    };
    Alignment begin;
    Alignment end;
    QList<Color> colors;

    bool operator==(const LinearGradientSpec&) const = default;
};
