#include "draftor/draft_box.h"

#include <QDir>

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace {

std::runtime_error draftBoxError(sqlite3* db, const char* what) {
    return std::runtime_error(std::string("draftor: ") + what + ": " +
                              (db ? sqlite3_errmsg(db) : "no database"));
}

// One prepared statement, finalised on every road out.
class DraftBoxStatement {
public:
    DraftBoxStatement(sqlite3* db, const char* sql) : db_(db) {
        if (!db_) throw std::runtime_error("draftor: the box is not open");
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw draftBoxError(db_, "prepare");
    }
    ~DraftBoxStatement() { sqlite3_finalize(stmt_); }
    sqlite3_stmt* get() const { return stmt_; }
    void bindText(int index, const QByteArray& text) {
        sqlite3_bind_text(stmt_, index, text.constData(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    int step() {
        const int rc = sqlite3_step(stmt_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw draftBoxError(db_, "step");
        return rc;
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

QString draftBoxColumn(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, column));
}

}  // namespace

DraftBox::~DraftBox() { close(); }

void DraftBox::open(const QString& directory) {
    if (db_) return;
    if (!QDir().mkpath(directory)) throw std::runtime_error("draftor: cannot make its folder");
    const QByteArray path = QDir(directory).filePath(fileName()).toUtf8();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        const auto error = draftBoxError(db, "open");
        sqlite3_close(db);
        throw error;
    }
    db_ = db;
    try {
        sqlite3_busy_timeout(db_, 5000);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
        exec("CREATE TABLE IF NOT EXISTS drafts (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
    } catch (...) {
        close();
        throw;
    }
}

void DraftBox::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void DraftBox::exec(const char* sql) const {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "exec";
        sqlite3_free(message);
        throw std::runtime_error("draftor: " + text);
    }
}

void DraftBox::put(const QString& key, const Json& value) {
    DraftBoxStatement stmt(db_, "INSERT OR REPLACE INTO drafts (key, value) VALUES (?1, ?2)");
    stmt.bindText(1, key.toUtf8());
    stmt.bindText(2, QByteArray::fromStdString(value.dump()));
    stmt.step();
}

std::optional<Json> DraftBox::get(const QString& key) const {
    DraftBoxStatement stmt(db_, "SELECT value FROM drafts WHERE key = ?1");
    stmt.bindText(1, key.toUtf8());
    if (stmt.step() != SQLITE_ROW) return std::nullopt;
    // Only this class writes the column, always a JSON dump.
    return Json::parse(draftBoxColumn(stmt.get(), 0).toStdString());
}

QStringList DraftBox::keys() const {
    DraftBoxStatement stmt(db_, "SELECT key FROM drafts ORDER BY key");
    QStringList out;
    while (stmt.step() == SQLITE_ROW) out.push_back(draftBoxColumn(stmt.get(), 0));
    return out;
}

void DraftBox::removeMany(const QStringList& keys) {
    if (keys.isEmpty()) return;
    exec("BEGIN IMMEDIATE");
    try {
        for (const QString& key : keys) {
            DraftBoxStatement stmt(db_, "DELETE FROM drafts WHERE key = ?1");
            stmt.bindText(1, key.toUtf8());
            stmt.step();
        }
        exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}
