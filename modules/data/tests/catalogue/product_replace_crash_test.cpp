#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <set>

#include "catalogue_fixture.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/product_option_group.h"
#include "data/entities/catalogue/product_option_item.h"
#include "data/entities/catalogue/unit_product.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "../test_child_run.h"

namespace {

constexpr int kProductReplaceCrashProducts = 300;
constexpr int kProductReplaceCrashKills = 30;

// Rows of T that nothing links to.
template <class T>
std::int64_t productReplaceCrashOrphans(store::Store& s) {
    std::string sql = "SELECT COUNT(*) FROM " + s.box<T>().quotedTable() + " WHERE 1";
    for (const auto* relation : s.model().relationsTargeting(T::storeEntity().entityId)) {
        sql += " AND \"id\" NOT IN (SELECT target FROM " + s.linkTable(relation->id) + ")";
    }
    store::Statement count(s.handle(), sql);
    count.step();
    return count.columnInt64(0);
}

TEST(ProductReplaceCrashSafety, AKilledReplaceLeavesTheWholeOldOrTheWholeNewCatalogue) {
    const std::vector<Product> whole =
        catalogue_fixture::makeCatalogue({.productCount = kProductReplaceCrashProducts}).products;
    std::set<std::int64_t> wholeIds;
    std::set<std::int64_t> halfIds;
    std::int64_t wholeUnits = 0;
    std::int64_t halfUnits = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        const bool inHalf = i < whole.size() / 2;
        wholeIds.insert(*whole[i].productId);
        wholeUnits += std::int64_t(whole[i].units.size());
        if (inHalf) {
            halfIds.insert(*whole[i].productId);
            halfUnits += std::int64_t(whole[i].units.size());
        }
    }

    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/app_database");
    QRandomGenerator random(20261217);
    int sawWhole = 0;
    int sawHalf = 0;
    for (int run = 0; run < kProductReplaceCrashKills; ++run) {
        SCOPED_TRACE(run);
        runChildAndKill({QStringLiteral("catalogue-replacer"), folder,
                         QString::number(kProductReplaceCrashProducts)},
                        random, 400);
        auto s = store::Store::open(folder, store::getStoreModel());
        ASSERT_EQ(s->integrityCheck(), QStringLiteral("ok"));
        std::set<std::int64_t> stored;
        for (const Product& p : s->box<Product>().getAll()) stored.insert(*p.productId);
        const bool isWhole = stored == wholeIds;
        ASSERT_TRUE(isWhole || stored == halfIds) << stored.size() << " products stored";
        (isWhole ? sawWhole : sawHalf)++;
        EXPECT_EQ(s->box<UnitProduct>().count(), isWhole ? wholeUnits : halfUnits);
        EXPECT_EQ(productReplaceCrashOrphans<UnitProduct>(*s), 0);
        EXPECT_EQ(productReplaceCrashOrphans<ProductOptionGroup>(*s), 0);
        EXPECT_EQ(productReplaceCrashOrphans<ProductOptionItem>(*s), 0);
    }
    // Both catalogues were caught at least once, so kills fell on both kinds of replace.
    EXPECT_GT(sawWhole, 0);
    EXPECT_GT(sawHalf, 0);
}

}  // namespace
