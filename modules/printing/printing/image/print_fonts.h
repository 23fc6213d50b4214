#pragma once

#include <QFont>
#include <QStringList>

// The print typefaces: Roboto for Latin and Vietnamese, Noto Sans CJK for Japanese, Korean and
// Chinese, loaded from the program's own font folders (or the system's copies) by an explicit
// family list, so a receipt does not change with whatever the machine would substitute. Weights
// snap to the faces that exist, the same on every machine.
class PrintFonts {
public:
    // Loads the faces once; call on the UI thread before the first layout (loading registers
    // fonts with the application, which workers must not do).
    static void ensureLoaded();
    static QStringList families();
    // The face drawn for a requested weight (100 to 900).
    static int snappedWeight(int weight);
    static QFont font(double pixelSize, int weight, bool italic = false);
};
