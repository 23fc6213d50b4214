#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "common/models/select_model.h"
#include "data/entities/catalogue/menu.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/sale_channel.h"
#include "data/entities/promotion/promotion.h"
#include "domain/order_engine/price_list.h"

// One entry of the product grid: a product, or a sub-menu to open.
struct ProductOrMenu {
    std::optional<Product> product;
    std::optional<Menu> menu;

    static ProductOrMenu ofProduct(Product product);
    static ProductOrMenu ofMenu(Menu menu);
    static std::vector<ProductOrMenu> fromProducts(const std::vector<Product>& products);
    static std::vector<ProductOrMenu> fromMenus(const std::vector<Menu>& menus);

    friend bool operator==(const ProductOrMenu& a, const ProductOrMenu& b);
};

// The tab values with a meaning of their own; every other value is a category's or a menu's id.
namespace GridTabValue {
inline const QString kFavourites = QStringLiteral("999999999");
inline const QString kAll = QStringLiteral("all");
inline const QString kCombo = QStringLiteral("combo");
}  // namespace GridTabValue

// A price list given to copyWith: set means "this list", which may be none.
struct PolicyChoice {
    std::optional<CommissionDetail> value;
};

// What the product grid shows: its tabs, the entries of the selected tab at the price the order
// will charge, the order's quantity per product, its channel and price list, and the timed
// promotions in force. `rebuildTabs` and `rebuildItems` hold only in the state that asks for the
// redraw. Price lists and promotions compare by their ids.
struct OrderingProductState {
    bool isInited = false;
    bool rebuildTabs = false;
    bool rebuildItems = false;
    bool useMenu = false;
    bool customSort = false;
    QList<SelectModel> allTabs;
    int tabIndex = 0;
    std::optional<QSet<QString>> visibleTabIds;
    std::vector<ProductOrMenu> items;
    std::map<std::int64_t, double> mapQuantity;
    bool needLoadItems = false;
    bool refreshCompleted = false;
    std::vector<Menu> menuBackStack;
    std::vector<SaleChannel> allSaleChannels;
    std::optional<SaleChannel> saleChannel;
    std::vector<CommissionDetail> allRetailPolicies;
    std::vector<CommissionDetail> allChannelPolicies;
    std::vector<CommissionDetail> currChannelPolicies;
    std::optional<CommissionDetail> policy;
    bool canChangePolicy = true;
    std::vector<Promotion> activeSpcbPromotions;
    bool spcbDisabled = false;
    bool showQuickAdd = true;
    bool displayAsList = false;
    bool isFull = false;
    bool showStock = true;

    // The value of the selected tab; none when the index is out of range.
    std::optional<QString> selectedTabValue() const;

    // `visibleTabIds` follows a given policy; when the selected tab was visible and the new list
    // hides it, tab 0 is selected and a load is asked for.
    struct Changes {
        std::optional<std::vector<Promotion>> activeSpcbPromotions;
        std::optional<QList<SelectModel>> allTabs;
        std::optional<std::vector<CommissionDetail>> currChannelPolicies;
        std::optional<bool> isFull;
        std::optional<std::vector<ProductOrMenu>> items;
        std::optional<std::map<std::int64_t, double>> mapQuantity;
        std::optional<std::vector<Menu>> menuBackStack;
        bool needLoadProducts = false;
        std::optional<PolicyChoice> policy;
        bool rebuildItems = false;
        bool rebuildTabs = false;
        std::optional<bool> refreshCompleted;
        std::optional<std::optional<SaleChannel>> saleChannel;
        std::optional<bool> spcbDisabled;
        std::optional<int> tabIndex;
    };
    OrderingProductState copyWith(Changes changes) const;

    // The products live stock must watch: each product entry's id, then the products of its
    // combo or option groups; each id once, in first-seen order.
    std::vector<std::int64_t> extractProductIds() const;

    friend bool operator==(const OrderingProductState& a, const OrderingProductState& b);
};
