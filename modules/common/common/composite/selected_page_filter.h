#pragma once

#include <QString>

#include <functional>
#include <vector>

// The items whose label contains the search text, both compared without Vietnamese diacritics
// and in lower case, in their own order; an empty text keeps them all.
bool selectedPageMatches(const QString& label, const QString& searchText);

template <typename T>
std::vector<T> selectedPageFilter(const std::vector<T>& items,
                                  const std::function<QString(const T&)>& labelOf,
                                  const QString& searchText) {
    if (searchText.isEmpty()) return items;
    std::vector<T> out;
    for (const T& item : items) {
        if (selectedPageMatches(labelOf(item), searchText)) out.push_back(item);
    }
    return out;
}
