#include "data/sqlite_desktop.h"

#include "data/store/store_exception.h"

#include <sqlite3.h>

#include <string>

void initSqliteForDesktop() {
    if (sqlite3_initialize() != SQLITE_OK) throw store::StoreException("SQLite cannot start");
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const std::string message = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK) throw store::StoreException("SQLite does not work: " + message);
}
