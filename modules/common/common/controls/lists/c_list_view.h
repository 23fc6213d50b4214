#pragma once

#include "common/controls/layout/edge_insets.h"
#include "common/controls/theme/text_style.h"
#include "common/lists/list_view_plan.h"
#include "common/models/list_view_state.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class CRefreshIndicator;
class QScrollArea;
namespace QCoro {
template <typename T>
class Task;
}

// The settings of the paged list, in the order of its table (a new set on every rebuild of the
// screen).
struct CListViewSettings {
    int itemCount = 0;
    std::function<QWidget*(int index)> itemBuilder;
    std::function<QWidget*()> placeholderBuilder;  // one skeleton row
    std::function<void()> onLoadMore;
    std::function<QCoro::Task<void>()> onRefresh;  // pull-to-refresh, also the fallback retry
    std::function<void()> onRetry;
    bool isLast = false;
    bool isLoading = false;
    bool hasError = false;
    std::optional<QString> errorMessage;
    bool loadMoreFailed = false;
    std::function<QWidget*()> separator;  // a 1-px divider indented 16 at both ends
    std::optional<EdgeInsets> contentPadding;
    Qt::Orientation scrollDirection = Qt::Vertical;
    bool shrinkWrap = false;
    double loadMoreDistance = 50;
    std::function<QWidget*()> emptyIcon;
    std::optional<QString> emptyTitle;
    std::optional<QString> emptySubtitle;
    bool showEmpty = true;
    std::function<QString(int index)> groupBy;
    bool isSorted = false;
    std::optional<EdgeInsets> groupByPadding;
    std::optional<TextStyle> groupHeaderStyle;
};

struct CListViewStateArgs {
    std::optional<EdgeInsets> contentPadding;
    std::function<QWidget*()> emptyIcon;
    std::optional<QString> emptyTitle;
    std::function<QString(int index)> groupBy;
    std::optional<EdgeInsets> groupByPadding;
    bool isSorted = false;
    std::function<QCoro::Task<void>()> onRefresh;
    std::function<QWidget*()> separator;
};

// The list control of the application: a skeleton while the first page loads, the rows with
// separators and optional group headers, a footer that asks for the next page when the user
// nears the end (or shows that it failed), pull-to-refresh, an empty view and an error view with
// retry. The screen owns the data and the paging: the list draws the settings it is given and
// calls back. A first page shorter than the view asks for the next one once it is drawn.
class CListView : public QWidget {
    Q_OBJECT

public:
    using Settings = CListViewSettings;
    explicit CListView(Settings settings, QWidget* parent = nullptr);
    ~CListView() override;

    using StateArgs = CListViewStateArgs;
    template <class T>
    static Settings settingsFromState(std::function<QWidget*()> placeholderBuilder,
                                      std::function<QWidget*(int index)> itemBuilder,
                                      std::function<void()> onLoadMore,
                                      const ListViewState<T>& state, StateArgs args = {}) {
        Settings s;
        s.itemCount = int(state.data.size());
        s.itemBuilder = std::move(itemBuilder);
        s.placeholderBuilder = std::move(placeholderBuilder);
        s.onLoadMore = std::move(onLoadMore);
        s.onRefresh = std::move(args.onRefresh);
        s.isLast = state.isFull;
        s.isLoading = state.isLoading;
        s.hasError = state.msg.has_value();
        s.errorMessage = state.msg;
        s.loadMoreFailed = state.isErrorLoadMore;
        if (args.separator) s.separator = std::move(args.separator);
        s.contentPadding = args.contentPadding;
        s.emptyIcon = std::move(args.emptyIcon);
        s.emptyTitle = args.emptyTitle;
        s.groupBy = std::move(args.groupBy);
        s.isSorted = args.isSorted;
        s.groupByPadding = args.groupByPadding;
        return s;
    }
    template <class T>
    static CListView* fromState(std::function<QWidget*()> placeholderBuilder,
                                std::function<QWidget*(int index)> itemBuilder,
                                std::function<void()> onLoadMore, const ListViewState<T>& state,
                                StateArgs args = {}) {
        return new CListView(settingsFromState(std::move(placeholderBuilder),
                                               std::move(itemBuilder), std::move(onLoadMore), state,
                                               std::move(args)));
    }

    // The screen rebuilt the list with new settings; the load-more check runs after the frame.
    void setSettings(Settings settings);
    const Settings& settings() const { return s_; }

    ListViewPlan::Flags flags() const;
    ListViewPlan::Body body() const { return body_; }
    QWidget* bodyView() const { return bodyView_; }
    QScrollArea* scrollArea() const { return scroll_; }
    CRefreshIndicator* refreshIndicator() const { return refresh_; }
    // The retry action: onRetry, else a refresh from code when onRefresh is set, else none.
    std::function<void()> retryAction();
    // The load-more check (what scrolling and each new frame run).
    void handleLoadMore();
    // The footer row's view (nullptr on the last page).
    QWidget* footerView() const { return footer_; }

private:
    void rebuild();
    QWidget* buildList();
    QWidget* buildSkeleton();
    QWidget* buildEmpty();
    QWidget* buildFooter();
    QWidget* buildGroupHeader(const QString& key, bool fake = false);

    Settings s_;
    ListViewPlan::Body body_ = ListViewPlan::Body::list;
    CRefreshIndicator* refresh_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* bodyView_ = nullptr;
    QWidget* footer_ = nullptr;
    bool checkPending_ = false;
};
