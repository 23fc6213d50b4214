#include "domain/promotion_use_case_impl.h"

#include "config_cloud_fixture.h"
#include "data/entities/promotion/promotion_ext.h"
#include "data/promotion/promotion_repository.h"
#include "data/store/box.h"
#include "sync_wait.h"

#include <QCoreApplication>

#include <set>

namespace {

class PromotionUseCaseTest : public ConfigCloudFixture {
protected:
    void SetUp() override {
        ConfigCloudFixture::SetUp();
        local_ = std::make_shared<PromotionLocalImpl>(database_);
        promotions_ = std::make_unique<PromotionUseCaseImpl>(std::make_shared<PromotionRepositoryImpl>(
            std::make_shared<PromotionRemoteImpl>(clientSource()), local_));
    }

    std::set<std::int64_t> storedIds(bool withCache = false) {
        std::set<std::int64_t> ids;
        for (const Promotion& p : promotions_->loadAllPromotions(withCache)) ids.insert(*p.promotionId);
        return ids;
    }
    std::int64_t storedLines() { return store_->box<PromotionDetail>().count(); }
    std::size_t requestsTo(const char* path) {
        return cloud_.requestsTo(QString::fromLatin1(path)).size();
    }
    Json& serverPromotions() { return cloud_.state("promotions")["promotions"]; }

    std::shared_ptr<PromotionLocalImpl> local_;
    std::unique_ptr<PromotionUseCaseImpl> promotions_;
};

TEST_F(PromotionUseCaseTest, RequestsSendTheGeneralBodyThenTheirKeysInOrder) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* path;
        std::string rest;
    };
    const Case cases[] = {
        {"sync", [this] { syncWait(promotions_->syncPromotions()); }, "/api/getPromotions",
         R"(,"sort":0,"with_details":1,"is_new":1,"source_type":"app","is_actived_flg":1)"},
        {"by id", [this] { syncWait(promotions_->getPromotionById(502)); }, "/api/getPromotionById",
         R"(,"id":502)"},
        {"code with customer and order",
         [this] { syncWait(promotions_->validatePromotionCode(" VIP-7731\n", 42, QStringLiteral("o-1"))); },
         "/api/validateVoucher",
         R"(,"code":"VIP-7731","type":"promotion_code","customer_id":42,"order_id":"o-1")"},
        {"code, customer 0, empty order",
         [this] { syncWait(promotions_->validatePromotionCode("VIP-7731", 0, QString())); },
         "/api/validateVoucher", R"(,"code":"VIP-7731","type":"promotion_code")"},
        {"voucher", [this] { syncWait(promotions_->validateVoucher(" VC-100K ")); },
         "/api/validateVoucher", R"(,"code":"VC-100K")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        EXPECT_EQ(lastRequest().method, QStringLiteral("POST"));
        EXPECT_EQ(lastRequest().path, QString::fromLatin1(c.path));
        EXPECT_EQ(lastRequest().body.toStdString(), generalBody(c.rest));
    }
}

TEST_F(PromotionUseCaseTest, SyncStoresTheActiveListWithItsLinesAndRepeatsLeaveOneSet) {
    for (int round = 0; round < 3; ++round) syncWait(promotions_->syncPromotions());
    EXPECT_EQ(storedIds(), (std::set<std::int64_t>{501, 502}));
    EXPECT_EQ(storedLines(), 3);
    const std::optional<Promotion> coffee = promotions_->loadPromotionById(501);
    ASSERT_TRUE(coffee);
    ASSERT_EQ(coffee->promotionDetail.size(), 2u);
    EXPECT_EQ(coffee->promotionDetail[1]->foodsList().at(0).foodId, 12);
}

