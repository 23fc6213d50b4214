#pragma once

#include <QList>
#include <QVariantList>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <utility>

#include "common/models/list_view_state.h"
#include "common/paging/deduplicator.h"

// The paging helper of list pages that load a server list page by page: it keeps the items
// loaded so far, the last page number and whether the list is complete, drops items already
// shown, and ignores the answers of requests that a refresh or a reset made stale.
//
// The page loader answers (items of the page, whether it is the last page); the page size is
// its own choice. A failing loader passes its error to the caller and leaves the lists as they
// were. The helper lives on the UI thread; its owner must outlive the loads it starts.
template <class T, class Id>
class LoadMoreHelper : public Deduplicator<Id> {
public:
    using Page = std::pair<QList<T>, bool>;
    using PageLoader = std::function<QCoro::Task<Page>(int page, QVariantList args)>;
    using IdOf = std::function<Id(const T&)>;

    LoadMoreHelper(PageLoader pageLoader, IdOf idOf)
        : pageLoader_(std::move(pageLoader)), idOf_(std::move(idOf)) {}

    ListViewState<T> getCurrentState() const {
        ListViewState<T> state;
        state.data = items_;
        state.page = page_;
        state.isFull = isFull_;
        state.isLoading = isLoading_;
        state.isErrorLoadMore = false;
        state.newItems = newItems_;
        return state;
    }

    // Loads the next page and appends what was not shown yet. A call while an earlier load-more
    // is still waiting does nothing: both would ask for the same page and the page after it
    // would be skipped.
    QCoro::Task<void> loadMoreData(QVariantList args = {}) {
        if (loadMoreToken_ && tokens_.contains(*loadMoreToken_)) co_return;
        const int token = ++tokenCounter_;
        tokens_.push_back(token);
        loadMoreToken_ = token;
        Page page;
        try {
            page = co_await pageLoader_(page_ + 1, std::move(args));
        } catch (...) {
            tokens_.removeOne(token);
            throw;
        }
        if (!tokens_.removeOne(token)) co_return;  // a refresh or reset came in between
        ++page_;
        newItems_ = this->deduplicate(page.first, idOf_);
        QList<T> all = items_;
        all.append(newItems_);
        items_ = std::move(all);
        isFull_ = page.second;
    }

    // Loads page 1 again and replaces everything; every earlier request becomes stale.
    QCoro::Task<void> refreshData(QVariantList args = {}) {
        tokens_.clear();
        const int token = ++tokenCounter_;
        tokens_.push_back(token);
        this->resetDeduplicator();
        isLoading_ = true;
        Page page = co_await pageLoader_(1, std::move(args));  // a failure leaves isLoading set
        isLoading_ = false;
        if (!tokens_.removeOne(token)) co_return;
        page_ = 1;
        items_ = this->deduplicate(page.first, idOf_);
        newItems_ = items_;
        isFull_ = page.second;
    }

    void reset() {
        items_ = {};
        newItems_ = {};
        page_ = 1;
        isLoading_ = false;
        isFull_ = false;
        tokens_.clear();
        this->resetDeduplicator();
    }

    // Puts a newly made item at the top, replacing an item with the same id.
    void prependItem(const T& item) {
        const Id id = idOf_(item);
        QList<T> all{item};
        for (const T& existing : items_) {
            if (!(idOf_(existing) == id)) all.push_back(existing);
        }
        items_ = std::move(all);
        this->markSeenId(id);
        newItems_ = QList<T>{item};
    }

    const QList<T>& items() const { return items_; }
    const QList<T>& newItems() const { return newItems_; }
    int page() const { return page_; }
    bool isFull() const { return isFull_; }
    bool isLoading() const { return isLoading_; }

private:
    PageLoader pageLoader_;
    IdOf idOf_;
    QList<T> items_;
    QList<T> newItems_;
    int page_ = 1;
    bool isLoading_ = false;
    bool isFull_ = false;
    QList<int> tokens_;
    int tokenCounter_ = 0;
    std::optional<int> loadMoreToken_;
};
