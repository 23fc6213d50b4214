#pragma once

#include <QString>

// Where the application's asset files (sounds, images) lie: ZENTIL_ASSETS_DIR, else the "assets"
// folder beside the program.
class AppAssets {
public:
    static QString root();
    // An asset name as the code writes it ("sound/success.mp3" or
    // "assets/sound/order_notify/intro.mp3") to its file; empty for a name that would leave the
    // assets folder.
    static QString path(const QString& name);
    // Whether a single path segment is a plain file name (letters, digits, "_", "-", ".", no "..").
    static bool isPlainName(const QString& segment);
};
