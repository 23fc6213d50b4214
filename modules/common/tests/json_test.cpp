#include <gtest/gtest.h>

#include "common/json.h"

TEST(Json, KeepsKeyOrderAndNumberKinds) {
    Json j = Json::parse(R"({"b":1,"a":1.0,"c":9007199254740993})");
    EXPECT_EQ(j.dump(), R"({"b":1,"a":1.0,"c":9007199254740993})");
    EXPECT_TRUE(j["b"].is_number_integer());
    EXPECT_TRUE(j["a"].is_number_float());
}
