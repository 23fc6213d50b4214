#include <gtest/gtest.h>

#include <QDateTime>

#include <optional>
#include <utility>
#include <vector>

#include "common/clock.h"
#include "data/entities/promotion/promotion.h"
#include "data/entities/promotion/promotion_ext.h"

namespace {

using Slots = std::optional<std::pair<std::int64_t, std::int64_t>>;

// Wednesday 2024-05-15 at the given time of day.
QDateTime promotionRulesAt(int hour, int minute, int second = 0, int day = 15) {
    return QDateTime(QDate(2024, 5, day), QTime(hour, minute, second));
}

Promotion promotionRulesWindow(std::optional<QString> timeSlots = std::nullopt) {
    Promotion p;
    p.promotionId = 7;
    p.promotionType = 2;
    p.startDate = QStringLiteral("2024-05-01");
    p.endDate = QStringLiteral("2024-05-31");
    p.promotionTimeSlots = std::move(timeSlots);
    return p;
}

Promotion promotionRulesProgram(std::optional<std::int64_t> id, std::optional<QString> code,
                                std::optional<std::int64_t> concurrent = 1,
                                bool sameProgram = false) {
    Promotion p;
    p.promotionId = id;
    p.promotionCode = std::move(code);
    p.allowApplyConcurrentFlg = concurrent;
    p.allowApplySameProgramConcurrentFlg = sameProgram;
    return p;
}

}  // namespace

TEST(PromotionRulesTest, ClassificationCoversEveryTypeAndTheGiftThatCountsAsAnItemDiscount) {
    struct Case {
        std::optional<std::int64_t> type;
        std::optional<std::int64_t> subtype2;
        bool item, order, spcb;
    };
    const Case cases[] = {
        {0, 0, false, false, false},  {0, 2, true, false, false},   {1, {}, false, true, false},
        {2, {}, true, false, false},  {3, {}, false, true, false},  {4, {}, true, false, false},
        {5, {}, false, false, false}, {6, {}, false, false, false}, {7, {}, false, false, false},
        {8, {}, true, false, true},   {9, {}, false, false, false}, {10, {}, true, false, true},
        {11, {}, false, false, false}, {12, {}, true, false, false}, {13, {}, false, false, false},
        {14, {}, false, false, false}, {15, {}, false, false, false}, {99, {}, false, false, false},
        {{}, {}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type.value_or(-1) << " sub2 "
                                        << c.subtype2.value_or(-1));
        Promotion p;
        p.promotionType = c.type;
        p.promotionSubtype2 = c.subtype2;
        EXPECT_EQ(PromotionExt::isItemPromotion(p), c.item);
        EXPECT_EQ(PromotionExt::isOrderPromotion(p), c.order);
        EXPECT_EQ(PromotionExt::isSpcb(p), c.spcb);
    }
}

