#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "catalogue_fixture.h"
#include "data/catalogue/product_list_download.h"

namespace {

// A product list server over the fixture's products: answers `min(limit, cap)` products from
// `offset` with the counters the cloud service sends.
Json productListServe(const Json& products, std::int64_t offset, std::int64_t limit,
                      std::int64_t cap) {
    const std::int64_t total = std::int64_t(products.size());
    const std::int64_t end = std::min(total, offset + std::min(limit, cap));
    Json items = Json::array();
    for (std::int64_t i = offset; i < end; ++i) items.push_back(products[std::size_t(i)]);
    return Json{{"items", std::move(items)},
                {"from", offset + 1},
                {"to", end},
                {"total_items", total}};
}

struct ProductListRun {
    std::vector<std::int64_t> offsets;
    std::vector<std::int64_t> productIds;
};

// Runs a download against `answer(offset)` as the sync does, page after page.
ProductListRun productListRun(const std::function<Json(std::int64_t)>& answer) {
    ProductListRun run;
    ProductListDownload download;
    while (!download.isComplete()) {
        run.offsets.push_back(download.nextOffset());
        if (run.offsets.size() > 100) throw std::runtime_error("no end");
        download.add(ProductListPage::read(answer(download.nextOffset())));
    }
    for (const Json& item : download.takeItems()) {
        run.productIds.push_back(item["product_id"].get<std::int64_t>());
    }
    return run;
}

class ProductListDownloadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        catalogue_fixture::Options options;
        options.productCount = 1234;
        products_ = new Json(catalogue_fixture::makeCatalogue(options).productsJson);
    }
    static void TearDownTestSuite() {
        delete products_;
        products_ = nullptr;
    }
    std::vector<std::int64_t> serverOrder() const {
        std::vector<std::int64_t> ids;
        for (const Json& p : *products_) ids.push_back(p["product_id"].get<std::int64_t>());
        return ids;
    }
    static Json* products_;
};
Json* ProductListDownloadTest::products_ = nullptr;

TEST_F(ProductListDownloadTest, PagesOf500AreAskedFromWhereTheLastOneEndedInServerOrder) {
    const ProductListRun run = productListRun([&](std::int64_t offset) {
        return productListServe(*products_, offset, ProductListDownload::kPageSize, 500);
    });
    EXPECT_EQ(run.offsets, (std::vector<std::int64_t>{0, 500, 1000}));
    EXPECT_EQ(run.productIds, serverOrder());
}

TEST_F(ProductListDownloadTest, AServerThatCapsItsPagesStillYieldsEveryProduct) {
    const ProductListRun run = productListRun([&](std::int64_t offset) {
        return productListServe(*products_, offset, ProductListDownload::kPageSize, 200);
    });
    EXPECT_EQ(run.offsets, (std::vector<std::int64_t>{0, 200, 400, 600, 800, 1000, 1200}));
    EXPECT_EQ(run.productIds, serverOrder());
}

TEST_F(ProductListDownloadTest, DownloadsThatEndShortOrCannotBeReadFail) {
    struct Case {
        const char* name;
        std::function<Json(std::int64_t)> answer;
    };
    const auto serve = [&](std::int64_t offset) {
        return productListServe(*products_, offset, ProductListDownload::kPageSize, 500);
    };
    const std::vector<Case> cases = {
        {"empty first page of 1,234",
         [&](std::int64_t) {
             return Json{{"items", Json::array()}, {"to", 0}, {"total_items", 1234}};
         }},
        {"first page without a list", [&](std::int64_t) { return Json{{"items", "oops"}}; }},
        {"first page without items", [&](std::int64_t) { return Json::object(); }},
        {"data that is no object", [&](std::int64_t) { return Json::array(); }},
        {"second page empty",
         [&](std::int64_t offset) {
             return offset == 0 ? serve(offset)
                                : Json{{"items", Json::array()}, {"total_items", 1234}};
         }},
        {"counters claim the end before the total",
         [&](std::int64_t offset) {
             Json page = serve(offset);
             page["to"] = 1234;
             return page;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(productListRun(c.answer), ProductListIncomplete);
    }
}

TEST_F(ProductListDownloadTest, AnEmptyShopAndAServerWithoutCountersCompleteAfterOnePage) {
    const ProductListRun empty = productListRun([](std::int64_t) {
        return Json{{"items", Json::array()}, {"to", 0}, {"total_items", 0}};
    });
    EXPECT_TRUE(empty.productIds.empty());

    const ProductListRun noCounters = productListRun([&](std::int64_t) {
        return Json{{"items", Json::array({(*products_)[0], "not a product", 7})}};
    });
    EXPECT_EQ(noCounters.offsets, (std::vector<std::int64_t>{0}));
    EXPECT_EQ(noCounters.productIds, (std::vector<std::int64_t>{serverOrder()[0]}));
}

}  // namespace
