#include "data/order/push_model_dto.h"

#include <gtest/gtest.h>

TEST(PushModelDtoTest, ReadsEachFieldTolerantlyAndLeavesMissingOnesEmpty) {
    const PushModelDto dto = PushModelDto::fromMap({{"push_type", "3"},
                                                   {"title", "Đơn mới"},
                                                   {"msg", "Bàn 5"},
                                                   {"shop_id", 77},
                                                   {"order_id", 9001},
                                                   {"content", nullptr}});
    EXPECT_EQ(dto.pushType, 3);
    EXPECT_EQ(dto.title, QStringLiteral("Đơn mới"));
    EXPECT_EQ(dto.msg, QStringLiteral("Bàn 5"));
    EXPECT_EQ(dto.shopId, 77);
    EXPECT_EQ(dto.orderId, QStringLiteral("9001"));
    EXPECT_FALSE(dto.content);
    EXPECT_FALSE(dto.bannerUrl);

    const PushModelDto empty = PushModelDto::fromMap(Json::array({1, 2}));
    EXPECT_FALSE(empty.pushType);
    EXPECT_FALSE(empty.title);
}