TEST(PromotionRulesTest, KeysProgramsAndNames) {
    struct Case {
        std::optional<std::int64_t> id, main;
        std::optional<QString> code;
        QString key;
        bool itemParent;
    };
    const Case cases[] = {
        {125, {}, {}, QStringLiteral("125"), true},
        {125, {}, QStringLiteral("AB"), QStringLiteral("125-AB"), true},
        {300, 125, {}, QStringLiteral("125"), false},
        {300, 0, QStringLiteral("X"), QStringLiteral("300-X"), true},
        {125, {}, QStringLiteral("   "), QStringLiteral("125"), true},
        {125, {}, QStringLiteral(" AB "), QStringLiteral("125- AB "), true},
        {{}, {}, {}, QStringLiteral("0"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        Promotion p;
        p.promotionId = c.id;
        p.mainPromotionId = c.main;
        p.promotionCode = c.code;
        EXPECT_EQ(PromotionExt::applyInstanceKey(p), c.key);
        EXPECT_EQ(PromotionExt::isItemParent(p), c.itemParent);
    }
    const Promotion none;
    EXPECT_FALSE(PromotionExt::isSameProgramAs(none, none));
    Promotion cached;
    cached.promotionId = 125;
    cached.promotionCodeCacheFlg = true;
    EXPECT_EQ(PromotionExt::refreshCompositeId(cached).compositeId, QStringLiteral("cache:125"));
    EXPECT_EQ(PromotionExt::applyInstanceKey(cached), QStringLiteral("125"));

    Promotion named;
    named.promotionName = QStringLiteral("Hè - SUMMER");
    named.promotionCode = QStringLiteral("SUMMER");
    EXPECT_EQ(PromotionExt::baseName(named), QStringLiteral("Hè"));
    EXPECT_EQ(PromotionExt::displayName(named), QStringLiteral("Hè - SUMMER"));
    named.promotionName = QStringLiteral("Hè");
    EXPECT_EQ(PromotionExt::displayName(named), QStringLiteral("Hè - SUMMER"));
    named.promotionName.reset();
    EXPECT_EQ(PromotionExt::displayName(named), QStringLiteral("SUMMER"));
}

TEST(PromotionRulesTest, CoexistenceOfInstancesAndPrograms) {
    struct Case {
        const char* name;
        Promotion a, b;
        bool coexist;
    };
    const Case cases[] = {
        {"same instance", promotionRulesProgram(7, {}), promotionRulesProgram(7, {}), false},
        {"code and plain of one program", promotionRulesProgram(7, QStringLiteral("A"), 1, true),
         promotionRulesProgram(7, {}, 1, true), false},
        {"two codes allowing it", promotionRulesProgram(7, QStringLiteral("A"), 0, true),
         promotionRulesProgram(7, QStringLiteral("B"), 0, true), true},
        {"two codes, one refusing", promotionRulesProgram(7, QStringLiteral("A"), 1, true),
         promotionRulesProgram(7, QStringLiteral("B"), 1, false), false},
        {"different programs both allow", promotionRulesProgram(7, {}), promotionRulesProgram(8, {}),
         true},
        {"one flag 0", promotionRulesProgram(7, {}), promotionRulesProgram(8, {}, 0), false},
        {"one flag absent", promotionRulesProgram(7, {}), promotionRulesProgram(8, {}, std::nullopt),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PromotionExt::canCoexistWith(c.a, {c.b}), c.coexist);
        EXPECT_EQ(PromotionExt::canCoexistWith(c.b, {c.a}), c.coexist);
    }
    EXPECT_TRUE(PromotionExt::canCoexistWith(promotionRulesProgram(7, {}, 0), {}));
}

TEST(PromotionRulesTest, ValidateTimeOnTheClock) {
    struct Case {
        const char* name;
        Promotion promotion;
        QString orderDate;
        QDateTime now;
        bool valid;
    };
    Promotion expiring = promotionRulesWindow();
    expiring.promotionCodeExpiredDate = QStringLiteral("2024-05-20 12:00:00");
    Promotion dateExpiry = promotionRulesWindow();
    dateExpiry.promotionCodeExpiredDate = QStringLiteral("2024-05-20");
    Promotion weekdays = promotionRulesWindow();
    weekdays.isWeekdays = 1;
    weekdays.weekdays = QStringLiteral("1,2,3,4,5");
    Promotion unreadable = promotionRulesWindow();
    unreadable.endDate = QStringLiteral("soon");
    Promotion samePrice = promotionRulesWindow(QStringLiteral("[\"08:00-10:00\"]"));
    samePrice.promotionType = 10;
    const QString slot810 = QStringLiteral("[\"08:00-10:00\"]");
    const QString night = QStringLiteral("[\"22:00-02:00\"]");
    const Case cases[] = {
        {"window start", promotionRulesWindow(), {}, QDateTime(QDate(2024, 5, 1), QTime(0, 0)), true},
        {"before window", promotionRulesWindow(), {}, QDateTime(QDate(2024, 4, 30), QTime(23, 59, 59)), false},
        {"window end", promotionRulesWindow(), {}, QDateTime(QDate(2024, 5, 31), QTime(23, 59, 59, 999)), true},
        {"after window", promotionRulesWindow(), {}, QDateTime(QDate(2024, 6, 1), QTime(0, 0)), false},
        {"code expiry holds", expiring, {}, promotionRulesAt(12, 0, 0, 20), true},
        {"code expiry passed", expiring, {}, promotionRulesAt(12, 0, 1, 20), false},
        {"date-only expiry ends at midnight", dateExpiry, {}, promotionRulesAt(0, 0, 1, 20), false},
        {"blank start", Promotion{}, {}, promotionRulesAt(9, 0), false},
        {"unreadable end", unreadable, {}, promotionRulesAt(9, 0), false},
        {"slot end minute", promotionRulesWindow(slot810), QStringLiteral("2024-05-15 10:00:59"), promotionRulesAt(3, 0), true},
        {"slot after end", promotionRulesWindow(slot810), QStringLiteral("2024-05-15 10:01:00"), promotionRulesAt(3, 0), false},
        {"unreadable order time uses now", promotionRulesWindow(slot810), QStringLiteral("?"), promotionRulesAt(9, 0), true},
        {"blank slot matches", promotionRulesWindow(QStringLiteral("[\"\"]")), {}, promotionRulesAt(3, 0), true},
        {"malformed slot matches nothing", promotionRulesWindow(QStringLiteral("[\"8-10\"]")), {}, promotionRulesAt(9, 0), false},
        {"same price ignores slots", samePrice, {}, promotionRulesAt(3, 0), true},
        {"midnight slot late", promotionRulesWindow(night), {}, promotionRulesAt(23, 0), true},
        {"midnight slot early", promotionRulesWindow(night), {}, promotionRulesAt(1, 30), true},
        {"midnight slot outside", promotionRulesWindow(night), {}, promotionRulesAt(3, 0), false},
        {"weekday Wednesday", weekdays, {}, promotionRulesAt(9, 0), true},
        {"weekday Saturday", weekdays, {}, promotionRulesAt(9, 0, 0, 18), false},
        {"weekday Sunday", weekdays, {}, promotionRulesAt(9, 0, 0, 19), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualClock clock(c.now);
        ScopedClockOverride installed(clock);
        EXPECT_EQ(PromotionExt::validateTime(c.promotion, c.orderDate), c.valid);
    }
}

TEST(PromotionRulesTest, TimeSlotCountdownsRunToTheEndOfTheLastMinute) {
    struct Case {
        const char* name;
        std::optional<QString> slotText;
        QDateTime now;
        Slots expected;
    };
    const auto pair = [](std::int64_t a, std::int64_t b) { return Slots(std::pair{a, b}); };
    const Case cases[] = {
        {"no slots", std::nullopt, promotionRulesAt(9, 0), pair(0, 0)},
        {"blank first", QStringLiteral("[\"\", \"08:00-09:00\"]"), promotionRulesAt(20, 0), pair(0, 0)},
        {"blank reached later", QStringLiteral("[\"08:00-09:00\", \"\"]"), promotionRulesAt(20, 0), pair(0, 0)},
        {"next slot", QStringLiteral("[\"08:00-09:00\",\"14:00-16:00\"]"), promotionRulesAt(10, 30, 20),
         pair(12600 - 20, 19800 + 60 - 20)},
        {"none left today", QStringLiteral("[\"08:00-09:00\",\"14:00-16:00\"]"), promotionRulesAt(17, 0), std::nullopt},
        {"equal starts keep the first", QStringLiteral("[\"14:00-16:00\",\"14:00-15:00\"]"), promotionRulesAt(13, 0),
         pair(3600, 10800 + 60)},
        {"overlapping running", QStringLiteral("[\"08:00-12:00\",\"10:00-18:00\"]"), promotionRulesAt(11, 0),
         pair(0, 7 * 3600 + 60)},
        {"last minute still counts", QStringLiteral("[\"08:00-10:59\"]"), promotionRulesAt(10, 59, 30), pair(0, 30)},
        {"midnight late", QStringLiteral("[\"22:00-02:00\"]"), promotionRulesAt(23, 0), pair(0, 3 * 3600 + 60)},
        {"midnight early", QStringLiteral("[\"22:00-02:00\"]"), promotionRulesAt(1, 0), pair(0, 3600 + 60)},
        {"midnight before", QStringLiteral("[\"22:00-02:00\"]"), promotionRulesAt(3, 0), pair(19 * 3600, 23 * 3600 + 60)},
        {"malformed only", QStringLiteral("[\"x-y\"]"), promotionRulesAt(3, 0), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualClock clock(c.now.addMSecs(250));
        ScopedClockOverride installed(clock);
        EXPECT_EQ(PromotionExt::validateTimeSlots(promotionRulesWindow(c.slotText)), c.expected);
    }
}

TEST(PromotionRulesTest, ChannelGroupCodeCustomerAndItemCount) {
    struct Target {
        std::optional<QString> list;
        std::optional<std::int64_t> id;
        bool accepted;
    };
    const Target targets[] = {
        {QStringLiteral("[]"), 4, true},         {std::nullopt, 4, true},
        {QStringLiteral("[3,5]"), 5, true},      {QStringLiteral("[3,5]"), 4, false},
        {QStringLiteral("3,5"), 3, false},       {QStringLiteral("[3,5]"), std::nullopt, false},
        {QStringLiteral("[]"), std::nullopt, true},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(t.list.value_or(QStringLiteral("<none>")).toStdString());
        Promotion p;
        p.targetChannel = t.list;
        p.targetDetailtype = t.list;
        if (t.id) EXPECT_EQ(PromotionExt::validateSaleChannel(p, *t.id), t.accepted);
        EXPECT_EQ(PromotionExt::validateGroupCustomer(p, t.id), t.accepted);
    }

    struct Binding {
        bool cached;
        std::optional<std::int64_t> bound, customer;
        bool valid;
    };
    const Binding bindings[] = {{false, 42, 7, true}, {true, 42, 42, true}, {true, 42, 7, false},
                                {true, 42, std::nullopt, false}, {true, 0, 7, true},
                                {true, std::nullopt, 7, true}};
    for (const Binding& b : bindings) {
        Promotion p;
        p.promotionCodeCacheFlg = b.cached;
        p.promotionCodeCustomerId = b.bound;
        EXPECT_EQ(PromotionExt::validatePromotionCodeCustomer(p, b.customer), b.valid);
    }

    Promotion counted;
    counted.promotionType = 2;
    counted.promotionSubtype = 2;
    EXPECT_FALSE(PromotionExt::validateNumberItems(counted, 0.5));
    EXPECT_TRUE(PromotionExt::validateNumberItems(counted, 1));
    counted.promotionSubtype = 1;
    EXPECT_TRUE(PromotionExt::validateNumberItems(counted, 0));
}
