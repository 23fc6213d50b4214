#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include <deque>

#include "common/completer.h"
#include "common/paging/load_more_helper.h"

namespace {

struct Item {
    int id;
    QString text;
    bool operator==(const Item&) const = default;
};

QList<int> idsOf(const QList<Item>& items) {
    QList<int> ids;
    for (const Item& item : items) ids.push_back(item.id);
    return ids;
}

QList<Item> itemsWithIds(std::initializer_list<int> ids) {
    QList<Item> items;
    for (int id : ids) items.push_back({id, QString::number(id)});
    return items;
}

// A page loader whose answers the test gives, one per request, in request order.
struct ScriptedPages {
    using Page = LoadMoreHelper<Item, int>::Page;
    struct Request {
        int page;
        Completer<Page> answer;
    };
    std::deque<Request> requests;

    LoadMoreHelper<Item, int> makeHelper() {
        return LoadMoreHelper<Item, int>(
            [this](int page, QVariantList) -> QCoro::Task<Page> {
                requests.push_back({page, {}});
                auto future = requests.back().answer.future();
                co_return co_await future;
            },
            [](const Item& item) { return item.id; });
    }
    void answer(QList<Item> items, bool last) {
        auto request = std::move(requests.front());
        requests.pop_front();
        request.answer.complete(Page{std::move(items), last});
    }
};

TEST(Deduplicator, DropsSeenIdsUntilReset) {
    Deduplicator<int> seen;
    const auto id = [](const Item& item) { return item.id; };
    EXPECT_EQ(idsOf(seen.deduplicate(itemsWithIds({1, 2, 1}), id)), (QList<int>{1, 2}));
    EXPECT_EQ(idsOf(seen.deduplicate(itemsWithIds({2, 3}), id)), (QList<int>{3}));
    seen.resetDeduplicator();
    EXPECT_EQ(idsOf(seen.deduplicate(itemsWithIds({1}), id)), (QList<int>{1}));
}

TEST(LoadMoreHelper, AFreshHelperIsOnPageOneWithNothingLoaded) {
    ScriptedPages pages;
    const auto state = pages.makeHelper().getCurrentState();
    EXPECT_EQ(state.page, 1);
    EXPECT_TRUE(state.data.isEmpty());
    EXPECT_FALSE(state.isFull);
    EXPECT_FALSE(state.isLoading);
    EXPECT_FALSE(state.msg);
}

TEST(LoadMoreHelper, ALaterPageAddsOnlyItemsNotShownYet) {
    ScriptedPages pages;
    auto helper = pages.makeHelper();
    auto refresh = helper.refreshData();
    EXPECT_TRUE(helper.isLoading());
    pages.answer(itemsWithIds({1, 2}), false);
    EXPECT_FALSE(helper.isLoading());

    auto more = helper.loadMoreData();
    EXPECT_EQ(pages.requests.front().page, 2);
    pages.answer(itemsWithIds({2, 3}), true);
    const auto state = helper.getCurrentState();
    EXPECT_EQ(idsOf(state.data), (QList<int>{1, 2, 3}));
    EXPECT_EQ(idsOf(state.newItems), (QList<int>{3}));
    EXPECT_EQ(state.page, 2);
    EXPECT_TRUE(state.isFull);
}

TEST(LoadMoreHelper, ARefreshMakesAPendingLoadMoreStale) {
    ScriptedPages pages;
    auto helper = pages.makeHelper();
    auto more = helper.loadMoreData();            // asks page 2
    auto refresh = helper.refreshData();          // asks page 1
    pages.answer(itemsWithIds({20, 21}), false);  // page 2 arrives late: dropped
    pages.answer(itemsWithIds({1, 2}), false);
    EXPECT_EQ(idsOf(helper.items()), (QList<int>{1, 2}));
    EXPECT_EQ(helper.page(), 1);
}

TEST(LoadMoreHelper, ALoadMoreWhileOneIsPendingAsksNothing) {
    ScriptedPages pages;
    auto helper = pages.makeHelper();
    auto first = helper.loadMoreData();
    auto second = helper.loadMoreData();  // would fetch page 2 again and skip page 3
    ASSERT_EQ(pages.requests.size(), 1u);
    pages.answer(itemsWithIds({1}), false);
    auto third = helper.loadMoreData();
    ASSERT_EQ(pages.requests.size(), 1u);
    EXPECT_EQ(pages.requests.front().page, 3);
    pages.answer(itemsWithIds({2}), true);
    EXPECT_EQ(idsOf(helper.items()), (QList<int>{1, 2}));
}

TEST(LoadMoreHelper, AFailedPageLeavesTheListAsItWas) {
    ScriptedPages pages;
    auto helper = pages.makeHelper();
    auto refresh = helper.refreshData();
    pages.answer(itemsWithIds({1}), false);
    bool failed = false;
    auto more = [](LoadMoreHelper<Item, int>& h, bool& f) -> QCoro::Task<void> {
        try {
            co_await h.loadMoreData();
        } catch (const std::runtime_error&) {
            f = true;
        }
    }(helper, failed);
    pages.requests.front().answer.completeError(
        std::make_exception_ptr(std::runtime_error("offline")));
    pages.requests.pop_front();
    EXPECT_TRUE(failed);
    EXPECT_EQ(idsOf(helper.items()), (QList<int>{1}));
    EXPECT_EQ(helper.page(), 1);
    auto retry = helper.loadMoreData();  // the failed one no longer blocks
    EXPECT_EQ(pages.requests.size(), 1u);
}

TEST(LoadMoreHelper, PrependMovesAnItemToTheTopWithoutADuplicate) {
    ScriptedPages pages;
    auto helper = pages.makeHelper();
    auto refresh = helper.refreshData();
    pages.answer(itemsWithIds({1, 2, 3}), false);
    helper.prependItem({2, QStringLiteral("edited")});
    EXPECT_EQ(idsOf(helper.items()), (QList<int>{2, 1, 3}));
    EXPECT_EQ(helper.items().first().text, QStringLiteral("edited"));
    EXPECT_EQ(idsOf(helper.newItems()), (QList<int>{2}));
    helper.prependItem({9, {}});
    auto more = helper.loadMoreData();
    pages.answer(itemsWithIds({9, 4}), true);  // 9 was prepended: not shown twice
    EXPECT_EQ(idsOf(helper.items()), (QList<int>{9, 2, 1, 3, 4}));

    helper.reset();
    const auto state = helper.getCurrentState();
    EXPECT_TRUE(state.data.isEmpty());
    EXPECT_EQ(state.page, 1);
    EXPECT_FALSE(state.isFull);
}

}  // namespace
