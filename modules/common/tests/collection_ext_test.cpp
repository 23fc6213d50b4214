#include <gtest/gtest.h>

#include "values_test_print.h"

#include <QRandomGenerator>
#include <algorithm>
#include <vector>

#include "common/utils/collection_ext.h"

TEST(TextExt, BlankTestsAndCapitalising) {
    EXPECT_TRUE(isNullOrEmpty(QStringLiteral("   ")));
    EXPECT_TRUE(isNullOrEmpty(std::nullopt));
    EXPECT_FALSE(isNullOrEmpty(QStringLiteral(" a ")));
    EXPECT_EQ(nullIfEmpty(QStringLiteral(" a ")), " a ");
    EXPECT_EQ(nullIfEmpty(QStringLiteral(" ")), std::nullopt);
    EXPECT_EQ(capitalizedByWord(QString::fromUtf8("nguyễn văn a")),
              QString::fromUtf8("Nguyễn Văn A"));
    EXPECT_EQ(capitalizedByWord("mIXED case"), "MIXED Case");
    EXPECT_EQ(capitalizedByWord("a  b"), "A  B");
    EXPECT_EQ(capitalizedByWord(" a"), " A");
    EXPECT_TRUE(containsIgnoreCase("Bánh MÌ", QString::fromUtf8("mì")));
    EXPECT_EQ(nonNullOrEmpties({QStringLiteral("a"), std::nullopt, QString(), QStringLiteral(" ")}),
              (QList<QString>{"a", " "}));
}

TEST(ListExt, SafeAccessAndEdits) {
    const QList<int> three{1, 2, 3};
    EXPECT_EQ(atOrNull(three, -1), std::nullopt);
    EXPECT_EQ(atOrNull(three, 3), std::nullopt);
    EXPECT_EQ(atOrNull(three, 2), 3);
    EXPECT_EQ(firstOrNull(QList<int>{}), std::nullopt);
    EXPECT_EQ(lastWhereOrNull(three, [](int v) { return v < 3; }), 2);
    EXPECT_EQ(addBetweenEvery(three, 0), (QList<int>{1, 0, 2, 0, 3}));
    EXPECT_EQ(addBetweenEvery(QList<int>{1}, 0), (QList<int>{1}));
    EXPECT_TRUE(addBetweenEvery(QList<int>{}, 0).isEmpty());
    EXPECT_TRUE(sublistSafe(three, 0).isEmpty());
    EXPECT_EQ(sublistSafe(three, 10).size(), 3);
    QList<int> edit{1, 2, 1, 2};
    EXPECT_TRUE(updateFirstWhere(
        edit, [](int v) { return v == 2; }, 9));
    EXPECT_FALSE(updateFirstWhere(
        edit, [](int v) { return v == 7; }, 9));
    removeLastWhere(edit, [](int v) { return v == 1; });
    removeFirstWhere(edit, [](int v) { return v == 1; });
    EXPECT_EQ(edit, (QList<int>{9, 2}));
    assignAll(edit, three);
    EXPECT_EQ(edit, three);
    const auto groups =
        groupBy(QList<int>{1, 2, 3, 4}, [](int v) { return v % 2 ? "odd" : "even"; });
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(QString::fromLatin1(groups[0].first), "odd");
    EXPECT_EQ(groups[0].second, (QList<int>{1, 3}));
    EXPECT_EQ(groups[1].second, (QList<int>{2, 4}));
    EXPECT_EQ(sum(QList<double>{}), 0.0);
    EXPECT_EQ(sumInt(three, [](int v) { return v; }), 6);
}

TEST(NaturalSort, OrdersNamesWithNumbers) {
    QList<QString> tables{"Table 10", "Table 2", "Table 1"};
    naturalSort(tables, [](const QString& s) { return s; });
    EXPECT_EQ(tables, (QList<QString>{"Table 1", "Table 2", "Table 10"}));
    EXPECT_LT(naturalCompare("B1", "a1"), 0);
    EXPECT_LT(naturalCompare("a", "a1"), 0);
    EXPECT_EQ(naturalCompare("007", "7"), 0);
    // Digit runs past 64 bits still compare by value.
    EXPECT_LT(naturalCompare("6", "100000000000000000000"), 0);
    EXPECT_LT(naturalCompare("10", "100000000000000000000"), 0);
    EXPECT_LT(naturalCompare("99999999999999999999", "100000000000000000000"), 0);
}

// std::sort may run out of its range on a comparison that is no strict weak order; every
// property of one is checked on random names built to stress digit runs of every length.
TEST(NaturalSort, IsAStrictWeakOrderOnRandomNames) {
    QRandomGenerator rng(20240305);
    const QString pieces[] = {
        "0", "00", "7", "007", "10", "99999999999999999999", "100000000000000000000", "a", "A",
        "b", " ",  "-", "Bàn", "z9"};
    QList<QString> names;
    for (int i = 0; i < 200; ++i) {
        QString s;
        const int parts = rng.bounded(0, 5);
        for (int p = 0; p < parts; ++p) s += pieces[rng.bounded(int(std::size(pieces)))];
        names.push_back(s);
    }
    // The comparison of every pair once; the properties are then checked on the table.
    const qsizetype n = names.size();
    std::vector<int> cmp(std::size_t(n * n));
    for (qsizetype i = 0; i < n; ++i) {
        for (qsizetype j = 0; j < n; ++j)
            cmp[std::size_t(i * n + j)] = naturalCompare(names[i], names[j]);
    }
    const auto at = [&](qsizetype i, qsizetype j) { return cmp[std::size_t(i * n + j)]; };
    for (qsizetype a = 0; a < n; ++a) {
        ASSERT_EQ(at(a, a), 0) << names[a].toStdString();
        for (qsizetype b = 0; b < n; ++b) {
            ASSERT_EQ(at(a, b), -at(b, a));
            for (qsizetype c = 0; c < n; ++c) {
                if (at(a, b) < 0 && at(b, c) < 0) {
                    ASSERT_LT(at(a, c), 0);
                }
                if (at(a, b) == 0 && at(b, c) == 0) {
                    ASSERT_EQ(at(a, c), 0);
                }
            }
        }
    }
    const auto less = [](const QString& a, const QString& b) { return naturalCompare(a, b) < 0; };
    std::sort(names.begin(), names.end(), less);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), less));
}
