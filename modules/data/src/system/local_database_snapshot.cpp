#include "data/system/local_database_snapshot.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct SnapshotCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using SnapshotDb = std::unique_ptr<sqlite3, SnapshotCloser>;

[[noreturn]] void snapshotFail(const std::string& what, sqlite3* db) {
    throw std::runtime_error("Database copy: " + what + (db ? std::string(": ") + sqlite3_errmsg(db) : ""));
}

SnapshotDb snapshotOpen(const QString& path, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags, nullptr);
    SnapshotDb db(raw);
    if (rc != SQLITE_OK) snapshotFail("cannot open " + path.toStdString(), raw);
    sqlite3_busy_timeout(raw, 5000);
    return db;
}

void snapshotExec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("Database copy: " + message);
    }
}

std::vector<std::string> snapshotColumn(sqlite3* db, const std::string& sql, int column) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        snapshotFail("cannot read the schema", db);
    }
    std::vector<std::string> values;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, column);
        if (text) values.emplace_back(reinterpret_cast<const char*>(text));
    }
    sqlite3_finalize(statement);
    return values;
}

std::string snapshotQuote(const std::string& name) {
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

void snapshotCopy(const QString& sourcePath, const QString& targetPath) {
    SnapshotDb source = snapshotOpen(sourcePath, SQLITE_OPEN_READONLY);
    SnapshotDb target = snapshotOpen(targetPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source.get(), "main");
    if (!backup) snapshotFail("cannot start the backup", target.get());
    // All pages in one step: the copy is one read transaction of the source, so it is
    // consistent even while another connection writes.
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) snapshotFail("the backup did not finish", target.get());

    // One file, no journal beside it, and freed pages overwritten with zeros.
    snapshotExec(target.get(), "PRAGMA journal_mode=DELETE");
    snapshotExec(target.get(), "PRAGMA secure_delete=ON");
    snapshotExec(target.get(), "BEGIN");
    for (const std::string& table :
         snapshotColumn(target.get(),
                        "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'",
                        0)) {
        for (const std::string& column :
             snapshotColumn(target.get(), "PRAGMA table_info(" + snapshotQuote(table) + ")", 1)) {
            if (!LocalDatabaseSnapshot::isSecretColumn(QString::fromStdString(column))) continue;
            snapshotExec(target.get(), "UPDATE " + snapshotQuote(table) + " SET " +
                                           snapshotQuote(column) + " = NULL");
        }
    }
    snapshotExec(target.get(), "COMMIT");
    // Rewrites the file, so no emptied value lingers in a page the updates left behind.
    snapshotExec(target.get(), "VACUUM");
}

}  // namespace

bool LocalDatabaseSnapshot::isSecretColumn(const QString& name) {
    const QString folded = name.toLower().remove(QLatin1Char('_'));
    static const QStringList marks = {
        QStringLiteral("password"), QStringLiteral("passwd"),   QStringLiteral("token"),
        QStringLiteral("secret"),   QStringLiteral("pincode"),  QStringLiteral("otpcode"),
        QStringLiteral("signature"), QStringLiteral("privatekey"), QStringLiteral("apikey"),
        QStringLiteral("sharedkey"), QStringLiteral("accesskey"),
    };
    for (const QString& mark : marks) {
        if (folded.contains(mark)) return true;
    }
    // "otp" alone or leading ("otp", "otpNumber"); inside a word it is mostly something else.
    return folded.startsWith(QLatin1String("otp"));
}

void LocalDatabaseSnapshot::write(const QString& sourcePath, const QString& targetPath) {
    if (!QFile::exists(sourcePath)) {
        throw std::runtime_error("Database copy: there is no database at " + sourcePath.toStdString());
    }
    QFile::remove(targetPath);
    try {
        snapshotCopy(sourcePath, targetPath);
    } catch (...) {
        QFile::remove(targetPath);
        QFile::remove(targetPath + QStringLiteral("-journal"));
        throw;
    }
}
