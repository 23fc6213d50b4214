#pragma once

#include <QDateTime>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/bloc/bloc.h"
#include "common/json.h"
#include "data/catalogue/load_products_param.h"
#include "data/entities/catalogue/category.h"
#include "data/entities/shop/shop_options.h"
#include "ordering/product/ordering_product_event.h"
#include "ordering/product/ordering_product_state.h"

class Clock;
class ClockTimer;

// What the grid's state machine reads and writes around it; tests replace what they check.
struct OrderingProductEnvironment {
    // One page of local products (or all matches without an offset). May take its time: results
    // of a load that a newer tab, page or menu choice overtook are dropped.
    std::function<QCoro::Task<std::vector<Product>>(LoadProductsParam)> loadProducts;
    // The categories holding at least one local product for resale, in display order.
    std::function<std::vector<Category>()> loadCategories;
    // Whether some liked product for resale exists (a query of one product).
    std::function<bool()> hasLikedProducts;
    std::function<ShopOptions()> shopOptions;
    std::function<bool()> canQuickCreateItem;
    std::function<std::vector<SaleChannel>()> loadAllSaleChannels;
    std::function<std::vector<CommissionDetail>()> loadCommissionDetails;
    std::function<std::vector<Menu>()> loadAllMenus;
    // The preference "menusByDevice": one JSON text per menu; none when absent.
    std::function<std::optional<QStringList>()> deviceMenus;
    std::function<QCoro::Task<void>()> syncProducts;
    std::function<QCoro::Task<void>()> syncMenus;
    std::function<std::optional<Product>(std::int64_t)> loadProductById;
    // The server's detail of one product; none when unreadable.
    std::function<QCoro::Task<std::optional<Product>>(std::int64_t)> productDetail;
    // The local products of a combo promotion, each marked with it.
    std::function<std::vector<Product>(const Promotion&)> comboProducts;
    // The crash drafts, by name under "OrderingProductBloc.".
    std::function<std::optional<Json>(const QString&)> readDraft;
    std::function<void(const QString&, const Json&)> writeDraft;
    std::function<void()> clearDrafts;
    Clock* clock = nullptr;  // the process's clock when null

    static OrderingProductEnvironment standard();
};

// The state machine behind every product grid: its tabs (categories or the shop's menus), the
// entries of the selected tab priced as the order will charge them, the sale channel and price
// list, the timed promotions in force and the order's quantity badges.
//
// Handlers run side by side (a refresh that waits for the server holds nothing back). What the
// grid shows is decided by the newest tab, page or menu choice: every load carries a generation
// and its result is dropped once a newer choice was made, so a slow load never overwrites the
// tab chosen after it. Channel, price-list and customer changes reprice what is on screen (the
// tab's products or the menu's entries) without querying again. Menu timers follow each menu's
// edges for as long as the screen stays open.
class OrderingProductBloc : public Bloc<OrderingProductState> {
public:
    OrderingProductBloc(OrderingProductEnvironment environment, bool pickerMode = false,
                        std::optional<std::int64_t> tableId = std::nullopt,
                        QObject* parent = nullptr);
    ~OrderingProductBloc() override;

    // Cancels every timer, forgets what was loaded and clears the drafts (not in picker mode).
    void closeGrid();

    // The products as the grid shows them under `policy`; the state's list when not given.
    std::vector<Product> adjustProductsPrice(
        const std::vector<Product>& products,
        const std::optional<std::optional<CommissionDetail>>& policy = std::nullopt) const;
    // One product priced like the grid; none when it is neither stored nor on the server, or on
    // any failure.
    QCoro::Task<std::optional<Product>> getAdjustedProductById(std::int64_t productId);

    // Page size of category tabs.
    static constexpr int kPageSize = 50;

