#pragma once

#include <optional>
#include <utility>

// Lets a copyWith parameter set a field to null: an absent parameter keeps the field, a
// Wrapped sets it to its value, null included.
template <class T>
struct Wrapped {
    std::optional<T> value;

    static Wrapped of(T v) { return Wrapped{std::move(v)}; }
    static Wrapped null() { return Wrapped{std::nullopt}; }
};

// The field's new value under a copyWith parameter.
template <class T>
std::optional<T> applyWrapped(const std::optional<Wrapped<T>>& param,
                              const std::optional<T>& current) {
    return param ? param->value : current;
}
