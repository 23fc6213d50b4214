#include "resources/message_table.h"

#include "message_table_data.h"

#include <stdexcept>

namespace {
enum : quint8 { kAbsent = 0, kPlain = 1, kParameter = 2 };
enum : char { kArgMark = 1, kSelectMark = 2, kCaseText = 3, kCaseEnd = 4, kSelectEnd = 5 };
}  // namespace

MessageTable::MessageTable(const RawMessageTable& raw)
    : locale_(QString::fromLatin1(raw.locale)), entries_(static_cast<size_t>(raw.count)) {
    for (int i = 0; i < raw.count; ++i) {
        const quint8 kind = raw.kinds[i];
        if (kind == kAbsent) continue;
        const char* begin = raw.blob + raw.offsets[i];
        const char* end = raw.blob + raw.offsets[i + 1];
        Entry entry = kind == kParameter ? decodeMessage(begin, end) : Entry{};
        entry.kind = kind;
        if (kind == kPlain) {
            entry.text = QString::fromUtf8(begin, end - begin);
        } else {
            ++parameterCount_;
        }
        entries_[static_cast<size_t>(i)] = std::move(entry);
        ++size_;
    }
}

MessageTable::Entry MessageTable::decodeMessage(const char* begin, const char* end) {
    Entry entry;
    entry.argumentCount = *begin - '0';
    const char* p = begin + 1;
    const auto literalUntil = [&p, end](auto stop) {
        const char* start = p;
        while (p < end && !stop(*p)) ++p;
        return QString::fromUtf8(start, p - start);
    };
    while (p < end) {
        Segment segment;
        if (*p == kArgMark || *p == kSelectMark) {
            segment.kind = *p == kArgMark ? Segment::Argument : Segment::Select;
            segment.argument = p[1] - '0';
            p += 2;
            if (segment.kind == Segment::Select) {
                while (p < end && *p != kSelectEnd) {
                    QString name = literalUntil([](char c) { return c == kCaseText; });
                    ++p;
                    QString text = literalUntil([](char c) { return c == kCaseEnd; });
                    ++p;
                    segment.cases.append({std::move(name), std::move(text)});
                }
                ++p;
            }
        } else {
            segment.text = literalUntil([](char c) { return c == kArgMark || c == kSelectMark; });
        }
        entry.segments.append(std::move(segment));
    }
    return entry;
}

bool MessageTable::contains(TextKey key) const {
    const auto i = static_cast<size_t>(key);
    return i < entries_.size() && entries_[i].kind != kAbsent;
}

int MessageTable::argumentCount(TextKey key) const {
    const auto index = static_cast<size_t>(key);
    return index < entries_.size() ? entries_[index].argumentCount : 0;
}

bool MessageTable::isParameterMessage(TextKey key) const {
    const auto i = static_cast<size_t>(key);
    return i < entries_.size() && entries_[i].kind == kParameter;
}

const QString* MessageTable::plainText(TextKey key) const {
    const auto i = static_cast<size_t>(key);
    if (i >= entries_.size() || entries_[i].kind != kPlain) return nullptr;
    return &entries_[i].text;
}

std::optional<QString> MessageTable::evaluate(TextKey key, const QList<QString>& args) const {
    const auto i = static_cast<size_t>(key);
    if (i >= entries_.size() || entries_[i].kind == kAbsent) return std::nullopt;
    const Entry& entry = entries_[i];
    if (entry.kind == kPlain) {
        if (!args.isEmpty()) {
            throw std::invalid_argument(std::string("text '") + textKeyName(key) +
                                        "' takes no arguments");
        }
        return entry.text;
    }
    // The count is the accessor's, which every table shares, even where a language's text
    // leaves an argument out.
    if (args.size() != entry.argumentCount) {
        throw std::invalid_argument(std::string("message '") + textKeyName(key) + "' takes " +
                                    std::to_string(entry.argumentCount) + " arguments");
    }
    QString out;
    for (const Segment& segment : entry.segments) {
        switch (segment.kind) {
            case Segment::Literal:
                out += segment.text;
                break;
            case Segment::Argument:
                out += args[segment.argument];
                break;
            case Segment::Select:
                out += select(segment, args[segment.argument]);
                break;
        }
    }
    return out;
}

QString MessageTable::select(const Segment& segment, const QString& choice) {
    if (choice.isNull()) throw std::invalid_argument("a select message needs a choice");
    const auto find = [&segment](QStringView name) -> const QString* {
        for (const auto& [caseName, text] : segment.cases) {
            if (caseName == name) return &text;
        }
        return nullptr;
    };
    if (const QString* text = find(choice)) return *text;
    // An enumeration value's text form is qualified ("Month.jan"): its last part names the case.
    const qsizetype dot = choice.lastIndexOf(u'.');
    if (dot >= 0) {
        if (const QString* text = find(QStringView(choice).mid(dot + 1))) return *text;
    }
    const QString* other = find(u"other");
    return other ? *other : QString();
}

QList<TextKey> MessageTable::keys() const {
    QList<TextKey> out;
    out.reserve(size_);
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].kind != kAbsent) out.append(static_cast<TextKey>(i));
    }
    return out;
}
