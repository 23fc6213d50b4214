#pragma once

#include "resources/text_key.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>
#include <utility>
#include <vector>

struct RawMessageTable;

// The message table of one language, decoded from its data once and then kept: each key maps
// to a fixed text or to a parameter message that joins literal pieces and its arguments.
class MessageTable {
public:
    explicit MessageTable(const RawMessageTable& raw);

    const QString& localeName() const { return locale_; }
    int size() const { return size_; }
    int parameterCount() const { return parameterCount_; }

    bool contains(TextKey key) const;
    bool isParameterMessage(TextKey key) const;
    // How many arguments the entry takes: 0 for a plain text or an absent key.
    int argumentCount(TextKey key) const;
    // The text of a plain entry; null when the key is absent or takes arguments.
    const QString* plainText(TextKey key) const;
    // The entry applied to the arguments; nothing when the table lacks the key. Throws
    // std::invalid_argument when the argument count differs from the entry's, or a select
    // message gets a null choice.
    std::optional<QString> evaluate(TextKey key, const QList<QString>& args) const;
    // The keys the table holds, ascending.
    QList<TextKey> keys() const;

private:
    struct Segment {
        enum Kind : quint8 { Literal, Argument, Select };
        Kind kind = Literal;
        int argument = 0;
        QString text;
        QList<std::pair<QString, QString>> cases;
    };
    struct Entry {
        quint8 kind = 0;
        int argumentCount = 0;
        QString text;
        QList<Segment> segments;
    };
    static Entry decodeMessage(const char* begin, const char* end);
    static QString select(const Segment& segment, const QString& choice);

    QString locale_;
    std::vector<Entry> entries_;
    int size_ = 0;
    int parameterCount_ = 0;
};
