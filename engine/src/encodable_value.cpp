#include "engine/encodable_value.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

template <typename T>
bool encodableScalarLess(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(a)) return false;
        if (std::isnan(b)) return true;
    }
    return a < b;
}

template <typename T>
bool encodableArrayLess(const std::vector<T>& a, const std::vector<T>& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        encodableScalarLess<T>);
}

}  // namespace

bool EncodableLess::operator()(const EncodableValue& a, const EncodableValue& b) const {
    if (a.index() != b.index()) return a.index() < b.index();
    return std::visit(
        [&b](const auto& x) -> bool {
            using T = std::decay_t<decltype(x)>;
            const T& y = std::get<T>(b);
            if constexpr (std::is_same_v<T, std::monostate>) {
                return false;
            } else if constexpr (std::is_same_v<T, EncodableList>) {
                return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                                    EncodableLess{});
            } else if constexpr (std::is_same_v<T, EncodableMap>) {
                return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                                    [](const auto& p, const auto& q) {
                                                        EncodableLess less;
                                                        if (less(p.first, q.first)) return true;
                                                        if (less(q.first, p.first)) return false;
                                                        return less(p.second, q.second);
                                                    });
            } else if constexpr (std::is_same_v<T, std::string> ||
                                 std::is_same_v<T, std::vector<uint8_t>>) {
                return x < y;
            } else if constexpr (std::is_arithmetic_v<T>) {
                return encodableScalarLess(x, y);
            } else {
                return encodableArrayLess(x, y);
            }
        },
        a.variant());
}

}  // namespace engine
