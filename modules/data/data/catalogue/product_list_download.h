#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "common/json.h"

// The product list of the cloud service could not be downloaded whole: an answer without a
// readable page, a page that came back empty or short of what the server announced, or pages
// that made no progress. Nothing downloaded so far may be stored.
class ProductListIncomplete : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One page of "/api/v2/products": its product objects in the server's order and its counters.
struct ProductListPage {
    std::vector<Json> items;
    // Elements the page held, readable or not; the server's offset counts all of them.
    std::int64_t received = 0;
    std::int64_t from = 0;
    std::int64_t to = 0;
    std::int64_t totalItems = 0;

    // Reads a page from the answer's data. Elements that are objects, or JSON texts of objects,
    // are kept; others are skipped but counted. Throws ProductListIncomplete when the data is
    // no object or its "items" is no list: an unreadable page is never taken for an empty shop.
    // Pure and linear in the page's size, so a worker thread may run it.
    static ProductListPage read(const Json& data);
};

// The paging of a whole product download. The next offset is where the pages so far ended,
// not a fixed step: a server that answers fewer products per page than asked (a cap) is still
// read to the end. The download is complete when the server's total is reached; a page that
// ends early (empty or without progress before the total) fails it, so a partial catalogue never
// replaces the stored one.
class ProductListDownload {
public:
    static constexpr int kPageSize = 500;

    // The offset to ask for next; meaningful while !isComplete().
    std::int64_t nextOffset() const { return offset_; }
    bool isComplete() const { return complete_; }
    // Takes the next page. Throws ProductListIncomplete when the download cannot complete.
    void add(ProductListPage page);
    // The products of every page in the server's order; take them once complete.
    std::vector<Json> takeItems();

private:
    std::vector<Json> items_;
    std::int64_t offset_ = 0;
    bool complete_ = false;
};
