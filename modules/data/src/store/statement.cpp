#include "data/store/statement.h"

#include "common/json.h"
#include "data/store/store_exception.h"

#include <sqlite3.h>

#include <utility>

namespace store {

namespace {
[[noreturn]] void statementFail(sqlite3* db, const std::string& what, const std::string& sql) {
    throw StoreException(what + ": " + (db ? sqlite3_errmsg(db) : "no database") + " [" + sql +
                         "]");
}
}  // namespace

Statement::Statement(sqlite3* db, const std::string& sql) : db_(db), sql_(sql) {
    if (sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &stmt_, nullptr) != SQLITE_OK) {
        statementFail(db, "Cannot prepare a statement", sql);
    }
}

Statement::~Statement() {
    if (stmt_ != nullptr) sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)), sql_(std::move(other.sql_)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        if (stmt_ != nullptr) sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = std::exchange(other.stmt_, nullptr);
        sql_ = std::move(other.sql_);
    }
    return *this;
}

void Statement::bindNull(int index) {
    sqlite3_bind_null(stmt_, index + 1);
}

void Statement::bindInt64(int index, int64_t value) {
    sqlite3_bind_int64(stmt_, index + 1, value);
}

void Statement::bindDouble(int index, double value) {
    sqlite3_bind_double(stmt_, index + 1, value);
}

void Statement::bindText(int index, const QString& value) {
    // A null QString would bind SQL NULL; callers that want null say so with bindNull.
    const void* data =
        value.isNull() ? static_cast<const void*>(u"") : static_cast<const void*>(value.utf16());
    sqlite3_bind_text16(stmt_, index + 1, data, static_cast<int>(value.size() * 2),
                        SQLITE_TRANSIENT);
}

void Statement::bindText(int index, const std::string& value) {
    sqlite3_bind_text(stmt_, index + 1, value.data(), static_cast<int>(value.size()),
                      SQLITE_TRANSIENT);
}

void Statement::bindLongList(int index, const QList<qint64>& values) {
    Json array = Json::array();
    for (qint64 v : values) array.push_back(static_cast<int64_t>(v));
    bindText(index, array.dump());
}

void Statement::bindStringList(int index, const QStringList& values) {
    Json array = Json::array();
    for (const QString& v : values) array.push_back(v.toStdString());
    // Lone surrogates cannot be kept as UTF-8; replace them rather than fail the write.
    bindText(index, array.dump(-1, ' ', false, Json::error_handler_t::replace));
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    statementFail(db_, "Statement failed", sql_);
}

void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    if (stmt_ == nullptr) return;
    // Every use binds every parameter, so the bindings need no clearing.
    sqlite3_reset(stmt_);
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

int64_t Statement::columnInt64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double Statement::columnDouble(int column) const {
    return sqlite3_column_double(stmt_, column);
}

QString Statement::columnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    if (text == nullptr) return QString();
    return QString::fromUtf8(text, size);
}

std::string Statement::columnUtf8(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(size));
}

// A list that does not parse (written by hand, damaged) reads as empty rather than failing the
// whole read.
QList<qint64> Statement::columnLongList(int column) const {
    QList<qint64> result;
    const Json array = Json::parse(columnUtf8(column), nullptr, false);
    if (!array.is_array()) return result;
    for (const auto& v : array) {
        if (v.is_number_integer()) result.push_back(v.get<int64_t>());
    }
    return result;
}

QStringList Statement::columnStringList(int column) const {
    QStringList result;
    const Json array = Json::parse(columnUtf8(column), nullptr, false);
    if (!array.is_array()) return result;
    for (const auto& v : array) {
        if (v.is_string()) result.push_back(QString::fromStdString(v.get<std::string>()));
    }
    return result;
}

int64_t Statement::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Statement::changes() const {
    return sqlite3_changes(db_);
}

}  // namespace store