    // Restores a state from its drafts, none when nothing was stored.
    static std::optional<OrderingProductState> draftExtractor(
        const std::function<std::optional<Json>(const QString&)>& readDraft);

protected:
    void onError(std::exception_ptr error) override;

private:
    void onInit(const OnInitOrderingProduct& event,
                             Emitter<OrderingProductState>& emitter);
    void onChangeTab(const OnChangeTab& event, Emitter<OrderingProductState>& emitter);
    QCoro::Task<void> onLoadProductsByTab(const OnLoadProductsByTab& event,
                                          Emitter<OrderingProductState>& emitter);
    QCoro::Task<void> onLoadMoreProducts(const OnLoadMoreProducts& event,
                                         Emitter<OrderingProductState>& emitter);
    QCoro::Task<void> onRefreshProducts(const OnRefreshProducts& event,
                                        Emitter<OrderingProductState>& emitter);
    void onReloadMenus(const OnReloadMenus& event, Emitter<OrderingProductState>& emitter);
    QCoro::Task<void> onSelectSubMenu(const OnSelectSubMenu& event,
                                      Emitter<OrderingProductState>& emitter);
    QCoro::Task<void> onBackToMenu(const OnBackToMenu& event,
                                   Emitter<OrderingProductState>& emitter);
    void onSelectSaleChannel(const OnSelectSaleChannel& event,
                             Emitter<OrderingProductState>& emitter);
    void onSelectPolicy(const OnSelectPolicy& event, Emitter<OrderingProductState>& emitter);
    void onAdjustProductQuantity(const OnAdjustProductQuantity& event,
                                 Emitter<OrderingProductState>& emitter);
    void onReplaceAllProductQuantity(const OnReplaceAllProductQuantity& event,
                                     Emitter<OrderingProductState>& emitter);
    void onRestoreSaleChannelAndPolicy(const OnRestoreSaleChannelAndPolicy& event,
                                       Emitter<OrderingProductState>& emitter);
    void onChangePricingPolicyAfterCustomerChanged(
        const OnChangePricingPolicyAfterCustomerChanged& event,
        Emitter<OrderingProductState>& emitter);
    void onSetSpcbDisabled(const OnSetSpcbDisabled& event, Emitter<OrderingProductState>& emitter);
    void onScheduleSpcbPromotions(const OnScheduleSpcbPromotions& event,
                                  Emitter<OrderingProductState>& emitter);
    void onTriggerSpcbPromotions(const OnTriggerSpcbPromotions& event,
                                 Emitter<OrderingProductState>& emitter);

    Clock& clock() const;
    // Starts a new choice of what the grid shows; loads of older choices are then dropped.
    std::uint64_t nextGeneration() { return ++generation_; }
    void writeDraft(const QString& name, const Json& value);

    std::vector<Menu> loadMenuList(bool atInit);
    QList<SelectModel> menuTabs() const;
    void armMenuTimers();
    void cancelMenuTimers();
    void cancelPromotionTimers();
    // A sub-menu's entries and the products it lists, unpriced.
    QCoro::Task<std::vector<ProductOrMenu>> menuEntries(Menu menu);
    // Entries priced with the state's rules, or with `policy` when given.
    std::vector<ProductOrMenu> priceEntries(
        const std::vector<ProductOrMenu>& raw,
        const std::optional<std::optional<CommissionDetail>>& policy = std::nullopt) const;
    // What is on screen, repriced under a new list; combo entries stay as they are.
    std::vector<ProductOrMenu> repricedShown(const std::optional<CommissionDetail>& policy) const;
    LoadProductsParam tabQuery(const QString& value, int offset) const;
    void armPromotionTimer(const Promotion& promotion, bool isOn, std::chrono::milliseconds delay);

    OrderingProductEnvironment env_;
    bool pickerMode_;
    std::optional<std::int64_t> tableId_;
    std::uint64_t generation_ = 0;
    // The shop option `enableShowMenu`: 1 the shop's menus, 3 this device's list.
    std::int64_t menuSource_ = 0;
    std::vector<Menu> menus_;
    std::vector<std::unique_ptr<ClockTimer>> menuTimers_;
    std::vector<std::unique_ptr<ClockTimer>> promotionTimers_;
    // The unpriced entries on screen (the tab's loaded pages, or a menu's entries), so a price
    // change reprices exactly what the cashier sees; whether they are priced at all (the combo
    // tab is not).
    std::vector<ProductOrMenu> shownRaw_;
    bool shownPriced_ = true;
    std::optional<std::vector<Product>> comboProducts_;
};
