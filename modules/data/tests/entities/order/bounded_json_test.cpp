#include <gtest/gtest.h>

#include <string>

#include "../../../src/entities/order/bounded_json.h"
#include "data/entities/order/entity_format_error.h"

namespace {

std::string boundedJsonNested(int levels) {
    return std::string(std::size_t(levels), '[') + std::string(std::size_t(levels), ']');
}

// What the order readers accept from outside: JSON within the order data's size and depth, the
// pre-check without decoding agreeing with the decoder.
TEST(BoundedJsonTest, DecodesOnlyJsonWithinTheOrderDataBounds) {
    const std::string large =
        "\"" + std::string(std::size_t(OrderDataLimits::kMaxJsonTextBytes), 'x') + "\"";
    const struct {
        const char* name;
        std::string text;
        bool decodes;
        bool outOfBounds;
    } cases[] = {
        {"object", R"({"a":[1,{"b":null}]})", true, false},
        {"malformed", R"({"a":)", false, false},
        {"text after the value", "{} x", false, false},
        {"deepest allowed", boundedJsonNested(OrderDataLimits::kMaxJsonDepth), true, false},
        {"one level too deep", boundedJsonNested(OrderDataLimits::kMaxJsonDepth + 1), false, true},
        {"brackets inside a text do not count", "[\"" + std::string(100, '[') + "\"]", true,
         false},
        {"larger than the limit", large, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BoundedJson::parse(std::string_view(c.text)).has_value(), c.decodes);
        EXPECT_EQ(BoundedJson::textTooLargeOrDeep(c.text), c.outOfBounds);
    }
    // A key given twice keeps its first place and its last value.
    const std::optional<Json> repeated = BoundedJson::parse(QStringLiteral(R"({"b":1,"a":2,"b":3})"));
    ASSERT_TRUE(repeated.has_value());
    EXPECT_EQ(repeated->dump(), R"({"b":3,"a":2})");
    EXPECT_FALSE(BoundedJson::parseText(std::nullopt).has_value());
}

}  // namespace
