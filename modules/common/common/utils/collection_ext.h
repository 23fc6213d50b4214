#pragma once

#include <QList>
#include <QString>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

// Null-safe helpers on texts, lists and maps that the whole code base uses instead of
// repeating the same checks.

// Null, empty or blank.
inline bool isNullOrEmpty(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}
inline bool isNotNullOrEmpty(const std::optional<QString>& text) {
    return !isNullOrEmpty(text);
}
// Null for a blank text, otherwise the text unchanged (not trimmed).
inline std::optional<QString> nullIfEmpty(const std::optional<QString>& text) {
    if (isNullOrEmpty(text)) return std::nullopt;
    return text;
}

// Both lower-cased; the first contains the second.
inline bool containsIgnoreCase(const QString& text, const QString& other) {
    return text.toLower().contains(other.toLower());
}
// The first character and every non-blank character after a blank in upper case; the rest
// unchanged ("nguyễn văn a" -> "Nguyễn Văn A", "mIXED case" -> "MIXED Case").
QString capitalizedByWord(const QString& text);

// The texts that are neither null nor empty, in order (blank texts are kept).
QList<QString> nonNullOrEmpties(const QList<std::optional<QString>>& texts);

// The natural order of names with numbers: "Table 2" before "Table 10". Runs of digits compare
// by their value (of any length: "007" equals "7"), other runs by code units, and a text whose
// runs all match those of a longer one comes first. A strict weak order, so sorting is safe.
int naturalCompare(const QString& a, const QString& b);

template <class T>
std::optional<T> firstOrNull(const QList<T>& list) {
    if (list.isEmpty()) return std::nullopt;
    return list.first();
}
template <class T>
std::optional<T> lastOrNull(const QList<T>& list) {
    if (list.isEmpty()) return std::nullopt;
    return list.last();
}
template <class T, class Pred>
std::optional<T> firstWhereOrNull(const QList<T>& list, Pred test) {
    for (const T& item : list) {
        if (test(item)) return item;
    }
    return std::nullopt;
}
template <class T, class Pred>
std::optional<T> lastWhereOrNull(const QList<T>& list, Pred test) {
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (test(*it)) return *it;
    }
    return std::nullopt;
}
template <class T>
std::optional<T> atOrNull(const QList<T>& list, qsizetype index) {
    if (index < 0 || index >= list.size()) return std::nullopt;
    return list.at(index);
}
template <class T>
void assignAll(QList<T>& list, const QList<T>& items) {
    list.clear();
    list.append(items);
}
// n elements give 2n - 1; an empty list stays empty.
template <class T>
QList<T> addBetweenEvery(const QList<T>& list, const T& separator) {
    if (list.isEmpty()) return list;
    QList<T> out;
    out.reserve(list.size() * 2 - 1);
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0) out.push_back(separator);
        out.push_back(list[i]);
    }
    return out;
}
template <class T, class Pred>
bool updateFirstWhere(QList<T>& list, Pred test, const T& value) {
    for (T& item : list) {
        if (test(item)) {
            item = value;
            return true;
        }
    }
    return false;
}
template <class T, class Pred>
void removeFirstWhere(QList<T>& list, Pred test) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (test(list[i])) {
            list.removeAt(i);
            return;
        }
    }
}
template <class T, class Pred>
void removeLastWhere(QList<T>& list, Pred test) {
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        if (test(list[i])) {
            list.removeAt(i);
            return;
        }
    }
}
template <class T>
QList<T> sublistSafe(const QList<T>& list, qsizetype count) {
    if (list.isEmpty() || count < 1) return {};
    return list.mid(0, std::min(count, list.size()));
}
// Keys in the order of their first appearance, elements in list order.
template <class T, class KeyOf>
auto groupBy(const QList<T>& list, KeyOf keyOf)
    -> QList<std::pair<std::decay_t<std::invoke_result_t<KeyOf, const T&>>, QList<T>>> {
    using K = std::decay_t<std::invoke_result_t<KeyOf, const T&>>;
    QList<std::pair<K, QList<T>>> groups;
    for (const T& item : list) {
        K key = keyOf(item);
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const auto& g) { return g.first == key; });
        if (it == groups.end())
            groups.push_back({std::move(key), QList<T>{item}});
        else
            it->second.push_back(item);
    }
    return groups;
}
// Sorts in place by the natural order of keyOf(element); equal keys keep their order.
template <class T, class KeyOf>
void naturalSort(QList<T>& list, KeyOf keyOf) {
    std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) {
        return naturalCompare(keyOf(a), keyOf(b)) < 0;
    });
}
template <class Range, class Selector>
double sumDouble(const Range& items, Selector selector) {
    double sum = 0;
    for (const auto& item : items) sum += selector(item);
    return sum;
}
template <class Range, class Selector>
std::int64_t sumInt(const Range& items, Selector selector) {
    std::int64_t sum = 0;
    for (const auto& item : items) sum += selector(item);
    return sum;
}
// Adds from 0 in list order.
inline double sum(const QList<double>& values) {
    return sumDouble(values, [](double v) { return v; });
}
