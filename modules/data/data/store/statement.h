#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

// One prepared statement. Values are always bound as parameters; the SQL text itself is built
// only from names of the compiled model.
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;

    bool isValid() const { return stmt_ != nullptr; }
    const std::string& sql() const { return sql_; }

    // Parameters and columns count from 0 here.
    void bindNull(int index);
    void bindInt64(int index, int64_t value);
    void bindDouble(int index, double value);
    void bindText(int index, const QString& value);
    void bindText(int index, const std::string& value);

    // Runs one step: true when a row is ready, false when done. Throws StoreException on error.
    bool step();
    // Runs to the end (for statements without result rows).
    void run();
    // Ready for the next use (each use binds all parameters again).
    void reset();

    bool isNull(int column) const;
    int64_t columnInt64(int column) const;
    double columnDouble(int column) const;
    QString columnText(int column) const;
    std::string columnUtf8(int column) const;

    // Lists are kept as one JSON array text per column.
    void bindLongList(int index, const QList<qint64>& values);
    void bindStringList(int index, const QStringList& values);
    QList<qint64> columnLongList(int column) const;
    QStringList columnStringList(int column) const;

    int64_t lastInsertRowId() const;
    int changes() const;

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    std::string sql_;
};

// Resets the statement when the scope ends, whatever happened.
class StatementScope {
public:
    explicit StatementScope(Statement& statement) : statement_(statement) {}
    ~StatementScope() { statement_.reset(); }
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

private:
    Statement& statement_;
};

}  // namespace store
