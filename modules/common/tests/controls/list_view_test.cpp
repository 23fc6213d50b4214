#include "common/controls/feedback/c_loading.h"
#include "common/controls/lists/c_list_view.h"
#include "common/controls/lists/c_refresh_indicator.h"
#include "common/controls/lists/c_scrollbar.h"
#include "common/controls/text/c_text.h"
#include "kit_window_test.h"

#include <QCoro/QCoroTask>
#include <QScrollArea>
#include <QScrollBar>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {
class ListViewTest : public KitWindowTest {
protected:
    CListView* place(CListView::Settings s, int height = 400) {
        auto* list = new CListView(std::move(s), home);
        list->resize(300, height);
        list->show();
        kitProcessEvents();
        return list;
    }
    static std::function<QWidget*(int)> rows() {
        return [](int i) {
            auto* t = CText::body(QStringLiteral("Khách %1").arg(i));
            t->setFixedHeight(40);
            return t;
        };
    }
    int loadMore = 0;
};
}  // namespace

TEST_F(ListViewTest, AShortFirstPageAsksForTheNextOnceDrawn) {
    CListView* list =
        place({.itemCount = 3, .itemBuilder = rows(), .onLoadMore = [this] { ++loadMore; }});
    EXPECT_EQ(list->body(), ListViewPlan::Body::list);
    EXPECT_EQ(loadMore, 1);
    // The screen marks the load: nothing more however the list moves.
    list->setSettings({.itemCount = 3,
                       .itemBuilder = rows(),
                       .onLoadMore = [this] { ++loadMore; },
                       .isLoading = true});
    kitProcessEvents();
    list->handleLoadMore();
    EXPECT_EQ(loadMore, 1);
    EXPECT_EQ(list->body(), ListViewPlan::Body::skeleton);
    // A full page far from its end asks nothing.
    list->setSettings(
        {.itemCount = 40, .itemBuilder = rows(), .onLoadMore = [this] { ++loadMore; }});
    kitProcessEvents();
    EXPECT_EQ(loadMore, 1);
    QScrollBar* bar = list->scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum());
    EXPECT_EQ(loadMore, 2);
    // The last page asks nothing.
    list->setSettings({.itemCount = 3,
                       .itemBuilder = rows(),
                       .onLoadMore = [this] { ++loadMore; },
                       .isLast = true});
    kitProcessEvents();
    EXPECT_EQ(loadMore, 2);
    EXPECT_EQ(list->footerView(), nullptr);
}

TEST_F(ListViewTest, StatesFromListState) {
    ListViewState<int> initial;  // loading, nothing yet
    CListView* list = place(CListView::settingsFromState<int>({}, rows(), {}, initial));
    EXPECT_EQ(list->body(), ListViewPlan::Body::skeleton);
    auto* skeleton = qobject_cast<CLoading*>(list->bodyView());
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(skeleton->isLoading());

    ListViewState<int> empty = initial.copyWith(QList<int>{}, true);
    list->setSettings(CListView::settingsFromState<int>({}, rows(), {}, empty));
    EXPECT_EQ(list->body(), ListViewPlan::Body::empty);
    EXPECT_NE(
        kitFind<CText>(list->bodyView(), [](CText* t) { return t->text() == "Không có dữ liệu"; }),
        nullptr);

    auto noEmpty = CListView::settingsFromState<int>({}, rows(), {}, empty);
    noEmpty.showEmpty = false;
    list->setSettings(noEmpty);
    EXPECT_EQ(list->body(), ListViewPlan::Body::list);

    auto error = ListViewState<int>::error();
    error.isLoading = true;  // the error wins
    list->setSettings(CListView::settingsFromState<int>({}, rows(), {}, error));
    EXPECT_EQ(list->body(), ListViewPlan::Body::error);
    auto* view = qobject_cast<CError*>(list->bodyView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->message(), QStringLiteral("Đã xảy ra lỗi. Vui lòng thử lại."));
    EXPECT_FALSE(view->hasRetry());
}

TEST_F(ListViewTest, RetryFallsBackToARefreshThatAlwaysCompletes) {
    int refreshes = 0;
    bool fail = true;
    auto refresh = [&]() -> QCoro::Task<void> {
        ++refreshes;
        if (fail) throw std::runtime_error("no network");
        co_return;
    };
    CListView* list = place(CListView::settingsFromState<int>(
        {}, rows(), {}, ListViewState<int>::error(), {.onRefresh = refresh}));
    auto* view = qobject_cast<CError*>(list->bodyView());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->hasRetry());
    list->retryAction()();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(activities.back().type, ActivityType::pullToRefresh);
    // The failed refresh still closes the header after its pause.
    EXPECT_TRUE(list->refreshIndicator()->isRefreshing());
    clock.advance(100ms);
    EXPECT_FALSE(list->refreshIndicator()->isRefreshing());
    EXPECT_EQ(list->refreshIndicator()->headerExtent(), 0);
}

TEST_F(ListViewTest, AFailedNextPageStopsAskingUntilCleared) {
    int retries = 0;
    CListView* list = place({.itemCount = 2,
                             .itemBuilder = rows(),
                             .onLoadMore = [this] { ++loadMore; },
                             .onRetry = [&] { ++retries; },
                             .loadMoreFailed = true});
    EXPECT_EQ(loadMore, 0);
    QWidget* footer = list->footerView();
    ASSERT_NE(footer, nullptr);
    EXPECT_NE(
        kitFind<CText>(footer, [](CText* t) { return t->text() == "Tải thêm dữ liệu thất bại."; }),
        nullptr);
    CText* retry = kitFind<CText>(footer, [](CText* t) { return t->text() == "Thử lại"; });
    ASSERT_NE(retry, nullptr);
    kitTap(retry->parentWidget());
    EXPECT_EQ(retries, 1);
}

TEST_F(ListViewTest, PullToRefreshShowsTheSpinnerPastTheTrigger) {
    int refreshes = 0;
    auto refresh = [&]() -> QCoro::Task<void> {
        ++refreshes;
        co_return;
    };
    CRefreshIndicator indicator(new QWidget, refresh);
    indicator.resize(300, 400);
    indicator.pullTo(40);
    EXPECT_FALSE(indicator.showsSpinner());
    indicator.release();
    EXPECT_EQ(refreshes, 0);
    indicator.pullTo(CRefreshIndicator::kTriggerDistance);
    EXPECT_TRUE(indicator.showsSpinner());  // before the finger is lifted
    indicator.release();
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(indicator.showsSpinner());
    clock.advance(99ms);
    EXPECT_TRUE(indicator.isRefreshing());
    clock.advance(1ms);
    EXPECT_FALSE(indicator.showsSpinner());

    CRefreshIndicator inert(new QWidget, {});
    inert.pullTo(200);
    EXPECT_EQ(inert.headerExtent(), 0);  // without a callback nothing happens
}

TEST_F(ListViewTest, GroupedRowsCarryTheirIdentifiers) {
    const QStringList keys = {"Hôm nay", "Hôm qua", "Hôm nay"};
    CListView* list =
        place({.itemCount = 3, .itemBuilder = rows(), .isLast = true, .groupBy = [keys](int i) {
                   return keys[i];
               }});
    QWidget* inner = list->scrollArea()->widget();
    QStringList headers;
    for (CText* t : inner->findChildren<CText*>()) {
        if (t->text().startsWith(QStringLiteral("Hôm"))) headers << t->text();
    }
    EXPECT_EQ(headers, (QStringList{"Hôm nay", "Hôm qua"}));
    EXPECT_NE(inner->findChild<QWidget*>(QStringLiteral("list-item-2")), nullptr);
}
