#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/models/custom_error.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_customer.h"
#include "data/entities/promotion/promotion.h"
#include "data/entities/promotion/promotion_lock_payload.h"
#include "data/promotion/promotion_unlock_guard.h"
#include "data/promotion/promotion_unlock_retry_list.h"
#include "data/promotion/promotion_unlock_session_tracker.h"

namespace {

Promotion promotionLockCode(std::optional<std::int64_t> id, std::optional<QString> code,
                            bool cached = true) {
    Promotion p;
    p.promotionId = id;
    p.promotionCode = std::move(code);
    p.promotionCodeCacheFlg = cached;
    return p;
}

Order promotionLockOrder(const char* localId, std::int64_t status = 1) {
    Order order;
    order.localId = QString::fromLatin1(localId);
    order.status = status;
    return order;
}

QStringList promotionLockKeys(const std::vector<PromotionLockItem>& items) {
    QStringList keys;
    for (const PromotionLockItem& item : items) keys << item.key();
    return keys;
}

TEST(PromotionLockPayloadTest, LockAndUnlockBodiesHaveTheirKeysInOrder) {
    Order order = promotionLockOrder("o-1");
    order.customerId = 42;
    order.customerPhoneNumber = QStringLiteral("0901234567");
    OrderCustomer noPhone;
    noPhone.id = 7;
    const Promotion vip = promotionLockCode(501, QStringLiteral("VIP-7731"));

    EXPECT_EQ(PromotionLockPayload::single(noPhone, order, vip).toMap().dump(),
              R"({"order_id":"o-1","customer_id":7,"customer_phone_number":"0901234567",)"
              R"("promotion_id":501,"promotion_code":"VIP-7731"})");
    Order bare = promotionLockOrder("o-2");
    EXPECT_EQ(PromotionLockPayload::batch(std::nullopt, bare, {{501, "A"}, {502, "B"}}).toMap().dump(),
              R"({"order_id":"o-2","customer_id":null,"customer_phone_number":null,)"
              R"("promotions":[{"promotion_id":501,"promotion_code":"A"},{"promotion_id":502,"promotion_code":"B"}]})");
}

TEST(PromotionLockPayloadTest, ALockWithoutAUsablePromotionIdOrCodeIsRefused) {
    const Order order = promotionLockOrder("o-1");
    for (const Promotion& p : {promotionLockCode(std::nullopt, QStringLiteral("X")),
                               promotionLockCode(0, QStringLiteral("X")),
                               promotionLockCode(5, QString())}) {
        try {
            PromotionLockPayload::single(std::nullopt, order, p);
            ADD_FAILURE() << "accepted id " << p.promotionId.value_or(-1);
        } catch (const CustomError& error) {
            EXPECT_EQ(error.code(), QStringLiteral("invalid-promotion-lock-payload"));
        }
    }
}

TEST(PromotionLockPayloadTest, CollectionRules) {
    const Promotion a = promotionLockCode(1, QStringLiteral("A"));
    const Promotion b = promotionLockCode(2, QStringLiteral("B"));
    const Promotion c = promotionLockCode(3, QStringLiteral("C"));
    const Promotion idZero = promotionLockCode(0, QStringLiteral("Z"));
    const Promotion notCached = promotionLockCode(4, QStringLiteral("N"), false);
    const Order saved = promotionLockOrder("o", 1);
    const Order fresh = promotionLockOrder("o", -1);
    struct Case {
        const char* name;
        std::function<std::vector<PromotionLockItem>()> collect;
        QStringList expected;
    };
    const Case cases[] = {
        {"held: first seen, once, id 0 and uncached skipped",
         [&] { return PromotionLockPayload::collectPromotionCodeItems({b, a, idZero, b, notCached}, saved); },
         {"2-B", "1-A"}},
        {"auto apply dropped one",
         [&] { return PromotionLockPayload::collectRemovedByAutoApplyItems({b}, saved, {a, b, c}, saved); },
         {"1-A", "3-C"}},
        {"auto apply dropped none",
         [&] { return PromotionLockPayload::collectRemovedByAutoApplyItems({a, c}, saved, {a, c}, saved); }, {}},
        {"auto apply on an order that held nothing",
         [&] { return PromotionLockPayload::collectRemovedByAutoApplyItems({a}, saved, {idZero}, saved); }, {}},
        {"discard of a new order releases what is not released yet",
         [&] { return PromotionLockPayload::collectDiscardUnlockItems({a, b}, fresh, {"2-B"}, {}, std::nullopt); },
         {"1-A"}},
        {"discard of a saved order keeps the baseline's codes",
         [&] { return PromotionLockPayload::collectDiscardUnlockItems({a, b, c}, saved, {}, {b}, saved); },
         {"1-A", "3-C"}},
        {"discard of a saved order without a baseline releases nothing",
         [&] { return PromotionLockPayload::collectDiscardUnlockItems({a}, saved, {}, {}, std::nullopt); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(promotionLockKeys(c.collect()), c.expected);
    }
}

TEST(PromotionUnlockGuardTest, StateTable) {
    PromotionUnlockGuard guard;
    const PromotionLockItem a{1, "A"};
    const PromotionLockItem b{2, "B"};
    const QString o1 = QStringLiteral("o-1");
    const QString o2 = QStringLiteral("o-2");

    EXPECT_EQ(promotionLockKeys(guard.reserve({a, a, b}, o1)), (QStringList{"1-A", "2-B"}));
    EXPECT_TRUE(guard.reserve({a, b}, o1).empty()) << "in flight";
    EXPECT_EQ(guard.reserve({a}, o2).size(), 1u) << "another order is another scope";
    guard.release({b}, o1);
    guard.complete({a}, o1);
    EXPECT_TRUE(guard.isCompleted(a, o1));
    EXPECT_FALSE(guard.isInFlight(b, o1));
    EXPECT_TRUE(guard.reserve({a}, o1).empty()) << "completed";
    EXPECT_EQ(guard.reserve({b}, o1).size(), 1u) << "released after a failure";

    guard.resetForLock(o1, promotionLockCode(0, QStringLiteral("A")));
    EXPECT_TRUE(guard.isCompleted(a, o1)) << "id 0 resets nothing";
    guard.resetForLock(o1, promotionLockCode(1, QStringLiteral("A")));
    guard.resetForLock(o1, promotionLockCode(2, QStringLiteral("B")));
    EXPECT_FALSE(guard.isCompleted(a, o1));
    EXPECT_FALSE(guard.isInFlight(b, o1));
    EXPECT_EQ(guard.reserve({a, b}, o1).size(), 2u);
}

TEST(PromotionUnlockSessionTrackerTest, EdgeTable) {
    const Promotion a = promotionLockCode(1, QStringLiteral("A"));
    const Promotion b = promotionLockCode(2, QStringLiteral("B"));
    const Order order = promotionLockOrder("o-1");
    OrderCustomer customer;
    customer.id = 9;
    using T = PromotionUnlockDecisionType;

    PromotionUnlockSessionTracker tracker;
    tracker.snapshotInitial({a}, customer, order);
    for (const std::optional<Promotion>& none :
         {std::optional<Promotion>(), std::optional<Promotion>(promotionLockCode(1, QStringLiteral("A"), false)),
          std::optional<Promotion>(promotionLockCode(1, QString())),
          std::optional<Promotion>(promotionLockCode(0, QStringLiteral("A")))}) {
        EXPECT_TRUE(tracker.trackManualRemove(none).isNone());
    }
    EXPECT_EQ(tracker.trackManualRemove(b).type, T::unlockNow);
    EXPECT_TRUE(tracker.pendingSavedItems().empty());
    EXPECT_EQ(tracker.trackManualRemove(a).type, T::deferUntilSave);
    EXPECT_EQ(tracker.trackManualRemove(a).type, T::deferUntilSave);
    EXPECT_EQ(promotionLockKeys(tracker.pendingSavedItems()), QStringList{"1-A"});

    tracker.reconcileCurrent({b}, order);
    EXPECT_EQ(tracker.pendingSavedItems().size(), 1u);
    tracker.reconcileCurrent({a}, order);
    EXPECT_TRUE(tracker.pendingSavedItems().empty()) << "applied again: no release at save";

    tracker.trackManualRemove(a);
    const PromotionUnlockSessionTransfer transfer = tracker.createTransfer();
    EXPECT_EQ(promotionLockKeys(transfer.items), QStringList{"1-A"});
    EXPECT_EQ(transfer.order->localId, QStringLiteral("o-1"));

    PromotionUnlockSessionTracker next;
    next.snapshotInitial({}, std::nullopt, promotionLockOrder("o-own"));
    PromotionUnlockSessionTransfer emptyWithOrder{{}, promotionLockOrder("o-other"), customer};
    next.mergeTransfer(emptyWithOrder);
    EXPECT_EQ(next.orderSnapshot()->localId, QStringLiteral("o-own"));
    EXPECT_FALSE(next.customer());
    PromotionUnlockSessionTransfer withoutOrder{transfer.items, std::nullopt, std::nullopt};
    next.mergeTransfer(withoutOrder);
    EXPECT_EQ(next.orderSnapshot()->localId, QStringLiteral("o-own"));
    EXPECT_EQ(promotionLockKeys(next.pendingSavedItems()), QStringList{"1-A"});
    EXPECT_EQ(next.trackManualRemove(a).type, T::unlockNow) << "merged items are not baseline items";
    next.mergeTransfer(transfer);
    EXPECT_EQ(next.orderSnapshot()->localId, QStringLiteral("o-1"));

    next.snapshotInitial({a}, std::nullopt, order);
    EXPECT_TRUE(next.pendingSavedItems().empty());
    next.trackManualRemove(a);
    next.clear();
    EXPECT_TRUE(next.pendingSavedItems().empty());
    EXPECT_TRUE(next.createTransfer().isEmpty());
    EXPECT_FALSE(next.createTransfer().order);
}

TEST(PromotionUnlockRetryListTest, KeepsOneBoundedEntryPerOrderAcrossInstances) {
    Json stored = Json::array();
    const PromotionUnlockRetryList::Storage storage{[&] { return stored; },
                                                    [&](const Json& value) { stored = value; }};
    Order order = promotionLockOrder("o-1");
    order.customerPhoneNumber = QStringLiteral("0901");
    PromotionUnlockRetryList(storage).add(PromotionLockPayload::batch(std::nullopt, order, {{1, "A"}}));
    PromotionUnlockRetryList(storage).add(PromotionLockPayload::batch(std::nullopt, order, {{1, "A"}, {2, "B"}}));

    PromotionUnlockRetryList restarted(storage);
    ASSERT_EQ(restarted.pending().size(), 1u);
    EXPECT_EQ(restarted.pending()[0].toMap().dump(),
              R"({"order_id":"o-1","customer_id":null,"customer_phone_number":"0901",)"
              R"("promotions":[{"promotion_id":1,"promotion_code":"A"},{"promotion_id":2,"promotion_code":"B"}]})");
    restarted.remove(QStringLiteral("o-1"), {{1, "A"}});
    EXPECT_EQ(promotionLockKeys(restarted.pending()[0].promotions), QStringList{"2-B"});
    restarted.remove(QStringLiteral("o-1"), {{2, "B"}});
    EXPECT_TRUE(restarted.pending().empty());

    for (int i = 0; i < PromotionUnlockRetryList::kMaxOrders + 3; ++i) {
        restarted.add(PromotionLockPayload::batch(
            std::nullopt, promotionLockOrder(QByteArray::number(i).constData()), {{1, "A"}}));
    }
    const std::vector<PromotionLockPayload> kept = restarted.pending();
    ASSERT_EQ(int(kept.size()), PromotionUnlockRetryList::kMaxOrders);
    EXPECT_EQ(kept.front().orderId, QStringLiteral("3")) << "the oldest orders go first";

    stored = Json::parse(R"([{"order_id":"o-9","promotions":"broken"}, 5])");
    EXPECT_TRUE(PromotionUnlockRetryList(storage).pending().empty());
}

}  // namespace
