#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <tuple>
#include <type_traits>

#include "common/utils/text_ref.h"

// The state of a paged list inside a page state. Built without arguments it is the initial
// state of every list: nothing loaded, page 0, loading.
template <class T>
struct ListViewState {
    QList<T> data;
    int page = 0;
    bool isFull = false;
    bool isLoading = true;
    std::optional<QString> msg;
    bool isErrorLoadMore = false;
    QList<T> newItems;  // what the last load added; no part of equality

    auto props() const { return std::tie(data, page, isFull, isLoading, msg, isErrorLoadMore); }
    bool operator==(const ListViewState& o) const { return props() == o.props(); }

    // A longer data list sets newItems to the added tail; isLoading and isErrorLoadMore take
    // the given values (false when not given); page stays; msg is cleared.
    ListViewState copyWith(std::optional<QList<T>> newData = std::nullopt,
                           std::optional<bool> full = std::nullopt, bool loading = false,
                           bool errorLoadMore = false) const {
        ListViewState out = *this;
        if (newData && newData->size() > data.size()) {
            out.newItems = newData->mid(data.size());
        }
        if (newData) out.data = std::move(*newData);
        if (full) out.isFull = *full;
        out.isLoading = loading;
        out.isErrorLoadMore = errorLoadMore;
        out.msg.reset();
        return out;
    }
    ListViewState loading() const { return copyWith(std::nullopt, std::nullopt, true); }
    ListViewState errorLoadMore() const {
        return copyWith(std::nullopt, std::nullopt, false, true);
    }
    static ListViewState error(const std::optional<QString>& message = std::nullopt) {
        ListViewState out;
        out.msg =
            message ? *message : Texts::text({"errorDefault", "Đã xảy ra lỗi. Vui lòng thử lại."});
        return out;
    }

    template <class F>
    auto map(F&& convert) const -> ListViewState<std::decay_t<std::invoke_result_t<F, const T&>>> {
        ListViewState<std::decay_t<std::invoke_result_t<F, const T&>>> out;
        for (const T& item : data) out.data.push_back(convert(item));
        for (const T& item : newItems) out.newItems.push_back(convert(item));
        out.page = page;
        out.isFull = isFull;
        out.isLoading = isLoading;
        out.msg = msg;
        out.isErrorLoadMore = isErrorLoadMore;
        return out;
    }
};
