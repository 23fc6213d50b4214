#pragma once

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "common/clock.h"
#include "common/completer.h"
#include "data/catalogue/load_products_param.h"
#include "data/entities/catalogue/product.h"
#include "ordering/product/ordering_product_bloc.h"

// A local catalogue whose reads can be held open, so tests decide the order in which loads
// finish (the grid's loads run side by side).
struct GridCatalogue {
    struct Call {
        LoadProductsParam param;
        Completer<void> gate;
    };
    std::vector<Product> products;
    bool slow = false;
    std::vector<std::shared_ptr<Call>> calls;

    std::vector<Product> query(const LoadProductsParam& p) const {
        std::vector<Product> matches;
        for (const Product& product : products) {
            if (p.categoryId && product.productCategoryId != p.categoryId) continue;
            if (p.likeFlg && product.likeFlg != p.likeFlg) continue;
            if (p.productIds && std::find(p.productIds->begin(), p.productIds->end(),
                                          product.productId.value_or(-1)) == p.productIds->end()) {
                continue;
            }
            matches.push_back(product);
        }
        if (!p.offset) return matches;
        const auto from = std::min<std::size_t>(*p.offset, matches.size());
        const auto to = std::min<std::size_t>(from + p.limit, matches.size());
        return {matches.begin() + from, matches.begin() + to};
    }
    // Opens the gate of the n-th read made so far.
    void finish(std::size_t n) { calls.at(n)->gate.complete(); }
};

inline Product gridProduct(std::int64_t id, std::int64_t category, double price,
                           bool liked = false) {
    Product p;
    p.productId = id;
    p.productName = QStringLiteral("P%1").arg(id);
    p.productCategoryId = category;
    p.productPrice = price;
    p.price = price;
    p.unitId = 1;
    p.productType = 1;
    p.resellerFlg = 1;
    p.likeFlg = liked ? 1 : 0;
    return p;
}

inline Category gridCategory(std::int64_t id) {
    Category c;
    c.categoryId = id;
    c.categoryName = QStringLiteral("C%1").arg(id);
    return c;
}

// A price list lowering the listed products by a fixed amount.
inline CommissionDetail gridPriceList(std::int64_t id, std::int64_t type,
                                      std::vector<std::pair<std::int64_t, double>> cuts = {}) {
    CommissionDetail list;
    list.commisisionMasterId = id;
    list.type = type;
    for (const auto& [productId, cut] : cuts) {
        CommissionProduct line;
        line.productId = productId;
        line.unitId = 1;
        line.commissionPrice = cut;
        list.listProduct.push_back(line);
    }
    return list;
}

// Everything the grid reads, held in plain members the tests set.
struct GridWorld {
    std::shared_ptr<GridCatalogue> catalogue = std::make_shared<GridCatalogue>();
    std::vector<Category> categories;
    ShopOptions options;
    std::vector<SaleChannel> channels;
    std::vector<CommissionDetail> priceLists;
    std::vector<Menu> menus;
    std::map<QString, Json> drafts;
    std::vector<Product> comboProducts;
    ManualClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0))};  // a Monday

    OrderingProductEnvironment environment() {
        OrderingProductEnvironment env;
        auto catalogue = this->catalogue;
        env.loadProducts = [catalogue](LoadProductsParam p) -> QCoro::Task<std::vector<Product>> {
            auto call = std::make_shared<GridCatalogue::Call>();
            call->param = p;
            catalogue->calls.push_back(call);
            if (catalogue->slow) co_await call->gate.future();
            co_return catalogue->query(p);
        };
        env.loadCategories = [this] { return categories; };
        env.hasLikedProducts = [catalogue] {
            return std::any_of(catalogue->products.begin(), catalogue->products.end(),
                               [](const Product& p) { return p.likeFlg == 1; });
        };
        env.shopOptions = [this] { return options; };
        env.canQuickCreateItem = [] { return true; };
        env.loadAllSaleChannels = [this] { return channels; };
        env.loadCommissionDetails = [this] { return priceLists; };
        env.loadAllMenus = [this] { return menus; };
        env.deviceMenus = [] { return std::optional<QStringList>(); };
        env.syncProducts = []() -> QCoro::Task<void> { co_return; };
        env.syncMenus = []() -> QCoro::Task<void> { co_return; };
        env.loadProductById = [catalogue](std::int64_t id) -> std::optional<Product> {
            for (const Product& p : catalogue->products) {
                if (p.productId == id) return p;
            }
            return std::nullopt;
        };
        env.productDetail = [](std::int64_t) -> QCoro::Task<std::optional<Product>> {
            co_return std::nullopt;
        };
        env.comboProducts = [this](const Promotion&) { return comboProducts; };
        env.readDraft = [this](const QString& name) -> std::optional<Json> {
            auto it = drafts.find(name);
            return it == drafts.end() ? std::nullopt : std::optional<Json>(it->second);
        };
        env.writeDraft = [this](const QString& name, const Json& value) { drafts[name] = value; };
        env.clearDrafts = [this] { drafts.clear(); };
        env.clock = &clock;
        return env;
    }
};

inline void drainGridEvents() {
    for (int i = 0; i < 5; ++i) QCoreApplication::sendPostedEvents();
}

// The product ids of the grid's entries, in order.
inline std::vector<std::int64_t> gridItemIds(const OrderingProductState& state) {
    std::vector<std::int64_t> ids;
    for (const ProductOrMenu& entry : state.items) {
        if (entry.product) ids.push_back(entry.product->productId.value_or(-1));
    }
    return ids;
}

inline std::vector<double> gridItemPrices(const OrderingProductState& state) {
    std::vector<double> prices;
    for (const ProductOrMenu& entry : state.items) {
        if (entry.product) prices.push_back(entry.product->price);
    }
    return prices;
}

inline QStringList gridTabIds(const OrderingProductState& state) {
    QStringList ids;
    for (const SelectModel& tab : state.allTabs) ids << tab.id;
    return ids;
}
