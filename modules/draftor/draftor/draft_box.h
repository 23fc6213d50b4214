#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "common/json.h"

struct sqlite3;

// The key-value box "draftor": one SQLite file (WAL, synchronous=FULL) of text keys and JSON
// values. A put returns only once the value is on disk, so a draft written before a crash is
// there at the next start. Values are anything JSON holds (texts, numbers, booleans, null,
// lists, maps). Several processes may open the same file.
class DraftBox {
public:
    DraftBox() = default;
    ~DraftBox();
    DraftBox(const DraftBox&) = delete;
    DraftBox& operator=(const DraftBox&) = delete;

    // Opens (or makes) "draftor.sqlite" in `directory`; throws std::runtime_error on failure.
    void open(const QString& directory);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // All throw std::runtime_error when the box is closed or SQLite fails.
    void put(const QString& key, const Json& value);
    std::optional<Json> get(const QString& key) const;
    QStringList keys() const;
    void removeMany(const QStringList& keys);

    static QString fileName() { return QStringLiteral("draftor.sqlite"); }

private:
    void exec(const char* sql) const;
    sqlite3* db_ = nullptr;
};
