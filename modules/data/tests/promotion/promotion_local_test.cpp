#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "common/clock.h"
#include "data/app_database.h"
#include "data/entities/promotion/promotion.h"
#include "data/entities/promotion/promotion_ext.h"
#include "data/promotion/promotion_mapper.h"
#include "data/promotion/promotion_repository.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "network/models/promotion_response.h"

namespace {

std::shared_ptr<const PromotionDetail> promotionLocalLine(std::int64_t foodId) {
    auto line = std::make_shared<PromotionDetail>();
    line->promotionId = 1;
    line->foodId = foodId;
    line->amount = 1;
    line->foods = QStringLiteral("[{\"food_id\": %1}]").arg(foodId);
    return line;
}

// A synced programme with `lines` rule lines; every other property null.
Promotion promotionLocalProgram(std::int64_t id, int lines, std::optional<QString> code = {}) {
    Promotion p;
    p.promotionId = id;
    p.promotionCode = std::move(code);
    std::vector<PromotionDetailList::Item> items;
    for (int i = 0; i < lines; ++i) items.push_back(promotionLocalLine(id * 100 + i));
    p.promotionDetail.set(std::move(items));
    PromotionExt::refreshCompositeId(p);
    return p;
}

std::vector<std::int64_t> promotionLocalFoods(const Promotion& p) {
    std::vector<std::int64_t> foods;
    for (const auto& line : p.promotionDetail) foods.push_back(line->foodId.value_or(-1));
    return foods;
}

class PromotionLocalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(dir_.path(), store::getStoreModel());
        local_ = std::make_unique<PromotionLocalImpl>(std::make_shared<AppDatabase>(store_));
    }
    std::int64_t detailRows() { return store_->box<PromotionDetail>().count(); }

    QTemporaryDir dir_;
    std::shared_ptr<store::Store> store_;
    std::unique_ptr<PromotionLocalImpl> local_;
};

TEST_F(PromotionLocalTest, ARecordRoundTripsWithItsNullsAndLoadsItsLinesLazily) {
    Promotion full = promotionLocalProgram(125, 2, QStringLiteral(" AB "));
    full.promotionValue = QString();  // an empty text is kept apart from a null one
    full.minimumQuantity = 2.5;
    full.promotionCodeCacheFlg = true;
    full.allowApplySameProgramConcurrentFlg = true;
    full.compositeId.reset();  // stored under the computed key, apart from a synced row
    local_->insertPromotions({full, promotionLocalProgram(126, 0)});

    const std::vector<Promotion> all = local_->loadAllPromotions(true);
    ASSERT_EQ(all.size(), 2u);
    Promotion expected = full;
    expected.id = all[0].id;
    expected.compositeId = QStringLiteral("cache:125- AB ");
    EXPECT_EQ(all[0], expected);
    EXPECT_FALSE(all[0].shopId.has_value());
    EXPECT_EQ(all[0].promotionValue, QString(""));
    EXPECT_EQ(promotionLocalFoods(all[0]), (std::vector<std::int64_t>{12500, 12501}));
    EXPECT_TRUE(all[0].promotionDetail[0]->id.has_value());
    EXPECT_TRUE(all[1].promotionDetail.empty());

    // Read without the local source: the lines load on first use, and a clone shares them.
    std::optional<Promotion> row = store_->box<Promotion>().get(*all[0].id);
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->promotionDetail.isLoaded());
    const Promotion copy = row->clone();
    EXPECT_FALSE(copy.id.has_value());
    EXPECT_EQ(copy.compositeId, row->compositeId);
    EXPECT_TRUE(copy.promotionCodeCacheFlg);
    ASSERT_EQ(copy.promotionDetail.size(), 2u);
    EXPECT_EQ(copy.promotionDetail[0].get(), row->promotionDetail[0].get());
}

TEST_F(PromotionLocalTest, ReadsFilterByCacheFlagIdAndExactCode) {
    Promotion cached = promotionLocalProgram(7, 1, QStringLiteral("VIP"));
    cached.promotionCodeCacheFlg = true;
    PromotionExt::refreshCompositeId(cached);
    local_->insertPromotions(
        {cached, promotionLocalProgram(8, 1, QStringLiteral("Sale")), promotionLocalProgram(9, 1)});

    EXPECT_EQ(local_->loadAllPromotions(false).size(), 2u);
    EXPECT_EQ(local_->loadAllPromotions(true).size(), 3u);
    ASSERT_TRUE(local_->loadPromotionById(7));
    EXPECT_TRUE(local_->loadPromotionById(7)->promotionCodeCacheFlg);
    EXPECT_FALSE(local_->loadSyncedPromotionByCode(QStringLiteral("VIP")));
    EXPECT_FALSE(local_->loadSyncedPromotionByCode(QStringLiteral("sale")));
    const std::optional<Promotion> sale = local_->loadSyncedPromotionByCode(QStringLiteral("Sale"));
    ASSERT_TRUE(sale);
    EXPECT_TRUE(sale->promotionDetail.isLoaded());
    EXPECT_EQ(promotionLocalFoods(*sale), (std::vector<std::int64_t>{800}));
}

