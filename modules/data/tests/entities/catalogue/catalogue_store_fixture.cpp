#include "catalogue_store_fixture.h"

#include <sqlite3.h>

void CatalogueStoreTest::runSql(const char* sql) {
    sqlite3* db = nullptr;
    const QByteArray path =
        (dir_.path() + QLatin1Char('/') + store::Store::databaseFileName()).toUtf8();
    ASSERT_EQ(sqlite3_open(path.constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}
