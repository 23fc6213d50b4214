// The shared decoder of outside JSON: limits, repeated keys, and time linear in the text.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <string>

#include "common/utils/json_parse.h"

namespace {

TEST(JsonParse, RefusesWhatIsTooLargeTooDeepOrNoJson) {
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    struct Case {
        const char* name;
        std::string text;
        JsonParseLimits limits;
        const char* reason;  // part of the error; none: decodes
    };
    const std::vector<Case> cases = {
        {"20,000 levels", deep, {}, "nested deeper than 64"},
        {"65 levels", std::string(65, '[') + std::string(65, ']'), {}, "nested deeper"},
        {"64 levels", std::string(64, '[') + std::string(64, ']'), {}, nullptr},
        {"objects count as levels", R"({"a":{"b":[1]}})", {1024, 2}, "nested deeper than 2"},
        {"over the size", "[1,2,3]", {6, 64}, "larger than 6 bytes"},
        {"at the size", "[1,2,3]", {7, 64}, nullptr},
        {"cut short", R"({"a":)", {}, "not JSON at byte"},
        {"trailing garbage", R"({} x)", {}, "not JSON"},
        {"invalid UTF-8", "\"\xff\"", {}, "not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            JsonParse::parse(c.text, c.limits);
            EXPECT_EQ(c.reason, nullptr) << "decoded";
        } catch (const JsonParseError& error) {
            ASSERT_NE(c.reason, nullptr) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
        EXPECT_EQ(JsonParse::tryParse(c.text, c.limits).has_value(), c.reason == nullptr);
    }
}

TEST(JsonParse, KeepsKeyOrderNumberKindsAndTheLastOfRepeatedKeys) {
    const Json value = JsonParse::parse(R"({"z":1,"a":2.5,"m":{"k":[true,null,"t"]},"z":3})");
    EXPECT_EQ(value.dump(), R"({"z":3,"a":2.5,"m":{"k":[true,null,"t"]}})");
    EXPECT_TRUE(value["z"].is_number_integer());
    EXPECT_TRUE(value["a"].is_number_float());
    EXPECT_EQ(value, Json::parse(R"({"z":3,"a":2.5,"m":{"k":[true,null,"t"]}})"));
}

// 50,000 keys took close to a minute with the ordered object's own look-up per key; the bound is
// far above what a linear decoder needs even on a loaded machine. The speed itself is in bench/.
TEST(JsonParse, ManyKeysDecodeInLinearTimeWithRepeatsFound) {
    std::string text = "{";
    for (int i = 0; i < 50000; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k5\":-5,\"k49999\":-1}";
    QElapsedTimer timer;
    timer.start();
    const Json value = JsonParse::parse(text);
    EXPECT_LT(timer.elapsed(), 30000);
    ASSERT_EQ(value.size(), 50000u);
    EXPECT_EQ(value.begin().key(), "k0");
    EXPECT_EQ(value["k5"], -5);
    EXPECT_EQ(value["k49999"], -1);
    EXPECT_EQ(value["k1234"], 1234);
}

}  // namespace
