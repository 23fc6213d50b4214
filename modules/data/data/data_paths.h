#pragma once

#include <QString>

// Where the data layer keeps its files. The store folder is the documents folder followed by
// "/app_database" ("/" on every platform); the preferences file and the secret key live in the
// application-support folder.
struct DataPaths {
    QString documentsDir;
    QString appSupportDir;

    static DataPaths standard();

    QString storeDirectory() const;
    QString preferencesFile() const;
    QString secretKeyFile() const;
};
