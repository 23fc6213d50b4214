#include "ordering/utils/shared_bloc_funcs.h"

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/enums/enum_table.h"
#include "common/enums/permission.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/permission_ext.h"
#include "common/shift/shift_manager.h"
#include "common/utils/local_ids.h"
#include "data/app_database.h"
#include "domain/order_use_case.h"
#include "domain/product_use_case.h"
#include "domain/promotion_use_case.h"
#include "domain/setting_use_case.h"
#include "ordering/order/order_product_counter.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/product/ordering_product_bloc.h"
#include "ordering/product/ordering_stock_cubit.h"
#include "ordering/product/product_counter.h"
#include "ordering/product/product_stock_feed.h"
#include "ordering/screens/ordering_payment_hand_over.h"
#include "ordering/utils/route_push_guard.h"
#include "printing/printing/printing.h"
#include "resources/s.h"
#include "services/save_order_helper.h"
#include "data/entities/catalogue/unit_product.h"

namespace {

std::optional<Permission> sharedPermissionOf(const QString& key) {
    return enumFromName<Permission>(key);
}

bool sharedOrderInited(const OrderingOrderState& state) { return state.isInited; }

// The product machine has no addAfter: the event waits for its first initialised state.
template <class E>
void sharedAddToProductsWhenInited(OrderingProductBloc* products, E event) {
    if (!products || products->isClosed()) return;
    if (products->state().isInited) {
        products->add(std::move(event));
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    auto pending = std::make_shared<E>(std::move(event));
    *connection = QObject::connect(products, &BlocBase::stateChanged, products,
                                   [products, connection, pending] {
                                       if (!products->state().isInited) return;
                                       QObject::disconnect(*connection);
                                       if (!products->isClosed()) products->add(std::move(*pending));
                                   });
}

}  // namespace

OrderingMachines::OrderingMachines() = default;
OrderingMachines::~OrderingMachines() = default;
OrderingMachines::OrderingMachines(OrderingMachines&&) noexcept = default;
OrderingMachines& OrderingMachines::operator=(OrderingMachines&&) noexcept = default;

void OrderingMachines::close() {
    if (order) order->closeAndDeleteLater();
    if (products) {
        products->closeGrid();
        products->closeAndDeleteLater();
    }
    if (stock) {
        stock->close();
        stock->deleteLater();
    }
}

namespace SharedBlocFuncs {

OrderingOrderEnvironment standardOrderEnvironment() {
    OrderingOrderEnvironment env;
    auto& locator = ServiceLocator::instance();
    auto settings = locator.getOrNull<SettingUseCase>();
    auto products = locator.getOrNull<ProductUseCase>();
    auto orders = locator.getOrNull<OrderUseCase>();
    auto promotions = locator.getOrNull<PromotionUseCase>();
    auto shopOptions = [settings] { return settings ? settings->getShopOptionsLocal() : ShopOptions{}; };
    env.shopOptions = shopOptions;
    if (auto cashier = locator.getOrNull<OrderingCashierPort>()) env.sendToCashier = cashier->send;
    env.session = [shopOptions] {
        OrderSession session;
        session.shopId = CommonFunc::getShopId();
        session.accountId = CommonFunc::getAccountId().value_or(0);
        session.tax = OrderTaxSettings::fromShopOptions(shopOptions());
        session.now = Clock::instance().now();
        session.newLocalId = [] { return CommonFunc::randomId(); };
        session.newCodePart = [](const QString& seed) { return CommonFunc::generateRandomId(seed); };
        if (const auto device = CommonFunc::getLoginDevice()) {
            session.loginDeviceCode = device->deviceCode;
        }
        return session;
    };
    env.moneyContext = [shopOptions] {
        OrderMoneyContext context;
        context.shopOptions = shopOptions();
        context.now = Clock::instance().now();
        return context;
    };
    env.promotions = promotions.get();
    if (promotions) {
        // Plain lambdas around the use case's own coroutines: no capture lives in a frame.
        env.unlockCodesOnDiscard = [promotions](std::vector<Promotion> applied, Order order,
                                                std::optional<OrderCustomer> customer,
                                                QSet<QString> released,
                                                std::vector<Promotion> baselinePromotions,
                                                std::optional<Order> baseline) {
            return promotions->unlockPromotionCodesOnDiscard(
                std::move(applied), std::move(order), std::move(customer), std::move(released),
                std::move(baselinePromotions), std::move(baseline));
        };
        env.retryPendingUnlocks = [promotions] { return promotions->retryPendingUnlocks(); };
    }
    if (products) {
        env.loadProduct = [products](std::int64_t id) { return products->loadProduct(id); };
    }
    if (orders) {
        env.loadStoredOrder = [orders](const QString& id) { return orders->loadOrder(id); };
    }
    // A shop without a new-order status of its own still stores its orders as new ones.
    if (orders) env.newOrderStatusId = [orders] { return std::optional<std::int64_t>(orders->newOrderStatusId()); };
    env.canOrder = [] { return ShiftManager::instance().canOrder(); };
    env.checkPermission = [](const QString& key) {
        const auto permission = sharedPermissionOf(key);
        return permission ? PermissionExt::checkAndNoti(*permission) : false;
    };
    env.isGranted = [](const QString& key) {
        const auto permission = sharedPermissionOf(key);
        return permission && PermissionExt::isGranted(*permission);
    };
    env.showToastError = [](const QString& text) { ViewUtils::showToastError(text); };
    env.showToastSuccess = [](const QString& text) { ViewUtils::showToastSuccess(text); };
    env.log = [](const QString& line) { Log::d(line); };
    env.isCashier = [] { return CommonFunc::isCashier(); };
    // The container's saver (registered with the queue by ServicesConfig): one queue road for
    // every screen that saves.
    if (auto helper = locator.getOrNull<SaveOrderHelper>()) {
        // The helper lives in this function object, which the order machine keeps while it
        // runs; no capture sits in a coroutine frame.
        env.saveOrder = [helper](Order order, OrderProcessingPriority priority, OrderSource source,
                                 int syncDelay, bool onlineFlg) {
            SaveOrderHelper::Options options;
            options.onlineFlg = onlineFlg;
            options.syncDelay = syncDelay;
            return helper->saveOrder(std::move(order), priority, source, options);
        };
    }
    // Kitchen tickets, cancel slips and provisional bills go to the shop's one print queue,
    // which toasts each outcome and keeps failed tickets for the print-failures page.
    env.print = [](Order order, TypePrint kind) -> QCoro::Task<OrderingPrintOutcome> {
        PrintOrderOptions options;
        options.typePrint = kind;
        const PrintResult result = co_await Printing::i().print(std::move(order), options);
        OrderingPrintOutcome outcome;
        outcome.success = result.isSuccess();
        for (const QString& id : result.itemPrinted) outcome.itemPrinted.push_back(id);
        co_return outcome;
    };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    if (auto database = locator.getOrNull<AppDatabase>(); database && orders) {
        env.reflex = OrderReflexEnvironment::standard(*database, *orders);
    }
    return env;
}

std::shared_ptr<ProductStockFeed> standardStockFeed() {
    if (auto feed = ServiceLocator::instance().getOrNull<ProductStockFeed>()) return feed;
    return StockWatchHub::create([](const std::vector<std::int64_t>&) {
        return ProductStockFeed::Records{};
    });
}

OrderingOrderBloc* createOrderBloc(OrderProductCounter* counter, bool onlineFlg, bool pickerMode,
                                   std::optional<OrderingOrderEnvironment> environment) {
    return new OrderingOrderBloc(environment ? std::move(*environment) : standardOrderEnvironment(),
                                 counter, pickerMode, onlineFlg);
}

OrderingMachines createMachines(std::optional<std::int64_t> tableId, bool onlineFlg,
                                MachineSources sources) {
    OrderingMachines machines;
    machines.productCounter = std::make_shared<ProductCounter>();
    machines.orderCounter = std::make_unique<OrderProductCounter>();
    auto products = ServiceLocator::instance().getOrNull<ProductUseCase>();
    machines.stock = new OrderingStockCubit(
        sources.stock ? sources.stock : standardStockFeed(), machines.productCounter,
        [products](const std::vector<std::int64_t>& ids) {
            std::vector<Product> out;
            if (!products) return out;
            for (std::int64_t id : ids) {
                if (auto product = products->loadProduct(id)) out.push_back(*product);
            }
            return out;
        });
    machines.products = new OrderingProductBloc(
        sources.products ? std::move(*sources.products) : OrderingProductEnvironment::standard(),
        sources.pickerMode, tableId);
    machines.order = createOrderBloc(machines.orderCounter.get(), onlineFlg, sources.pickerMode,
                                     std::move(sources.order));
    // The order machine owns its counter's change hook (it keeps the crash draft with it), so
    // the stock machine's counter follows the order's states instead.
    std::weak_ptr<ProductCounter> shared = machines.productCounter;
    OrderProductCounter* lines = machines.orderCounter.get();
    QObject::connect(machines.order, &BlocBase::stateChanged, machines.order, [shared, lines] {
        auto counter = shared.lock();
        if (counter && counter->map() != lines->values()) counter->setMap(lines->values());
    });
    return machines;
}

void setCallbacksForBlocs(
    OrderingOrderBloc* order, OrderingProductBloc* products, OrderingStockCubit* stock,
    std::function<void()> savedCallback,
    std::function<void(const std::map<std::int64_t, double>& remaining)> onShortage) {
    if (!order) return;
    order->savedCallback = std::move(savedCallback);
    if (!stock || stock->onStockShortage) return;
    QPointer<OrderingOrderBloc> o(order);
    QPointer<OrderingProductBloc> p(products);
    stock->onStockShortage = [o, p, onShortage = std::move(onShortage)](
                                 const OrderingStockCubit::Shortage& shortage) {
        std::vector<std::int64_t> ids;
        std::map<std::int64_t, double> remaining;
        for (const auto& [id, merged] : shortage) {
            ids.push_back(id);
            remaining[id] = merged.remaining();
        }
        if (o) o->add(OnDeleteOrderItem{std::nullopt, ids});
        if (p) p->add(OnAdjustProductQuantity::reset(ids));
        if (onShortage) onShortage(remaining);
    };
}

void setAddedCallback(OrderingOrderBloc* order, std::function<void()> callback) {
    if (!order) return;
    QPointer<OrderingOrderBloc> o(order);
    order->addedCallback = [o, callback = std::move(callback)] {
        if (o && o->state().onlyOneProduct && callback) callback();
    };
}

void wrapCallbacks(OrderingOrderBloc* order, std::function<void(bool fromPayment)> saved) {
    if (!order) return;
    order->savedCallback = [saved = std::move(saved)] {
        if (saved) saved(false);
    };
}

CallbackBackup backupCallbacks(const OrderingOrderBloc* order) {
    if (!order) return {};
    return CallbackBackup{order->savedCallback, order->addedCallback};
}

void restoreCallbacks(OrderingOrderBloc* order, const CallbackBackup& backup) {
    if (!order) return;
    order->savedCallback = backup.savedCallback;
    order->addedCallback = backup.addedCallback;
}

QCoro::Task<void> tapProduct(OrderingMachines* machines, Product product, bool isLongPress,
                             OrderingTapPages pages) {
    if (!machines || !product.productId) co_return;
    QPointer<OrderingOrderBloc> order = machines->order;
    QPointer<OrderingProductBloc> products = machines->products;
    const std::int64_t productId = *product.productId;
    const std::int64_t type = product.productType.value_or(1);
    std::optional<PickedProduct> picked;
    if (type == 2 || type == 3) {
        if (pages.serviceItem) picked = co_await pages.serviceItem(product);
    } else if (type == 10) {
        if (pages.hourlyPreview) picked = co_await pages.hourlyPreview(product);
    } else if (!product.needConfig() && !isLongPress &&
               !product.serviceSubjectConfigJson.value_or(QString()).contains(
                   QStringLiteral("\"enable\":1"))) {
        picked = PickedProduct{product, std::nullopt};
    } else if (pages.configure) {
        picked = co_await pages.configure(product);
    }
    if (!picked) co_return;
    const double quantity = picked->setup ? picked->setup->quantity : 1.0;
    if (products) products->add(OnAdjustProductQuantity::one(productId, quantity));
    if (order) order->add(OnAddOrderItem{{*picked}, {}});
}

void addItems(OrderingOrderBloc* order, OrderingProductBloc* products,
              std::vector<PickedProduct> items, std::function<void()> onFinished) {
    if (items.empty()) return;
    auto done = std::make_shared<int>(0);
    auto finished = [done, onFinished = std::move(onFinished)] {
        if (++*done == 2 && onFinished) onFinished();
    };
    std::vector<std::pair<std::int64_t, double>> quantities;
    for (const PickedProduct& item : items) {
        quantities.emplace_back(item.product.productId.value_or(0),
                                item.setup ? item.setup->quantity : 1.0);
    }
    OnAdjustProductQuantity adjust;
    adjust.quantities = std::move(quantities);
    adjust.onFinished = finished;
    sharedAddToProductsWhenInited(products, std::move(adjust));
    if (order) order->addAfter(OnAddOrderItem{std::move(items), finished}, sharedOrderInited);
}

void adjustBadgesWhenReady(OrderingProductBloc* products, OnAdjustProductQuantity adjust) {
    sharedAddToProductsWhenInited(products, std::move(adjust));
}

void setDefaultProducts(OrderingOrderBloc* order, OrderingProductBloc* products,
                        std::optional<QString> data, std::function<void()> onFinished) {
    auto catalogue = ServiceLocator::instance().getOrNull<ProductUseCase>();
    if (!catalogue || !products) return;
    if (data && data->isEmpty()) data.reset();
    const std::vector<std::pair<Product, OrderItemSpec>> loaded = catalogue->loadDefaultProducts(data);
    if (loaded.empty()) return;
    std::vector<Product> plain;
    for (const auto& [product, setup] : loaded) plain.push_back(product);
    const std::vector<Product> priced = products->adjustProductsPrice(plain);
    std::vector<PickedProduct> items;
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        const Product& product = i < priced.size() ? priced[i] : loaded[i].first;
        OrderItemSpec setup = loaded[i].second;
        if (!setup.unitId) {
            setup.price = product.price;
        } else {
            for (const UnitProduct& unit : product.units.items()) {
                if (unit.unitId == setup.unitId) {
                    setup.price = unit.price.value_or(0);
                    break;
                }
            }
        }
        items.push_back(PickedProduct{product, setup});
    }
    addItems(order, products, std::move(items), std::move(onFinished));
}

void setScreenCallbacks(const OrderingMachines& machines, std::function<void()> onSaved,
                        std::function<void()> onPay) {
    setCallbacksForBlocs(machines.order, machines.products, machines.stock, std::move(onSaved),
                         [](const std::map<std::int64_t, double>&) {
                             ViewUtils::showToastError(S::current().productOutOfStock());
                         });
    setAddedCallback(machines.order, std::move(onPay));
}

void saveAndLeave(OrderingOrderBloc* order, std::optional<TypePrint> kind, bool isApprove) {
    if (!order) return;
    OnSaveOrder save;
    save.typePrint = kind;
    save.isLeave = true;
    save.refreshAfterSave = false;
    save.isApprove = isApprove;
    order->add(std::move(save));
}

void rejectOrder(OrderingOrderBloc* order, const QString& reason, bool printCancelBill,
                 bool pendingOnly) {
    if (!order) return;
    if (pendingOnly) {
        order->add(OnRejectOrderItemPending{});
        return;
    }
    OnCancelOrder cancel;
    cancel.reason = reason;
    cancel.printCancelBill = printCancelBill;
    order->add(std::move(cancel));
}

void selectTakeAwayChannel(OrderingProductBloc* products, bool takeAway) {
    if (!products) return;
    const auto& channels = products->state().allSaleChannels;
    if (channels.empty()) return;
    constexpr std::int64_t kTakeAwayChannel = 24;
    constexpr std::int64_t kAtShopChannel = 10;
    const std::int64_t wanted = takeAway ? kTakeAwayChannel : kAtShopChannel;
    const SaleChannel* chosen = &channels.front();
    for (const SaleChannel& channel : channels) {
        if (channel.channelId == wanted) {
            chosen = &channel;
            break;
        }
    }
    products->add(OnSelectSaleChannel{*chosen});
}

QCoro::Task<OrderingLeaveAnswer> askToLeave(QWidget* screen, OrderingOrderBloc* order,
                                            bool releaseCodes) {
    QPointer<QWidget> self(screen);
    QPointer<OrderingOrderBloc> held(order);
    if (!held) co_return OrderingLeaveAnswer::leave;
    if (held->checkOrderHasChanges()) {
        ViewUtils::ConfirmDialogArgs dialog;
        dialog.title = S::current().exit();
        dialog.message = S::current().keepChangeOrder();
        dialog.noText = S::current().no();
        dialog.yesText = S::current().keep();
        const std::optional<bool> answer = co_await ViewUtils::showConfirmDialog(screen, dialog);
        if (!self || !answer) co_return OrderingLeaveAnswer::stay;
        if (*answer) co_return OrderingLeaveAnswer::keep;
    }
    if (held && releaseCodes) co_await held->unlockPromotionCodesOnDiscard();
    co_return self ? OrderingLeaveAnswer::leave : OrderingLeaveAnswer::stay;
}

bool openPayment(QWidget* screen, const OrderingMachines& machines, bool onlineFlg,
                 RoutePushGuard& guard, std::function<void()> onPaid) {
    OrderingOrderBloc* order = machines.order;
    if (!order || guard.busy()) return false;
    if (!ShiftManager::instance().canOrder()) return false;
    if (!PermissionExt::checkAndNoti(Permission::payInvoice)) return false;
    order->add(OnToggleOrderReflexing{false});
    OrderingPaymentRequest request;
    request.order = order->orderForPayment();
    request.customer = order->state().customer;
    request.onlineFlg = onlineFlg;
    QPointer<OrderingStockCubit> stock = machines.stock;
    request.getMaxSelectableQuantities = [stock](const std::vector<std::int64_t>& ids) {
        return stock ? stock->getMaxSelectableQuantities(ids)
                     : std::map<std::int64_t, std::optional<double>>{};
    };
    request.productCounter = machines.productCounter.get();
    auto paid = std::make_shared<bool>(false);
    request.onSaved = [paid, onPaid = std::move(onPaid)] {
        *paid = true;
        if (onPaid) onPaid();
    };
    request.onBack = [] {};
    request.offAutoIds = order->state().offAutoIds;
    request.editable = true;
    QPointer<OrderingOrderBloc> watched(order);
    const bool pushed = guard.push(
        Navigator::maybeOf(screen), QString::fromLatin1(OrderingPaymentHandOver::kRoute),
        OrderingPaymentHandOver::arguments(request), [watched, paid](const QVariant&) {
            if (!watched || *paid) return;
            watched->add(OnReloadOrderFromDatabase{});
            watched->add(OnToggleOrderReflexing{true});
        });
    if (!pushed) order->add(OnToggleOrderReflexing{true});
    return pushed;
}

}  // namespace SharedBlocFuncs
