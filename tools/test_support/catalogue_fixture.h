#pragma once

#include <cstdint>
#include <vector>

#include "common/json.h"
#include "data/entities/catalogue/category.h"
#include "data/entities/catalogue/currency_unit.h"
#include "data/entities/catalogue/menu.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/product_stock.h"
#include "data/entities/catalogue/product_suggestion.h"
#include "data/entities/catalogue/sale_channel.h"
#include "data/entities/catalogue/unit.h"

// A made-up shop catalogue for tests, benchmarks and the local cloud's demo shop: Vietnamese
// names with diacritics, categories, units of measure, products sold in one to three units with
// EAN-13 barcodes, topping groups, combos, top-ups, serial-tracked goods, stock, suggestions,
// menus, sale channels and currencies. The same options always give the same catalogue, byte
// for byte, on every machine (its own random sequence, no library distributions, no clock).
//
// Each list comes twice: as the entities the device stores, and as the server's JSON form that
// the downloads read. The entities are made from that JSON with the entities' own conversions,
// so both always agree.
namespace catalogue_fixture {

struct Options {
    int productCount = 200;  // up to 20,000 and beyond
    std::uint64_t seed = 1;
    std::int64_t shopId = 1;
    int categoryCount = 12;
};

struct Catalogue {
    std::vector<Category> categories;
    std::vector<Unit> units;
    // With their units, option groups (items included) and combo groups set.
    std::vector<Product> products;
    std::vector<ProductStock> stocks;
    std::vector<ProductSuggestion> suggestions;
    std::vector<Menu> menus;
    std::vector<SaleChannel> saleChannels;
    std::vector<CurrencyUnit> currencies;

    // The server's forms: each a JSON array of the objects its list answer carries.
    Json categoriesJson;
    Json unitsJson;
    Json productsJson;     // items of "/api/v2/products"
    Json stocksJson;       // items of "/api/v2/products/quantity-in-stock"
    Json suggestionsJson;  // items of "/api/ai-solutions/upsell-products"
    Json menusJson;
    Json saleChannelsJson;
    Json currenciesJson;
};

Catalogue makeCatalogue(const Options& options = {});

// A valid EAN-13 for the twelve leading digits of `number` (check digit added).
QString ean13(std::uint64_t number);

}  // namespace catalogue_fixture
