#include "data/data_paths.h"

#include "data/preferences_store.h"

#include <QStandardPaths>

DataPaths DataPaths::standard() {
    return {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
}

QString DataPaths::storeDirectory() const {
    return documentsDir + QStringLiteral("/app_database");
}

QString DataPaths::preferencesFile() const {
    return appSupportDir + QLatin1Char('/') + PreferencesStore::fileName();
}

QString DataPaths::secretKeyFile() const {
    return appSupportDir + QStringLiteral("/secret.key");
}
