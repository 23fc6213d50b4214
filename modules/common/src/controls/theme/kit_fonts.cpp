#include "common/controls/theme/kit_fonts.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>

namespace {

struct KitFontState {
    bool loaded = false;
    QString textFamily;
    QString iconFamily;
};

KitFontState& kitFontState() {
    static KitFontState state;
    return state;
}

QStringList kitFontFolders() {
    QStringList dirs;
    const QString env = qEnvironmentVariable("ZENTIL_FONT_DIR");
    if (!env.isEmpty()) dirs << env;
    if (QCoreApplication::instance()) {
        dirs << QCoreApplication::applicationDirPath() + QStringLiteral("/fonts")
             << QCoreApplication::applicationDirPath() + QStringLiteral("/data/fonts");
    }
    dirs << QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF")
         << QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted")
         << QStringLiteral("/usr/share/fonts/truetype/roboto/hinted")
         << QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont")
         << QStringLiteral("/usr/share/fonts/truetype/roboto");
    return dirs;
}

// Loads the named files from the first folder that has each; returns the families added.
QStringList kitFontLoad(const QStringList& files) {
    QStringList families;
    for (const QString& file : files) {
        for (const QString& dir : kitFontFolders()) {
            const QString path = QDir(dir).filePath(file);
            if (!QFileInfo::exists(path)) continue;
            const int id = QFontDatabase::addApplicationFont(path);
            if (id >= 0) families << QFontDatabase::applicationFontFamilies(id);
            break;
        }
    }
    return families;
}

}  // namespace

void KitFonts::ensureLoaded() {
    KitFontState& s = kitFontState();
    if (s.loaded || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    s.loaded = true;

    const QStringList roboto = kitFontLoad(
        {QStringLiteral("Roboto-Regular.ttf"), QStringLiteral("Roboto-Medium.ttf"),
         QStringLiteral("Roboto-Bold.ttf"), QStringLiteral("Roboto-Italic.ttf"),
         QStringLiteral("Roboto-MediumItalic.ttf"), QStringLiteral("Roboto-BoldItalic.ttf"),
         QStringLiteral("Roboto-Light.ttf"), QStringLiteral("Roboto-Black.ttf")});
    if (roboto.contains(QStringLiteral("Roboto")) ||
        QFontDatabase::families().contains(QStringLiteral("Roboto"))) {
        s.textFamily = QStringLiteral("Roboto");
    } else {
        s.textFamily = QStringLiteral("sans-serif");
        qWarning().noquote() << "Font Roboto not found (install fonts-roboto or put the files in"
                             << "ZENTIL_FONT_DIR); texts use the system's sans-serif font";
    }

    const QStringList icons = kitFontLoad({QStringLiteral("MaterialIcons-Regular.ttf")});
    if (!icons.isEmpty()) {
        s.iconFamily = icons.first();
    } else if (QFontDatabase::families().contains(QStringLiteral("Material Icons"))) {
        s.iconFamily = QStringLiteral("Material Icons");
    } else {
        qWarning().noquote() << "Font Material Icons not found (install"
                             << "fonts-material-design-icons-iconfont); glyphs are drawn as boxes";
    }
}

QString KitFonts::textFamily() {
    ensureLoaded();
    const QString& f = kitFontState().textFamily;
    return f.isEmpty() ? QStringLiteral("Roboto") : f;
}

QString KitFonts::iconFamily() {
    ensureLoaded();
    return kitFontState().iconFamily;
}
