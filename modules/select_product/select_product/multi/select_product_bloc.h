#pragma once

#include <QMetaType>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/bloc/bloc.h"
#include "common/models/list_view_state.h"
#include "common/paging/load_more_helper.h"
#include "data/catalogue/load_products_param.h"
#include "data/entities/catalogue/product.h"
#include "domain/order_engine/order_item_setup.h"
#include "select_product/select_product_utils.h"

// The basket of the multi-select page: what the user picked, in the order picked.
using PickedBasket = std::vector<std::pair<Product, OrderItemSpec>>;
Q_DECLARE_METATYPE(PickedBasket)

struct SelectProductState {
    ListViewState<Product> allProducts;
    PickedBasket selectedProducts;
    std::int64_t totalProduct = 0;
    QString keyword;
    SelectProductUtils::StockMap stockCache;

    std::size_t totalSelected() const { return selectedProducts.size(); }
    // "Kết quả" with the number of matches once there are any.
    QString titleTotal() const;
    // "Đã chọn" with the number of basket entries once there are any.
    QString titleSelected() const;
    // The basket quantity of one product over all its entries.
    double quantityOf(std::optional<std::int64_t> productId) const;
};

// The events of the multi-select page, nested so their short names stay the page's own.
struct SelectProductEvent {
    struct OnInit {};
    struct OnSearch {
        QString keyword;
    };
    struct OnLoadMore {};
    struct OnAddProduct {
        Product product;
        OrderItemSpec setup;
    };
    struct OnUpdateProduct {
        Product product;
        OrderItemSpec oldSetup;
        OrderItemSpec newSetup;
    };
    struct OnRemoveProduct {
        Product product;
        OrderItemSpec setup;
    };
};

// What the page reaches outside itself; tests fill it by hand.
struct SelectProductEnvironment {
    std::function<std::vector<Product>(const LoadProductsParam&)> loadProducts;
    std::function<std::int64_t(const LoadProductsParam&)> countProducts;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString& line)> logError;

    static SelectProductEnvironment standard();
};

// The settings the page was opened with that the machine uses.
struct SelectProductOptions {
    bool searchFirst = false;
    std::function<std::vector<Product>(const std::vector<Product>&)> priceAdjuster;
    SelectProductUtils::StockLookup stockLookup;
};

// Searches the local catalogue page by page and keeps the basket. A newer search supersedes a
// running one; a load-more while one runs is dropped; basket changes are handled in order.
class SelectProductBloc : public Bloc<SelectProductState> {
    Q_OBJECT
public:
    using Event = SelectProductEvent;
    static constexpr int kPageSize = 20;

    SelectProductBloc(SelectProductOptions options, SelectProductEnvironment env,
                      QObject* parent = nullptr);
    ~SelectProductBloc() override;

private:
    using Emit = Emitter<SelectProductState>;
    using Helper = LoadMoreHelper<Product, std::int64_t>;

    QCoro::Task<Helper::Page> loadPage(int page, QVariantList args);
    QCoro::Task<void> onInit(const Event::OnInit& event, Emit& emitter);
    QCoro::Task<void> onSearch(const Event::OnSearch& event, Emit& emitter);
    QCoro::Task<void> onLoadMore(const Event::OnLoadMore& event, Emit& emitter);
    void onAddProduct(const Event::OnAddProduct& event, Emit& emitter);
    void onUpdateProduct(const Event::OnUpdateProduct& event, Emit& emitter);
    void onRemoveProduct(const Event::OnRemoveProduct& event, Emit& emitter);
    SelectProductState published(SelectProductState base) const;
    LoadProductsParam queryFor(const QString& keyword) const;

    SelectProductOptions options_;
    SelectProductEnvironment env_;
    std::unique_ptr<Helper> helper_;
    std::int64_t storedTotal_ = 0;
    QString keyword_;
};
