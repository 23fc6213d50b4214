#include "common/services/app_assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

QString AppAssets::root() {
    const QString fromEnv = qEnvironmentVariable("ZENTIL_ASSETS_DIR");
    if (!fromEnv.isEmpty()) return fromEnv;
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                     : QDir::currentPath();
    return dir + QStringLiteral("/assets");
}

bool AppAssets::isPlainName(const QString& segment) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*$"));
    return plain.match(segment).hasMatch() && !segment.contains(QStringLiteral(".."));
}

QString AppAssets::path(const QString& name) {
    QString relative = name;
    if (relative.startsWith(QStringLiteral("assets/"))) relative = relative.mid(7);
    const QStringList segments = relative.split(QLatin1Char('/'));
    for (const QString& segment : segments) {
        if (!isPlainName(segment)) return {};
    }
    return root() + QLatin1Char('/') + segments.join(QLatin1Char('/'));
}