TEST_F(PromotionUseCaseTest, AFailedOrUnreadableSyncAnswerKeepsTheStore) {
    syncWait(promotions_->syncPromotions());
    struct Case {
        const char* name;
        std::optional<Json> data;  // none: HTTP 500
    };
    const Case cases[] = {{"server error", std::nullopt},
                          {"text", Json("maintenance")},
                          {"object", Json::object()},
                          {"null", Json()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        failNext(QStringLiteral("/api/getPromotions"), c.data);
        EXPECT_ANY_THROW(syncWait(promotions_->syncPromotions()));
        EXPECT_EQ(storedIds(), (std::set<std::int64_t>{501, 502}));
        EXPECT_EQ(storedLines(), 3);
    }
    failNext(QStringLiteral("/api/getPromotions"), Json::array());
    syncWait(promotions_->syncPromotions());
    EXPECT_TRUE(storedIds().empty());
    EXPECT_EQ(storedLines(), 0);
}

TEST_F(PromotionUseCaseTest, ASyncAskedForDuringAnotherEndsWithTheNewerList) {
    syncWait(promotions_->syncPromotions());
    local_cloud::CloudFault slow;
    slow.delayMs = 300;  // the first answer would arrive after an unordered second one
    cloud_.failNext(QStringLiteral("/api/getPromotions"), slow);
    const std::size_t before = requestsTo("/api/getPromotions");
    QCoro::Task<void> first = promotions_->syncPromotions();
    // The server reads its list for the first request before it changes.
    for (int turn = 0; turn < 10000 && requestsTo("/api/getPromotions") == before; ++turn) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ASSERT_EQ(requestsTo("/api/getPromotions"), before + 1);
    Json& list = serverPromotions();
    list.erase(list.begin());  // 501 is gone for every later request
    QCoro::Task<void> second = promotions_->syncPromotions();
    syncWait(std::move(second));
    syncWait(std::move(first));
    EXPECT_EQ(storedIds(), (std::set<std::int64_t>{502}));
}

TEST_F(PromotionUseCaseTest, ASyncedCodeIsAnsweredLocallyAsACopyWithoutItsId) {
    syncWait(promotions_->syncPromotions());
    cloud_.clearRequests();
    const ValidatedPromotionCode local = syncWait(promotions_->validatePromotionCode(" SUMMER26\t", 7, {}));
    ASSERT_TRUE(local.promotion);
    EXPECT_EQ(local.promotion->promotionId, 502);
    EXPECT_FALSE(local.promotion->id.has_value());
    EXPECT_EQ(local.promotion->promotionDetail.size(), 1u);
    EXPECT_FALSE(local.customerId.has_value());
    EXPECT_EQ(requestsTo("/api/validateVoucher"), 0u);

    // The screens bind the copy to a customer and store it: the synced row stays in the list.
    Promotion bound = *local.promotion;
    bound.promotionCodeCacheFlg = true;
    bound.promotionCodeCustomerId = 7;
    promotions_->insertPromotions({bound});
    EXPECT_EQ(storedIds(), (std::set<std::int64_t>{501, 502}));
    EXPECT_EQ(promotions_->loadAllPromotions(true).size(), 3u);

    // Another letter case, and a code only the cache holds, go to the server.
    EXPECT_THROW(syncWait(promotions_->validatePromotionCode("summer26", 7, {})),
                 PromotionCodeInvalidError);
    Promotion cachedOnly = bound.clone();
    cachedOnly.promotionCode = QStringLiteral("VIP-7731");
    PromotionExt::refreshCompositeId(cachedOnly);
    promotions_->insertPromotions({cachedOnly});
    syncWait(promotions_->validatePromotionCode("VIP-7731", 7, {}));
    EXPECT_EQ(requestsTo("/api/validateVoucher"), 2u);
}

TEST_F(PromotionUseCaseTest, CodesThatCannotBeCodesAreRefusedBeforeAnyRequest) {
    syncWait(promotions_->syncPromotions());
    cloud_.clearRequests();
    const QString refused[] = {QString(), QStringLiteral("   "), QStringLiteral("VIP\n7731"),
                               QStringLiteral("VIP\u00017731"), QStringLiteral("SUMMER26\u200B"),
                               QString(PromotionUseCaseImpl::kMaxCodeLength + 1, QLatin1Char('A'))};
    for (const QString& code : refused) {
        SCOPED_TRACE(code.toStdString());
        const ValidatedPromotionCode result = syncWait(promotions_->validatePromotionCode(code, 7, {}));
        EXPECT_FALSE(result.promotion);
        EXPECT_TRUE(syncWait(promotions_->validateVoucher(code)).empty());
    }
    EXPECT_TRUE(cloud_.requests().empty());
}

TEST_F(PromotionUseCaseTest, ServerValidationOfPromotionCodes) {
    struct Case {
        const char* name;
        QString code;
        std::optional<std::int64_t> customer;
        std::optional<Json> scripted;  // data in place of the endpoint's answer
        std::optional<std::string> error;
        std::optional<QString> key;  // none: no promotion
        std::optional<QString> expiry;
        std::optional<std::int64_t> customerId, groupId;
    };
    const Case cases[] = {
        {"plain code", QStringLiteral("VIP-7731"), {}, {}, {}, QStringLiteral("502-VIP-7731"),
         QStringLiteral("2026-07-31 23:00:00"), {}, {}},
        {"bound to its customer", QStringLiteral("BOUND-42"), 42, {}, {},
         QStringLiteral("502-BOUND-42"), {}, 42, 3},
        {"bound to another customer", QStringLiteral("BOUND-42"), 7, {},
         std::string("Mã khuyến mãi không áp dụng cho khách hàng này"), {}, {}, {}, {}},
        {"spent", QStringLiteral("USED-1"), {}, {}, std::string("Mã đã được sử dụng"), {}, {}, {}, {}},
        {"invalid without message", QStringLiteral("X1"), {}, Json{{"status", "invalid"}},
         std::string(), {}, {}, {}, {}},
        {"customer but no promotion", QStringLiteral("X2"), {},
         Json{{"status", "valid"}, {"customer", {{"customer_id", 5}}}}, {}, {}, {}, {}, {}},
        {"answer as text, empty code keeps own",
         QStringLiteral("X3"), {},
         Json(R"({"promotion": {"id": 9, "promotion_code": "OWN"}, "promotion_code": {"code": ""}})"),
         {}, QStringLiteral("9-OWN"), {}, {}, {}},
        {"unreadable data", QStringLiteral("X4"), {}, Json(42), {}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.scripted) failNext(QStringLiteral("/api/validateVoucher"), c.scripted);
        if (c.error) {
            try {
                syncWait(promotions_->validatePromotionCode(c.code, c.customer, {}));
                ADD_FAILURE() << "no error";
            } catch (const PromotionCodeInvalidError& e) {
                EXPECT_EQ(std::string(e.what()), *c.error);
            }
            continue;
        }
        const ValidatedPromotionCode result =
            syncWait(promotions_->validatePromotionCode(c.code, c.customer, {}));
        EXPECT_EQ(result.promotion.has_value(), c.key.has_value());
        if (result.promotion) {
            EXPECT_EQ(result.promotion->compositeId, c.key);
            EXPECT_EQ(result.promotion->promotionCodeExpiredDate, c.expiry);
            EXPECT_FALSE(result.promotion->promotionCodeCacheFlg);
        }
        EXPECT_EQ(result.customerId, c.customerId);
        EXPECT_EQ(result.customerGroupId, c.groupId);
    }
    EXPECT_TRUE(storedIds(true).empty());  // nothing is stored by a check
}

TEST_F(PromotionUseCaseTest, VouchersAndTheirValidity) {
    struct Case {
        const char* name;
        QString code;
        std::optional<Json> scripted;
        std::size_t count;
        bool invalid;
    };
    const Case cases[] = {
        {"valid", QStringLiteral("VC-100K"), {}, 1, false},
        {"used whatever its status", QStringLiteral("VC-USED"), {}, 1, true},
        {"rejected whatever its use", QStringLiteral("VC-BAD"), {}, 1, true},
        {"unknown", QStringLiteral("NONE"), {}, 0, false},
        {"no list", QStringLiteral("VC-100K"), Json::object(), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.scripted) failNext(QStringLiteral("/api/validateVoucher"), c.scripted);
        const std::vector<VoucherDto> vouchers = syncWait(promotions_->validateVoucher(c.code));
        ASSERT_EQ(vouchers.size(), c.count);
        if (c.count > 0) EXPECT_EQ(vouchers[0].isInvalid(), c.invalid);
    }
    const VoucherDto full = syncWait(promotions_->validateVoucher("VC-100K")).at(0);
    EXPECT_EQ(full.price, 100000.0);
    EXPECT_EQ(full.voucherType, 7);
    EXPECT_EQ(full.voucherConditionProductCategoryIds, (QList<std::int64_t>{2, 4}));
}

TEST_F(PromotionUseCaseTest, APromotionByIdIsMappedAndNotStored) {
    const std::optional<Promotion> summer = syncWait(promotions_->getPromotionById(502));
    ASSERT_TRUE(summer);
    EXPECT_EQ(summer->compositeId, QStringLiteral("502-SUMMER26"));
    EXPECT_EQ(summer->promotionDetail.size(), 1u);
    EXPECT_TRUE(storedIds(true).empty());
    EXPECT_ANY_THROW(syncWait(promotions_->getPromotionById(999)));
}

}  // namespace
