#include "resources/message_registry.h"
#include "resources/message_table.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

// Checks the five message tables against fixed_texts.tsv: the texts that screens, printouts and
// checks depend on word for word (markers that a caller replaces, pieces that code joins, unit
// words, stated rules and limits, texts that stay English or Vietnamese in another language, the
// terms a table uses throughout). Translators edit the tables by hand; this file is what keeps
// such an edit from silently changing a text that something else relies on.
//
// One row per line, tab-separated: locale, key, kind, text. In the text, \n is a line break,
// \t a tab and \\ a backslash. Kinds:
//   text      the entry is a plain text equal to the text, code point for code point (no
//             normalisation: some Vietnamese texts keep combining accents on purpose);
//   message   the entry is a parameter message; applied to "{}" for every argument, it gives
//             the text, so its literal pieces and where the values go are fixed;
//   contains  the entry, plain or applied as above, holds the text somewhere: a term, a brand
//             or a mark that the table's wording must keep.

namespace {

struct FixedText {
    int line = 0;
    QString locale;
    QString key;
    QString kind;
    QString text;
};

QString unescapeFixedText(const QString& field) {
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != u'\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        const QChar next = field[++i];
        out += next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next;
    }
    return out;
}

std::vector<FixedText> readFixedTexts() {
    QFile file(QStringLiteral(ZENTIL_FIXED_TEXTS_FILE));
    if (!file.open(QIODevice::ReadOnly)) return {};
    std::vector<FixedText> rows;
    int line = 0;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        ++line;
        if (raw.isEmpty()) continue;
        const QStringList fields = QString::fromUtf8(raw).split(u'\t');
        FixedText row;
        row.line = line;
        if (fields.size() == 4) {
            row = {line, fields[0], fields[1], fields[2], unescapeFixedText(fields[3])};
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

class FixedTextsTest : public ::testing::Test {
protected:
    static const MessageTable* table(const QString& locale) {
        return MessageRegistry::instance().findExact(locale);
    }

    // Key names of every table: a few keys exist in one language only.
    static const QHash<QString, TextKey>& keysByName() {
        static const QHash<QString, TextKey> keys = [] {
            QHash<QString, TextKey> out;
            for (const char* locale : {"vi", "en", "ja", "ko", "zh"}) {
                for (TextKey k : table(QString::fromLatin1(locale))->keys()) {
                    out.insert(QString::fromLatin1(textKeyName(k)), k);
                }
            }
            return out;
        }();
        return keys;
    }

    // The entry as a screen would see it, with "{}" standing for each value.
    static std::optional<QString> shown(const MessageTable& t, TextKey key) {
        if (const QString* text = t.plainText(key)) return *text;
        QList<QString> args;
        for (int i = 0; i < t.argumentCount(key); ++i) args << QStringLiteral("{}");
        return t.evaluate(key, args);
    }
};

TEST_F(FixedTextsTest, EveryTableHoldsItsFixedTexts) {
    const std::vector<FixedText> rows = readFixedTexts();
    ASSERT_FALSE(rows.empty()) << "cannot read " << ZENTIL_FIXED_TEXTS_FILE;
    QSet<QString> localesSeen;
    // A failed row stops only its own checks, so one run lists every text that is off.
    const auto check = [&localesSeen](const FixedText& row) {
        ASSERT_TRUE(row.kind == u"text" || row.kind == u"message" || row.kind == u"contains")
            << "malformed row";
        const MessageTable* t = table(row.locale);
        ASSERT_NE(t, nullptr) << "unknown locale";
        localesSeen.insert(row.locale);
        const auto key = keysByName().find(row.key);
        ASSERT_NE(key, keysByName().end()) << "unknown key";
        ASSERT_TRUE(t->contains(*key)) << "the table lacks the key";
        if (row.kind == u"text") {
            ASSERT_FALSE(t->isParameterMessage(*key)) << "expected a plain text";
            EXPECT_EQ(t->plainText(*key)->toStdString(), row.text.toStdString());
        } else if (row.kind == u"message") {
            ASSERT_TRUE(t->isParameterMessage(*key)) << "expected a parameter message";
            EXPECT_EQ(shown(*t, *key).value_or(QString()).toStdString(), row.text.toStdString());
        } else {
            const QString text = shown(*t, *key).value_or(QString());
            EXPECT_TRUE(text.contains(row.text))
                << "\"" << text.toStdString() << "\" lacks \"" << row.text.toStdString() << "\"";
        }
    };
    for (const FixedText& row : rows) {
        SCOPED_TRACE(
            QStringLiteral("line %1: %2 %3").arg(row.line).arg(row.locale, row.key).toStdString());
        check(row);
    }
    EXPECT_EQ(localesSeen, (QSet<QString>{"vi", "en", "ja", "ko", "zh"}));
}

// Line breaks, tabs and backslashes inside a text survive the file's one-line-per-row form.
TEST(FixedTextsFile, EscapesAreDecoded) {
    EXPECT_EQ(unescapeFixedText(QStringLiteral("a\\nb\\tc\\\\n")), QStringLiteral("a\nb\tc\\n"));
    EXPECT_EQ(unescapeFixedText(QStringLiteral("ends\\")), QStringLiteral("ends\\"));
}

}  // namespace
