#include "system_fixture.h"

#include "network/error_handler.h"

namespace {

class SystemNotificationTest : public SystemFixture {
protected:
    // The account's push options as the server keeps them, per shop.
    void pushOptionsOf(std::int64_t shop, Json options) {
        cloud_.state("peripheral")["pushOptions"]["77:" + std::to_string(shop)] =
            Json{{"shop_id", shop}, {"push_options", std::move(options)}, {"push_options_extra", nullptr}};
    }
};

TEST_F(SystemNotificationTest, EachCallGoesWithItsMethodPathAndBody) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* method;
        const char* path;
        std::string body;
    };
    const Json params = Json{{"account_id", 77}, {"page", 1}, {"limit", 20}};
    const std::vector<Case> cases = {
        // The notification centre's reads carry their parameters in the body of a GET.
        {"unread counts", [&] { run(useCase_->getTotalNotificationUnread(params)); }, "GET",
         "/api/countUnreadNotifications", generalBody(R"(,"account_id":77,"page":1,"limit":20)")},
        {"list", [&] { run(useCase_->getListNotifications(params)); }, "GET",
         "/api/zentil-notification", generalBody(R"(,"account_id":77,"page":1,"limit":20)")},
        {"mark read", [&] { run(useCase_->readNotification(Json{{"type", "all"}})); }, "POST",
         "/api/markAsReadNotifications", generalBody(R"(,"type":"all")")},
        // The account's shops and their options: the caller's map alone, no general keys.
        {"account shops", [&] { run(useCase_->getAccountShopByAccountId(Json{{"account_id", 77}})); },
         "POST", "/api/getAccountShopByAccountId", R"({"account_id":77})"},
        {"update options",
         [&] {
             run(useCase_->updatePushOptionsAccount(
                 Json{{"push_options", "[1,3]"}, {"shop_id", 9}, {"account_id", 77}}));
         },
         "POST", "/api/updatePushOptionsAccount", R"({"push_options":"[1,3]","shop_id":9,"account_id":77})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        EXPECT_EQ(lastRequest().method, QString::fromLatin1(c.method));
        EXPECT_EQ(lastRequest().path, QString::fromLatin1(c.path));
        EXPECT_EQ(lastRequest().json().dump(), c.body);
    }
}

TEST_F(SystemNotificationTest, AnswersAreReadTolerantlyAndMarkingReadKeepsEverythingElse) {
    const PagedList<NotificationDto> page =
        run(useCase_->getListNotifications(Json{{"page", 1}, {"limit", 2}}));
    ASSERT_EQ(page.items.size(), 2);
    EXPECT_EQ(page.totalPage, 2);
    EXPECT_EQ(page.totalItem, 3);
    EXPECT_EQ(page.items[0].readAt, QStringLiteral("2026-03-01 08:00:00"));
    const NotificationDto unread = page.items[1];
    EXPECT_EQ(unread.readAt, std::nullopt);
    EXPECT_EQ(unread.notifiableId, 2201);
    EXPECT_EQ(unread.shopId, std::nullopt);

    NotificationDto read = unread.markRead();
    EXPECT_EQ(read.readAt, QStringLiteral("2026-03-02 10:00:00"));  // the virtual clock's now
    read.readAt = unread.readAt;
    EXPECT_EQ(read, unread);

    // A counter sent as text still counts; a missing one is 0.
    failNext(QStringLiteral("/api/countUnreadNotifications"), Json{{"cnt_notifications", "4"}});
    const TotalNotificationUnreadDto counts = run(useCase_->getTotalNotificationUnread(Json::object()));
    EXPECT_EQ(counts, (TotalNotificationUnreadDto{0, 4}));
    // Counters that are no object are a failure, not zeros.
    failNext(QStringLiteral("/api/countUnreadNotifications"), Json::array());
    EXPECT_ANY_THROW(run(useCase_->getTotalNotificationUnread(Json::object())));

    EXPECT_TRUE(run(useCase_->readNotification(Json{{"notifications_id", "n-2"}})));
    EXPECT_FALSE(run(useCase_->readNotification(Json{{"notifications_id", "n-2"}})));

    const NotificationDto sample = NotificationDto::fake();
    EXPECT_EQ(sample.data, QStringLiteral(R"({"title":"Đơn hàng mẫu","push_type":1,"msg":"ĐH TH000001 đã thanh toán"})"));
    EXPECT_EQ(sample.createdAt, QStringLiteral("2026-03-02 10:00:00"));
    EXPECT_EQ(sample.id, std::nullopt);
}

TEST_F(SystemNotificationTest, PushOptionsAreThoseOfTheCurrentShopOnly) {
    struct Case {
        const char* name;
        Json options;
        QStringList stored;
    };
    const std::vector<Case> cases = {
        {"a JSON list", "[1,3]", {"1", "3"}},
        {"comma-separated text", "1,3", {"1", "3"}},
        {"a lone option", "5", {"5"}},
        {"none chosen", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pushOptionsOf(7, "[2]");
        pushOptionsOf(shopId_, c.options);
        run(useCase_->syncAccountPushOptions());
        EXPECT_EQ(storedLists_.value(QStringLiteral("pushOptions")), c.stored);
    }

    // Only another shop's entry: nothing is stored rather than that shop's choice.
    cloud_.state("peripheral")["pushOptions"] = Json::object();
    pushOptionsOf(7, "[2]");
    storedLists_.insert(QStringLiteral("pushOptions"), {QStringLiteral("kept")});
    EXPECT_ANY_THROW(run(useCase_->syncAccountPushOptions()));
    EXPECT_EQ(storedLists_.value(QStringLiteral("pushOptions")), QStringList{QStringLiteral("kept")});
    EXPECT_EQ(lastRequest().json().dump(),
              R"({"account_id":77,"shop_id":)" + std::to_string(shopId_) + "}");
}

}  // namespace
