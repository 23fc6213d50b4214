#include "domain/promotion_use_case_impl.h"

#include "common/models/custom_error.h"
#include "config_cloud_fixture.h"
#include "data/promotion/promotion_repository.h"
#include "data/promotion/promotion_unlock_guard.h"
#include "data/promotion/promotion_unlock_retry_list.h"
#include "data/promotion/promotion_unlock_session_tracker.h"
#include "sync_wait.h"

namespace {

Promotion lockScenarioCode(std::int64_t id, const char* code) {
    Promotion p;
    p.promotionId = id;
    p.promotionCode = QString::fromLatin1(code);
    p.promotionCodeCacheFlg = true;
    return p;
}

// The use case against local_cloud, with a retry list kept in memory the way the preferences
// file keeps it: a "restart" is a new use case and guard over the same stored list.
class PromotionLockScenarioTest : public ConfigCloudFixture {
protected:
    void SetUp() override {
        ConfigCloudFixture::SetUp();
        restart();
        saved_ = Order(QStringLiteral("o-saved"), shopId_);
        saved_.status = 1;
        fresh_ = Order(QStringLiteral("o-new"), shopId_);
        fresh_.status = -1;
    }
    void restart() {
        const PromotionUnlockRetryList::Storage storage{
            [this] { return retryStore_; }, [this](const Json& value) { retryStore_ = value; }};
        promotions_ = std::make_unique<PromotionUseCaseImpl>(
            std::make_shared<PromotionRepositoryImpl>(
                std::make_shared<PromotionRemoteImpl>(clientSource()),
                std::make_shared<PromotionLocalImpl>(database_)),
            std::make_shared<PromotionUnlockGuard>(), std::make_shared<PromotionUnlockRetryList>(storage));
    }
    void lock(const Order& order, const Promotion& p) {
        syncWait(promotions_->lockPromotionCode(std::nullopt, order, p));
    }
    QSet<QString> unlock(const Order& order, std::vector<PromotionLockItem> items) {
        return syncWait(promotions_->unlockPromotionCodes(std::nullopt, order, std::move(items)));
    }
    // The locks the peer holds, as "order:promotion-code".
    QStringList peerLocks() {
        QStringList out;
        for (const Json& lock : cloud_.state("promotion_locks")["locks"]) {
            out << QString::fromStdString(lock["order_id"].get<std::string>()) + ":" +
                       QString::number(lock["promotion_id"].get<std::int64_t>()) + "-" +
                       QString::fromStdString(lock["promotion_code"].get<std::string>());
        }
        out.sort();
        return out;
    }
    // The server refuses the next release without acting on it.
    void refuseNextUnlock() {
        local_cloud::CloudFault fault;
        fault.status = 500;
        fault.skipHandler = true;
        cloud_.failNext(QStringLiteral("/api/promotions/unlock-promotion"), fault);
    }
    std::size_t unlockRequests() {
        return cloud_.requestsTo(QStringLiteral("/api/promotions/unlock-promotion")).size();
    }

