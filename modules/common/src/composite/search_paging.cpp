#include "common/composite/search_paging.h"

#include <algorithm>

void SearchPaging::refresh(const QString& keyword) {
    keyword_ = keyword;
    page_ = 1;
    chosen_.clear();
    if (fetch_) fetch_(keyword_, page_);
}

void SearchPaging::loadMore() {
    if (loadingMore_) return;
    loadingMore_ = true;
    ++page_;
    if (fetch_) fetch_(keyword_, page_);
}

void SearchPaging::itemsHanded(int count) {
    itemCount_ = count;
    loadingMore_ = false;
}

bool SearchPaging::isChosen(int index) const {
    return std::find(chosen_.begin(), chosen_.end(), index) != chosen_.end();
}

std::vector<int> SearchPaging::setChosen(int index, bool chosen) {
    auto it = std::find(chosen_.begin(), chosen_.end(), index);
    if (chosen && it == chosen_.end()) chosen_.push_back(index);
    if (!chosen && it != chosen_.end()) chosen_.erase(it);
    std::vector<int> valid;
    for (int i : chosen_) {
        if (i >= 0 && i < itemCount_) valid.push_back(i);
    }
    return valid;
}
