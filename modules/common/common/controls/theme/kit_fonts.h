#pragma once

#include <QString>

// The kit's fonts: Roboto for text and the Material Icons font for glyphs. They are loaded once
// from the system's font folders (Debian fonts-roboto and fonts-material-design-icons-iconfont),
// from a "fonts" folder beside the program, or from ZENTIL_FONT_DIR. When a font is missing
// the kit says so once in the log: texts fall back to the system's sans-serif font and glyphs are
// drawn as empty outlined squares.
class KitFonts {
public:
    // Loads the fonts on first call; cheap afterwards. Needs the GUI application.
    static void ensureLoaded();
    // "Roboto" when it is available, else the system's sans-serif family.
    static QString textFamily();
    // "Material Icons" when it is available, else empty.
    static QString iconFamily();
    static bool hasIconFont() { return !iconFamily().isEmpty(); }
};
