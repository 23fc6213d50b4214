#pragma once

#include <QList>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "common/json.h"
#include "common/utils/parse_utils.h"

// One page of a server list, read from the HTTP API's page envelope.
template <class T>
struct PagedList {
    QList<T> items;
    std::int64_t currentPage = 0;
    std::int64_t totalPage = 0;
    std::optional<std::int64_t> totalItem;
    std::optional<std::int64_t> itemPerPage;

    // The items come from "list_items", or from itemsKey when that is absent or null.
    template <class Reader>
    static PagedList fromJson(const Json& json, Reader&& itemReader,
                              const std::optional<std::string>& itemsKey = std::nullopt) {
        PagedList page;
        if (!json.is_object()) return page;
        const auto field = [&](const char* key) -> const Json* {
            const auto it = json.find(key);
            return it == json.end() ? nullptr : &*it;
        };
        const Json* list = field("list_items");
        if ((!list || list->is_null()) && itemsKey) list = field(itemsKey->c_str());
        const auto intOf = [&](const char* key) -> std::optional<std::int64_t> {
            const Json* v = field(key);
            return v ? ParseUtils::getInt(*v) : std::nullopt;
        };
        const auto present = [&](const char* key) {
            const Json* v = field(key);
            return v && !v->is_null();
        };
        page.currentPage = intOf("current_page").value_or(0);
        page.totalPage = (present("total_page") ? intOf("total_page") : intOf("total")).value_or(0);
        page.totalItem = present("total_item") ? intOf("total_item") : intOf("total_items");
        page.itemPerPage = intOf("item_per_page");
        if (list) page.items = ParseUtils::getList(*list, itemReader).value_or(QList<T>{});
        return page;
    }

    // A bare JSON list as a single page.
    template <class Reader>
    static PagedList fromJsonList(const Json& json, Reader&& itemReader) {
        PagedList page;
        page.items = ParseUtils::getList(json, itemReader).value_or(QList<T>{});
        page.currentPage = 1;
        page.totalPage = 1;
        const std::int64_t count = json.is_array() ? std::int64_t(json.size()) : 0;
        page.totalItem = count;
        page.itemPerPage = count;
        return page;
    }

    bool isLastPage() const {
        if (totalItem && *totalItem == 0 && itemPerPage) return items.size() < *itemPerPage;
        return currentPage >= totalPage;
    }
    std::optional<T> operator[](qsizetype index) const {
        if (index < 0 || index >= items.size()) return std::nullopt;
        return items[index];
    }
    bool isNotEmpty() const { return !items.isEmpty(); }

    template <class F>
    auto map(F&& convert) const -> PagedList<std::decay_t<std::invoke_result_t<F, const T&>>> {
        PagedList<std::decay_t<std::invoke_result_t<F, const T&>>> out;
        for (const T& item : items) out.items.push_back(convert(item));
        out.currentPage = currentPage;
        out.totalPage = totalPage;
        out.totalItem = totalItem;
        out.itemPerPage = itemPerPage;
        return out;
    }
};

// The range-style page of the second product-list endpoint.
template <class T>
struct PagedListV2 {
    QList<T> items;
    std::int64_t from = 0;
    std::int64_t to = 0;
    std::int64_t totalItems = 0;

    template <class Reader>
    static PagedListV2 fromJson(const Json& json, Reader&& itemReader) {
        PagedListV2 page;
        if (!json.is_object()) return page;
        const auto intOf = [&](const char* key) {
            const auto it = json.find(key);
            return it == json.end() ? 0 : ParseUtils::getInt(*it).value_or(0);
        };
        page.totalItems = intOf("total_items");
        page.from = intOf("from");
        page.to = intOf("to");
        const auto it = json.find("items");
        if (it != json.end())
            page.items = ParseUtils::getList(*it, itemReader).value_or(QList<T>{});
        return page;
    }

    template <class F>
    auto map(F&& convert) const -> PagedListV2<std::decay_t<std::invoke_result_t<F, const T&>>> {
        PagedListV2<std::decay_t<std::invoke_result_t<F, const T&>>> out;
        for (const T& item : items) out.items.push_back(convert(item));
        out.from = from;
        out.to = to;
        out.totalItems = totalItems;
        return out;
    }
};
