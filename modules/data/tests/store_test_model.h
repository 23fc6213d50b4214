#pragma once

#include "data/store/field.h"
#include "data/store/to_many.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace store {
struct Model;
}

// A small model that has every shape the store must handle: integer and string keys, a keyless
// entity, program-chosen ids, every property kind with and without null, a further value index
// and a hash index, and to-many relations where one target entity is reached by two relations.
namespace store_test {

struct TCategory {
    int64_t id = 0;
    std::optional<int64_t> categoryId;  // key
    std::optional<QString> name;
    std::optional<int64_t> parentId;  // value index
    static const store::EntityDef<TCategory>& storeEntity();
};

struct TLog {
    int64_t id = 0;
    QString message;
    static const store::EntityDef<TLog>& storeEntity();
};

struct TCounter {
    int64_t id = 0;  // chosen by the program
    int64_t lastCode = 0;
    QStringList returnedCodes;
    std::optional<QString> lastResetDate;
    static const store::EntityDef<TCounter>& storeEntity();
};

struct TValues {
    std::optional<int64_t> id;
    std::optional<int64_t> number;
    std::optional<QString> text;
    std::optional<bool> flag;
    std::optional<double> amount;
    int64_t plainNumber = 0;
    QString plainText;
    bool plainFlag = false;
    double plainAmount = 0;
    std::optional<QDateTime> when;
    std::chrono::system_clock::time_point instant{};
    QList<qint64> longs;
    std::optional<QStringList> strings;
    static const store::EntityDef<TValues>& storeEntity();
};

struct TOption {
    int64_t id = 0;
    std::optional<QString> optionKey;  // key
    std::optional<QString> name;
    double price = 0;
    static const store::EntityDef<TOption>& storeEntity();
};

struct TLine {
    int64_t id = 0;
    std::optional<QString> lineKey;  // key
    QString orderKey;                // hash index
    double quantity = 0;
    std::optional<QString> productName;
    store::ToMany<TOption> options;
    static const store::EntityDef<TLine>& storeEntity();
};

struct TOrder {
    int64_t id = 0;
    std::optional<QString> localId;  // key
    std::optional<QString> note;
    double total = 0;
    store::ToMany<TLine> lines;
    static const store::EntityDef<TOrder>& storeEntity();
};

struct TGroup {
    int64_t id = 0;
    std::optional<QString> groupKey;  // key
    store::ToMany<TOption> items;
    static const store::EntityDef<TGroup>& storeEntity();
};

const store::Model& testModel();

}  // namespace store_test