    Json retryStore_ = Json::array();
    std::unique_ptr<PromotionUseCaseImpl> promotions_;
    PromotionUnlockSessionTracker tracker_;
    Order saved_;
    Order fresh_;
    const Promotion a_ = lockScenarioCode(501, "VIP-7731");
    const Promotion b_ = lockScenarioCode(502, "SUMMER-2");
};

TEST_F(PromotionLockScenarioTest, RequestBodiesFollowTheGeneralBody) {
    Order order = saved_;
    order.customerPhoneNumber = QStringLiteral("0901234567");
    lock(order, a_);
    EXPECT_EQ(lastRequest().json().dump(),
              generalBody(R"(,"order_id":"o-saved","customer_id":null,"customer_phone_number":"0901234567",)"
                          R"("promotion_id":501,"promotion_code":"VIP-7731")"));
    EXPECT_EQ(unlock(order, {{501, "VIP-7731"}}), (QSet<QString>{"501-VIP-7731"}));
    EXPECT_EQ(lastRequest().json().dump(),
              generalBody(R"(,"order_id":"o-saved","customer_id":null,"customer_phone_number":"0901234567",)"
                          R"("promotions":[{"promotion_id":501,"promotion_code":"VIP-7731"}])"));
}

TEST_F(PromotionLockScenarioTest, PhoneNumbersOfLockBodiesAreMaskedInTheLog) {
    environment_->listening = true;
    Order order = saved_;
    order.customerPhoneNumber = QStringLiteral("0901234567");
    lock(order, a_);
    ASSERT_FALSE(environment_->loggedBodies.empty());
    const std::string logged = environment_->loggedBodies.back().dump();
    EXPECT_EQ(logged.find("0901234567"), std::string::npos) << logged;
    EXPECT_NE(logged.find("VIP-7731"), std::string::npos);
}

TEST_F(PromotionLockScenarioTest, LocksThatSendNothing) {
    EXPECT_THROW(lock(saved_, lockScenarioCode(0, "ZERO")), CustomError);
    Promotion noId = a_;
    noId.promotionId.reset();
    EXPECT_THROW(lock(saved_, noId), CustomError);
    Promotion uncached = a_;
    uncached.promotionCodeCacheFlg = false;
    lock(saved_, uncached);
    lock(saved_, lockScenarioCode(501, ""));
    EXPECT_TRUE(cloud_.requestsTo(QStringLiteral("/api/promotions/lock-promotion")).empty());
    EXPECT_TRUE(peerLocks().isEmpty());
}

TEST_F(PromotionLockScenarioTest, ASecondOrderCannotLockASingleUseCode) {
    lock(saved_, a_);
    EXPECT_ANY_THROW(lock(fresh_, a_));
    EXPECT_EQ(peerLocks(), QStringList{"o-saved:501-VIP-7731"});
}

TEST_F(PromotionLockScenarioTest, ScreenFlows) {
    using T = PromotionUnlockDecisionType;
    struct Case {
        const char* name;
        std::function<void()> run;
        std::size_t unlocks;
        QStringList held;
    };
    const Case cases[] = {
        {"apply then remove: one immediate unlock",
         [&] {
             tracker_.snapshotInitial({}, std::nullopt, saved_);
             lock(saved_, a_);
             const PromotionUnlockDecision d = tracker_.trackManualRemove(a_);
             ASSERT_EQ(d.type, T::unlockNow);
             EXPECT_EQ(unlock(saved_, {*d.item}).size(), 1);
         },
         1, {}},
        {"load with a code, remove, save: one unlock after the save",
         [&] {
             lock(saved_, a_);
             tracker_.snapshotInitial({a_}, std::nullopt, saved_);
             EXPECT_EQ(tracker_.trackManualRemove(a_).type, T::deferUntilSave);
             EXPECT_EQ(unlockRequests(), 0u);
             const auto pending = tracker_.pendingSavedItems();
             EXPECT_EQ(unlock(*tracker_.orderSnapshot(), pending).size(), 1);
             tracker_.clearPendingSavedItems(pending);
             tracker_.snapshotInitial({}, std::nullopt, saved_);
         },
         1, {}},
        {"remove then re-apply: none",
         [&] {
             lock(saved_, a_);
             tracker_.snapshotInitial({a_}, std::nullopt, saved_);
             tracker_.trackManualRemove(a_);
             lock(saved_, a_);
             tracker_.reconcileCurrent({a_}, saved_);
             EXPECT_TRUE(tracker_.pendingSavedItems().empty());
         },
         0, {"o-saved:501-VIP-7731"}},
        {"automatic removal racing a manual release: one request",
         [&] {
             lock(saved_, a_);
             auto automatic = promotions_->unlockPromotionCodesRemovedByAutoApply({}, saved_, {a_}, saved_, std::nullopt);
             auto manual = promotions_->unlockPromotionCodes(std::nullopt, saved_, {{501, "VIP-7731"}});
             EXPECT_EQ(syncWait(std::move(automatic)).size(), 1);
             EXPECT_TRUE(syncWait(std::move(manual)).isEmpty());
         },
         1, {}},
        {"discard of a new order releases its codes",
         [&] {
             lock(fresh_, a_);
             lock(fresh_, b_);
             EXPECT_EQ(syncWait(promotions_->unlockPromotionCodesOnDiscard({a_, b_}, fresh_, std::nullopt, {}, {}, std::nullopt)).size(), 2);
         },
         1, {}},
        {"discard of a saved order keeps what the saved order holds",
         [&] {
             lock(saved_, a_);
             lock(saved_, b_);
             EXPECT_EQ(syncWait(promotions_->unlockPromotionCodesOnDiscard({a_, b_}, saved_, std::nullopt, {}, {a_}, saved_)), (QSet<QString>{"502-SUMMER-2"}));
         },
         1, {"o-saved:501-VIP-7731"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cloud_.state("promotion_locks") = Json();
        cloud_.clearRequests();
        tracker_.clear();
        restart();
        c.run();
        EXPECT_EQ(unlockRequests(), c.unlocks);
        EXPECT_EQ(peerLocks(), c.held);
    }
}

TEST_F(PromotionLockScenarioTest, AFailedUnlockIsRetriedAfterRecoveryAndAfterARestart) {
    lock(saved_, a_);
    lock(fresh_, b_);
    refuseNextUnlock();
    EXPECT_TRUE(unlock(saved_, {{501, "VIP-7731"}}).isEmpty());
    refuseNextUnlock();
    EXPECT_TRUE(unlock(fresh_, {{502, "SUMMER-2"}}).isEmpty());
    EXPECT_EQ(peerLocks().size(), 2);

    // A draft restore drops the tracker's pending items; the retry list is not part of it.
    tracker_.clear();
    tracker_.snapshotInitial({}, std::nullopt, saved_);
    refuseNextUnlock();
    syncWait(promotions_->retryPendingUnlocks());
    EXPECT_EQ(peerLocks(), QStringList{"o-saved:501-VIP-7731"})
        << "the first order's release failed again, the second one's went through";

    restart();
    syncWait(promotions_->retryPendingUnlocks());
    EXPECT_TRUE(peerLocks().isEmpty());
    EXPECT_TRUE(PromotionUnlockRetryList({[this] { return retryStore_; }, {}}).pending().empty());
    const std::size_t sent = unlockRequests();
    syncWait(promotions_->retryPendingUnlocks());
    EXPECT_EQ(unlockRequests(), sent);
}

TEST_F(PromotionLockScenarioTest, LockingAgainCancelsAWaitingRetry) {
    lock(saved_, a_);
    refuseNextUnlock();
    EXPECT_TRUE(unlock(saved_, {{501, "VIP-7731"}}).isEmpty());
    lock(saved_, a_);
    restart();
    syncWait(promotions_->retryPendingUnlocks());
    EXPECT_EQ(peerLocks(), QStringList{"o-saved:501-VIP-7731"});
}

}  // namespace
