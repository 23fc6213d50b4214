#include "engine/engine_project.h"

#include <QCoreApplication>
#include <QDir>

namespace engine {

EngineProject EngineProject::fromDataFolder(const QString& dataFolder) {
    EngineProject p;
    p.assetsPath = dataFolder + QStringLiteral("/assets");
    p.icuDataPath = dataFolder + QStringLiteral("/icudtl.dat");
    p.appModulePath = dataFolder + QStringLiteral("/app.so");
    return p;
}

QString EngineProject::resolve(const QString& path) const {
    if (QDir::isAbsolutePath(path)) return QDir::cleanPath(path);
    QString folder =
        programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    return QDir::cleanPath(QDir(folder).filePath(path));
}

std::string EngineProject::effectiveEntryPoint() const {
    return entryPoint.empty() ? std::string("main") : entryPoint;
}

}  // namespace engine
