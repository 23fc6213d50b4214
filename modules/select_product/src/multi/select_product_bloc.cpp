#include "select_product/multi/select_product_bloc.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include "common/bloc/bloc_concurrency.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "domain/product_use_case.h"
#include "resources/s.h"

QString SelectProductState::titleTotal() const {
    const QString title = S::current().result();
    if (totalProduct <= 0) return title;
    return title + QStringLiteral(" (") + QString::number(totalProduct) + QLatin1Char(')');
}

QString SelectProductState::titleSelected() const {
    const QString title = S::current().selected();
    if (selectedProducts.empty()) return title;
    return title + QStringLiteral(" (") + QString::number(selectedProducts.size()) +
           QLatin1Char(')');
}

double SelectProductState::quantityOf(std::optional<std::int64_t> productId) const {
    double total = 0;
    for (const auto& [product, setup] : selectedProducts) {
        if (product.productId == productId) total += setup.quantity;
    }
    return total;
}

SelectProductEnvironment SelectProductEnvironment::standard() {
    SelectProductEnvironment env;
    env.loadProducts = [](const LoadProductsParam& param) {
        auto products = ServiceLocator::instance().getOrNull<ProductUseCase>();
        return products ? products->loadProducts(param) : std::vector<Product>{};
    };
    env.countProducts = [](const LoadProductsParam& param) -> std::int64_t {
        auto products = ServiceLocator::instance().getOrNull<ProductUseCase>();
        return products ? products->countProducts(param) : 0;
    };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.logError = [](const QString& line) { LogUtils::error(line); };
    return env;
}

SelectProductBloc::SelectProductBloc(SelectProductOptions options, SelectProductEnvironment env,
                                     QObject* parent)
    : Bloc<SelectProductState>(SelectProductState{}, parent),
      options_(std::move(options)),
      env_(std::move(env)) {
    on<Event::OnInit>(&SelectProductBloc::onInit);
    on<Event::OnSearch>(&SelectProductBloc::onSearch, BlocConcurrency::restartable());
    on<Event::OnLoadMore>(&SelectProductBloc::onLoadMore, BlocConcurrency::droppable());
    on<Event::OnAddProduct>(&SelectProductBloc::onAddProduct);
    on<Event::OnUpdateProduct>(&SelectProductBloc::onUpdateProduct);
    on<Event::OnRemoveProduct>(&SelectProductBloc::onRemoveProduct);
}

SelectProductBloc::~SelectProductBloc() = default;

LoadProductsParam SelectProductBloc::queryFor(const QString& keyword) const {
    LoadProductsParam param;
    param.searchKeyword = keyword;
    param.resellerFlg = 1;
    param.excludeSerialTrackingTypes = true;
    return param;
}

QCoro::Task<SelectProductBloc::Helper::Page> SelectProductBloc::loadPage(int page,
                                                                         QVariantList args) {
    if (options_.searchFirst && keyword_.isEmpty()) {
        storedTotal_ = 0;
        co_return Helper::Page{{}, true};
    }
    LoadProductsParam param = queryFor(keyword_);
    param.productType = std::vector<std::int64_t>{1, 2, 5, 3, 10};
    param.limit = kPageSize;
    param.offset = args.size() >= 2 ? args[1].toInt() : (page - 1) * kPageSize;
    if (page == 1) {
        // Hourly services are listed but not counted.
        LoadProductsParam count = queryFor(keyword_);
        count.productType = std::vector<std::int64_t>{1, 2, 5, 3};
        storedTotal_ = env_.countProducts ? env_.countProducts(count) : 0;
    }
    std::vector<Product> products = env_.loadProducts ? env_.loadProducts(param)
                                                      : std::vector<Product>{};
    const bool last = static_cast<int>(products.size()) < kPageSize;
    if (options_.priceAdjuster) products = options_.priceAdjuster(products);
    co_return Helper::Page{QList<Product>(products.begin(), products.end()), last};
}

SelectProductState SelectProductBloc::published(SelectProductState base) const {
    base.allProducts = helper_->getCurrentState();
    base.totalProduct = storedTotal_;
    base.stockCache.clear();
    if (options_.stockLookup) {
        std::vector<std::int64_t> ids;
        for (const Product& product : base.allProducts.data) ids.push_back(product.productId.value_or(0));
        base.stockCache = options_.stockLookup(ids);
    }
    return base;
}

QCoro::Task<void> SelectProductBloc::onInit(const Event::OnInit&, Emit& emitter) {
    keyword_.clear();
    helper_ = std::make_unique<Helper>(
        [this](int page, QVariantList args) { return loadPage(page, std::move(args)); },
        [](const Product& product) { return product.productId.value_or(0); });
    if (!options_.searchFirst) {
        try {
            co_await helper_->refreshData();
        } catch (const std::exception& error) {
            if (env_.logError) env_.logError(QString::fromUtf8(error.what()));
        }
    }
    SelectProductState next = state();
    next.selectedProducts.clear();
    emitter(published(std::move(next)));
}

QCoro::Task<void> SelectProductBloc::onSearch(const Event::OnSearch& event, Emit& emitter) {
    if (!helper_) co_return;
    if (env_.showLoading) env_.showLoading();
    keyword_ = event.keyword;
    try {
        co_await helper_->refreshData();
        SelectProductState next = state();
        next.keyword = event.keyword;
        emitter(published(std::move(next)));
    } catch (const std::exception& error) {
        if (env_.logError) env_.logError(QString::fromUtf8(error.what()));
    }
    if (env_.closeLoading) env_.closeLoading();
}

QCoro::Task<void> SelectProductBloc::onLoadMore(const Event::OnLoadMore&, Emit& emitter) {
    if (!helper_) co_return;
    try {
        QVariantList args;
        args << keyword_ << static_cast<int>(helper_->getCurrentState().data.size());
        co_await helper_->loadMoreData(std::move(args));
        emitter(published(state()));
    } catch (const std::exception& error) {
        if (env_.logError) env_.logError(QString::fromUtf8(error.what()));
    }
}

void SelectProductBloc::onAddProduct(const Event::OnAddProduct& event, Emit& emitter) {
    SelectProductState next = state();
    for (auto& [product, setup] : next.selectedProducts) {
        if (product.productId == event.product.productId && setup.equals(event.setup, true)) {
            OrderItemSpec merged = setup.clone();
            merged.quantity += event.setup.quantity;
            setup = merged;
            emitter(std::move(next));
            return;
        }
    }
    next.selectedProducts.emplace_back(event.product, event.setup);
    emitter(std::move(next));
}

void SelectProductBloc::onUpdateProduct(const Event::OnUpdateProduct& event, Emit& emitter) {
    SelectProductState next = state();
    for (auto it = next.selectedProducts.rbegin(); it != next.selectedProducts.rend(); ++it) {
        if (it->first.productId == event.product.productId && it->second.equals(event.oldSetup)) {
            *it = {event.product, event.newSetup};
            emitter(std::move(next));
            return;
        }
    }
}

void SelectProductBloc::onRemoveProduct(const Event::OnRemoveProduct& event, Emit& emitter) {
    SelectProductState next = state();
    for (auto it = next.selectedProducts.rbegin(); it != next.selectedProducts.rend(); ++it) {
        if (it->first.productId == event.product.productId && it->second.equals(event.setup)) {
            next.selectedProducts.erase(std::next(it).base());
            break;
        }
    }
    emitter(std::move(next));
}