TEST_F(PromotionLocalTest, RepeatedSyncsAndStoresLeaveOneSetOfLines) {
    for (int round = 0; round < 3; ++round) {
        local_->replacePromotions({promotionLocalProgram(1, 3), promotionLocalProgram(2, 2)});
    }
    EXPECT_EQ(detailRows(), 5);
    // A record read back and stored again, and one stored as a fresh copy, add no lines.
    std::vector<Promotion> all = local_->loadAllPromotions(true);
    local_->insertPromotions(all);
    Promotion coded = all[0].clone();
    coded.promotionCode = QStringLiteral("C1");
    PromotionExt::refreshCompositeId(coded);
    local_->insertPromotions({coded});
    local_->insertPromotions({coded});
    EXPECT_EQ(store_->box<Promotion>().count(), 3);
    EXPECT_EQ(detailRows(), 5);
    local_->replacePromotions({promotionLocalProgram(3, 1)});
    EXPECT_EQ(detailRows(), 1);
    local_->removeAllPromotions();
    EXPECT_EQ(detailRows(), 0);
}

TEST_F(PromotionLocalTest, TwoProgrammesWithoutACodeShareOneRowAndTheLaterWins) {
    Promotion first = promotionLocalProgram(5, 1);
    Promotion second = promotionLocalProgram(5, 2);
    second.promotionName = QStringLiteral("later");
    local_->replacePromotions({first, second});
    const std::vector<Promotion> all = local_->loadAllPromotions(false);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].promotionName, QStringLiteral("later"));
    EXPECT_EQ(all[0].promotionDetail.size(), 2u);
    EXPECT_EQ(detailRows(), 2);
}

TEST_F(PromotionLocalTest, AFailedSyncWriteKeepsTheOldListAndItsLines) {
    local_->replacePromotions({promotionLocalProgram(1, 2), promotionLocalProgram(2, 1)});
    Promotion broken = promotionLocalProgram(4, 1);
    broken.id = -5;  // refused by the store after the old rows are gone and one new row is in
    EXPECT_ANY_THROW(local_->replacePromotions({promotionLocalProgram(3, 4), broken}));
    const std::vector<Promotion> all = local_->loadAllPromotions(false);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(promotionLocalFoods(all[0]), (std::vector<std::int64_t>{100, 101}));
    EXPECT_EQ(detailRows(), 3);
}

TEST(PromotionMapperTest, AnswerDefaultsAndRuleLines) {
    ManualClock clock(QDateTime(QDate(2024, 5, 15), QTime(9, 30, 5)));
    ScopedClockOverride installed(clock);
    const PromotionMapper mapper;

    const Promotion bare = mapper.mapToEntity(PromotionResponse::fromJson(Json{{"id", 125}}));
    EXPECT_EQ(bare.targetChannel, QStringLiteral("[]"));
    EXPECT_EQ(bare.branchesAreApplicable, QStringLiteral("null"));
    EXPECT_EQ(bare.childPromotions, QStringLiteral("null"));
    EXPECT_EQ(bare.applyOnOriginalPriceFlg, 1);
    EXPECT_FALSE(bare.allowApplySameProgramConcurrentFlg);
    EXPECT_FALSE(bare.promotionCodeCacheFlg);
    EXPECT_FALSE(bare.id.has_value());
    EXPECT_EQ(bare.compositeId, QStringLiteral("125"));
    EXPECT_EQ(bare.lastUpdateLocal, QStringLiteral("2024-05-15 09:30:05"));
    EXPECT_TRUE(bare.promotionDetail.empty());

    const Json answer = Json::parse(R"({"id": 9, "main_promotion_id": 4, "promotion_code": "Z",
        "promotion_detail": [{"promotion_id": 9, "food_id": 3, "id": 77, "change_price": 5},
                             {"amount": 2, "amount2": 3, "discount_value": 4.5}]})");
    const Promotion full = mapper.mapToEntity(PromotionResponse::fromJson(answer));
    EXPECT_EQ(full.compositeId, QStringLiteral("4-Z"));
    ASSERT_EQ(full.promotionDetail.size(), 2u);
    const PromotionDetail& first = *full.promotionDetail[0];
    EXPECT_EQ(first.amount, 1.0);
    EXPECT_EQ(first.amount2, 1.0);
    EXPECT_EQ(first.discountValue, 0.0);
    EXPECT_EQ(first.foodId, 3);
    EXPECT_FALSE(first.id || first.promotionDetailId || first.changePrice || first.discountType);
    EXPECT_EQ(full.promotionDetail[1]->amount2, 3.0);
    EXPECT_EQ(full.promotionDetail[1]->discountValue, 4.5);
}

TEST(PromotionDetailTest, FoodListsReadArraysOfObjectsOrTheirTexts) {
    struct Case {
        std::optional<QString> foods;
        std::size_t entries;
    };
    const Case cases[] = {
        {std::nullopt, 0},
        {QStringLiteral(""), 0},
        {QStringLiteral("not json"), 0},
        {QStringLiteral("{\"food_id\": 1}"), 0},
        {QStringLiteral("[{\"food_id\": 1}, 5]"), 1},
        {QStringLiteral("[\"{\\\"food_id\\\": 1}\", \"{\\\"food_id\\\": 2}\"]"), 2},
        {QStringLiteral("[\"{\\\"food_id\\\": 1}\", \"{broken\"]"), 0},
        {QString(QStringLiteral("[")).repeated(5000), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.foods.value_or(QStringLiteral("<none>")).left(40).toStdString());
        PromotionDetail line;
        line.foods = c.foods;
        line.foods2 = c.foods;
        EXPECT_EQ(line.foodsList().size(), c.entries);
        EXPECT_EQ(line.foods2List().size(), c.entries);
    }
}

}  // namespace
