#include "ordering/picking/ordering_picking_actions.h"

#include <QPointer>

#include <memory>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/theme/app_dimen.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/product/ordering_product_bloc.h"
#include "common/completer.h"
#include "common/services/log_utils.h"
#include "ordering/product/ordering_stock_cubit.h"
#include "select_product/config_product_page.h"
#include "select_product/scan/scan_product_page.h"
#include "select_product/select_product_routes.h"

namespace OrderingPickingActions {

void addPicked(OrderingOrderBloc* order, OrderingProductBloc* grid, const Picked& picked) {
    if (picked.empty()) return;
    std::vector<PickedProduct> lines;
    std::vector<std::pair<Product, std::optional<OrderItemSpec>>> badges;
    for (const auto& [product, setup] : picked) {
        lines.push_back({product, setup});
        badges.emplace_back(product, setup);
    }
    if (order) order->add(OnAddOrderItem{std::move(lines), {}});
    if (grid) grid->add(OnAdjustProductQuantity::batch(badges));
}

ScanProductPageArgs scanArgs(OrderingProductBloc* grid, std::function<void(const Picked&)> onDone) {
    QPointer<OrderingProductBloc> bloc(grid);
    ScanProductPageArgs args;
    args.adjustProduct = [bloc](const Product& product) -> std::optional<Product> {
        if (!bloc) return product;
        const std::vector<Product> priced = bloc->adjustProductsPrice({product});
        if (priced.empty()) return std::nullopt;
        return priced.front();
    };
    args.onDone = std::move(onDone);
    return args;
}

QCoro::Task<Picked> getProductsByScan(QWidget* context, OrderingProductBloc* grid) {
    auto result = std::make_shared<Picked>();
    const ScanProductPageArgs args =
        scanArgs(grid, [result](const Picked& picked) { *result = picked; });
    ViewUtils::OpenPageArgs open;
    if (AppDimen::current().isTablet()) open.dialogWidth = AppDimen::current().width / 2;
    // Named before the await: g++ 12 destroys temporaries of a co_await expression twice.
    const QVariant arguments = QVariant::fromValue(args);
    const std::function<QWidget*()> builder = [args] { return new ScanProductPage(args); };
    co_await ViewUtils::openPage(context, arguments, builder,
                                 QString::fromLatin1(SelectProductRoutes::kScan), open);
    co_return *result;
}

namespace {

OrderingTapPages configureTapPages(QWidget* context, RoutePushGuard guard,
                                   OrderingStockCubit* stock) {
    OrderingTapPages pages;
    QPointer<QWidget> self(context);
    QPointer<OrderingStockCubit> watched(stock);
    pages.configure = [self, guard, watched](
                          Product product) mutable -> QCoro::Task<std::optional<PickedProduct>> {
        auto picked = std::make_shared<std::optional<PickedProduct>>();
        if (!self) co_return std::nullopt;
        ConfigProductPageArgs config;
        config.product = product;
        config.showNote = true;
        config.stockLookup = [watched](const std::vector<std::int64_t>& ids) {
            return watched ? watched->getMaxSelectableQuantities(ids)
                           : SelectProductUtils::StockMap{};
        };
        config.onSubmit = [picked, product](const OrderItemSpec& setup) {
            *picked = PickedProduct{product, setup};
        };
        auto done = std::make_shared<Completer<bool>>();
        const bool pushed = guard.push(
            Navigator::maybeOf(self), QString::fromLatin1(SelectProductRoutes::kConfig),
            QVariant::fromValue(config), [done](const QVariant&) { done->complete(true); });
        if (!pushed) co_return std::nullopt;
        co_await done->future();
        co_return *picked;
    };
    return pages;
}

}  // namespace

OrderingProductHooks screenGridHooks(QWidget* screen, OrderingMachines* machines,
                                     RoutePushGuard guard) {
    QPointer<QWidget> self(screen);
    return OrderingProductHooks::wire(
        machines->products, machines->stock, machines->order,
        [self, machines, guard](const Product& product, bool longPress) {
            // The machines belong to the screen: gone with it.
            if (!self) return;
            const OrderingTapPages pages = configureTapPages(self, guard, machines->stock);
            runGuarded(SharedBlocFuncs::tapProduct(machines, product, longPress, pages),
                       "grid tap");
        });
}

}  // namespace OrderingPickingActions
