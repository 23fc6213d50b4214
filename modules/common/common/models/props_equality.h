#pragma once

#include <concepts>

// Value equality over a declared list of properties: a type that declares
//     auto props() const { return std::tie(a, b, c); }
// compares equal exactly when those properties do, and nothing else it holds takes part.
template <class T>
concept HasProps = requires(const T& t) {
    t.props();
};

template <HasProps T>
bool operator==(const T& a, const T& b) {
    return a.props() == b.props();
}
