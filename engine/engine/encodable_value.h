#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class EncodableValue;

// The order of map keys: by type, then by value (lists and maps element by element; NaN after
// every other double). Written out because `<` on the recursive variant does not compile in C++20
// (its synthesized three-way comparison depends on itself); do not compare values with `<`.
struct EncodableLess {
    bool operator()(const EncodableValue& a, const EncodableValue& b) const;
};

using EncodableList = std::vector<EncodableValue>;
using EncodableMap = std::map<EncodableValue, EncodableValue, EncodableLess>;

namespace detail {
using EncodableVariant =
    std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, std::vector<uint8_t>,
                 std::vector<int32_t>, std::vector<int64_t>, std::vector<double>, EncodableList,
                 EncodableMap, std::vector<float>>;
}

// A value the standard message codec can carry. Maps are ordered by value so that two equal maps
// compare equal and encode to the same bytes.
class EncodableValue : public detail::EncodableVariant {
public:
    using detail::EncodableVariant::EncodableVariant;
    EncodableValue() = default;
    // Without these, a string literal would pick the bool alternative.
    EncodableValue(const char* s) : detail::EncodableVariant(std::string(s)) {}
    EncodableValue& operator=(const char* s) {
        detail::EncodableVariant::operator=(std::string(s));
        return *this;
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(*this); }

    // A whole number whichever width it was sent with; throws std::bad_variant_access otherwise.
    int64_t longValue() const {
        if (auto* v = std::get_if<int32_t>(this)) return *v;
        return std::get<int64_t>(*this);
    }

    const detail::EncodableVariant& variant() const { return *this; }
};

}  // namespace engine
