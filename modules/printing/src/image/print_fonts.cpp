#include "printing/image/print_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace {

QStringList printFontFolders() {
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
         << QStringLiteral("/usr/share/fonts/opentype/noto");
    return dirs;
}

QMutex& printFontMutex() {
    static QMutex mutex;
    return mutex;
}

}  // namespace

void PrintFonts::ensureLoaded() {
    static bool loaded = false;
    QMutexLocker lock(&printFontMutex());
    if (loaded || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    loaded = true;
    const QStringList files = {
        QStringLiteral("Roboto-Light.ttf"),      QStringLiteral("Roboto-Regular.ttf"),
        QStringLiteral("Roboto-Medium.ttf"),     QStringLiteral("Roboto-Bold.ttf"),
        QStringLiteral("Roboto-Black.ttf"),      QStringLiteral("Roboto-Italic.ttf"),
        QStringLiteral("Roboto-MediumItalic.ttf"), QStringLiteral("Roboto-BoldItalic.ttf"),
        QStringLiteral("Roboto-BlackItalic.ttf"), QStringLiteral("NotoSansCJK-Regular.ttc"),
        QStringLiteral("NotoSansCJK-Bold.ttc")};
    for (const QString& file : files) {
        for (const QString& dir : printFontFolders()) {
            const QString path = QDir(dir).filePath(file);
            if (!QFileInfo::exists(path)) continue;
            QFontDatabase::addApplicationFont(path);
            break;
        }
    }
}

QStringList PrintFonts::families() {
    return {QStringLiteral("Roboto"), QStringLiteral("Noto Sans CJK JP"),
            QStringLiteral("Noto Sans CJK KR"), QStringLiteral("Noto Sans CJK SC")};
}

int PrintFonts::snappedWeight(int weight) {
    // Roboto ships Light, Regular, Medium, Bold and Black; asking for 600 or 800 would let the
    // font matcher pick differently on another machine.
    if (weight <= 350) return 300;
    if (weight <= 450) return 400;
    if (weight <= 550) return 500;
    if (weight <= 750) return 700;
    return 900;
}

QFont PrintFonts::font(double pixelSize, int weight, bool italic) {
    QFont font;
    font.setFamilies(families());
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setWeight(QFont::Weight(snappedWeight(weight)));
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}
