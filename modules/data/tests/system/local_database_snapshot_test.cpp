#include "data/system/local_database_snapshot.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <string>

namespace {

sqlite3* openDb(const QString& path) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    return db;
}

void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

std::string text(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sql;
    std::string value = "<no row>";
    if (statement && sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(statement, 0);
        value = t ? reinterpret_cast<const char*>(t) : "NULL";
    }
    sqlite3_finalize(statement);
    return value;
}

TEST(LocalDatabaseSnapshot, ACopyTakenDuringAWriteIsWholeCommittedAndHoldsNoSecret) {
    QTemporaryDir dir;
    const QString source = dir.filePath("objects.db");
    sqlite3* db = openDb(source);
    exec(db, "PRAGMA journal_mode=WAL");
    exec(db, "CREATE TABLE User (id INTEGER PRIMARY KEY, name TEXT, password TEXT, "
             "accessToken TEXT, pin_code TEXT, otpNumber TEXT, totalPrice REAL)");
    exec(db, "INSERT INTO User VALUES (1, 'Lan', 'hunter22-pass', 'tok-live-77', '4321', '990011', 12.5)");

    // Another connection is half-way through a write when the copy is taken.
    sqlite3* writer = openDb(source);
    exec(writer, "BEGIN IMMEDIATE");
    exec(writer, "INSERT INTO User VALUES (2, 'Uncommitted', NULL, NULL, NULL, NULL, 0)");

    const QString copy = dir.filePath("copy.db");
    LocalDatabaseSnapshot::write(source, copy);
    exec(writer, "COMMIT");
    sqlite3_close(writer);
    sqlite3_close(db);

    sqlite3* out = openDb(copy);
    EXPECT_EQ(text(out, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(text(out, "SELECT count(*) FROM User"), "1");
    EXPECT_EQ(text(out, "SELECT name || '|' || totalPrice FROM User"), "Lan|12.5");
    EXPECT_EQ(text(out, "SELECT coalesce(password, accessToken, pin_code, otpNumber, 'none') FROM User"),
              "none");
    sqlite3_close(out);

    // Not even in a freed page of the file, and no journal beside it.
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (const char* secret : {"hunter22-pass", "tok-live-77", "990011"}) {
        EXPECT_FALSE(bytes.contains(secret)) << secret;
    }
    EXPECT_FALSE(QFile::exists(copy + "-wal"));
}

TEST(LocalDatabaseSnapshot, ColumnsThatHoldCredentialsAreKnownByName) {
    for (const char* name : {"password", "accessToken", "token", "pin_code", "pinCode",
                             "timebaseOtpSecretKey", "otp", "otp_code", "signature", "sharedKey"}) {
        EXPECT_TRUE(LocalDatabaseSnapshot::isSecretColumn(QString::fromLatin1(name))) << name;
    }
    for (const char* name : {"name", "footprint", "isTopup", "totalPrice", "searchKey", "note"}) {
        EXPECT_FALSE(LocalDatabaseSnapshot::isSecretColumn(QString::fromLatin1(name))) << name;
    }
}

TEST(LocalDatabaseSnapshot, AMissingDatabaseIsAnErrorAndLeavesNoCopy) {
    QTemporaryDir dir;
    const QString copy = dir.filePath("copy.db");
    EXPECT_THROW(LocalDatabaseSnapshot::write(dir.filePath("absent.db"), copy), std::runtime_error);
    EXPECT_FALSE(QFile::exists(copy));
}

}  // namespace
