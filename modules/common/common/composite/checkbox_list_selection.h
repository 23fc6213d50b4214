#pragma once

#include <algorithm>
#include <optional>
#include <vector>

// What a tap on a row of a check list does to its choice. An absent entry stands for "all":
// tapping it when unchosen chooses every entry (itself included) in multiple choice; when chosen
// it empties the choice. Single choice empties the choice before the tap counts.
template <typename T>
std::vector<std::optional<T>> checkboxListTap(const std::vector<std::optional<T>>& items,
                                              const std::vector<std::optional<T>>& selected,
                                              const std::optional<T>& tapped, bool isSingle) {
    const bool wasChosen = std::find(selected.begin(), selected.end(), tapped) != selected.end();
    std::vector<std::optional<T>> next = isSingle ? std::vector<std::optional<T>>{} : selected;
    if (!tapped) {
        if (wasChosen || isSingle) return {};
        return items;
    }
    if (wasChosen) {
        next.erase(std::remove(next.begin(), next.end(), tapped), next.end());
    } else {
        next.push_back(tapped);
    }
    return next;
}
