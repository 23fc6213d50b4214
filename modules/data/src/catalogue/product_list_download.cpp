#include "data/catalogue/product_list_download.h"

#include "common/utils/parse_utils.h"

#include <string>

ProductListPage ProductListPage::read(const Json& data) {
    if (!data.is_object()) throw ProductListIncomplete("The product list answer holds no object");
    const auto items = data.find("items");
    if (items == data.end() || !items->is_array()) {
        throw ProductListIncomplete("The product list answer holds no list of products");
    }
    ProductListPage page;
    page.received = std::int64_t(items->size());
    page.items.reserve(items->size());
    for (const Json& element : *items) {
        if (element.is_object()) {
            page.items.push_back(element);
        } else if (std::optional<Json> decoded = ParseUtils::getMap(element)) {
            page.items.push_back(std::move(*decoded));
        }
    }
    auto counter = [&data](const char* key) {
        const auto it = data.find(key);
        return it == data.end() ? 0 : ParseUtils::getInt(*it).value_or(0);
    };
    page.from = counter("from");
    page.to = counter("to");
    page.totalItems = counter("total_items");
    return page;
}

void ProductListDownload::add(ProductListPage page) {
    if (complete_) throw std::logic_error("The product download is already complete");
    const std::int64_t total = page.totalItems;
    if (page.received == 0) {
        // The end of the list: complete only when nothing more was announced.
        if (offset_ < total) {
            throw ProductListIncomplete("The product list ended after " + std::to_string(offset_) +
                                        " of " + std::to_string(total) + " products");
        }
        complete_ = true;
        return;
    }
    offset_ += page.received;
    for (Json& item : page.items) items_.push_back(std::move(item));
    if (offset_ >= total || page.to >= total) {
        if (offset_ < total) {
            throw ProductListIncomplete("The product list announced " + std::to_string(total) +
                                        " products but sent " + std::to_string(offset_));
        }
        complete_ = true;
    }
}

std::vector<Json> ProductListDownload::takeItems() {
    return std::move(items_);
}
