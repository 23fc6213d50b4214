#pragma once

#include <QString>

#include <functional>
#include <vector>

// The paging and choice of a search page, apart from its rows. A refresh fetches page 1 and
// forgets the choice; a load-more fetches the next page once until the caller hands over new
// items, so two requests for more in a row never skip a page.
class SearchPaging {
public:
    using Fetch = std::function<void(const QString& keyword, int page)>;

    explicit SearchPaging(Fetch fetch) : fetch_(std::move(fetch)) {}

    void refresh(const QString& keyword);
    void pullToRefresh() { refresh(keyword_); }
    void loadMore();
    // The caller's state handed over `count` items.
    void itemsHanded(int count);
    // Checks or unchecks a row; returns the chosen rows in the order they were chosen.
    std::vector<int> setChosen(int index, bool chosen);

    int page() const { return page_; }
    bool isLoadingMore() const { return loadingMore_; }
    const QString& keyword() const { return keyword_; }
    const std::vector<int>& chosen() const { return chosen_; }
    bool isChosen(int index) const;

private:
    Fetch fetch_;
    QString keyword_;
    int page_ = 0;
    bool loadingMore_ = false;
    int itemCount_ = 0;
    std::vector<int> chosen_;
};
