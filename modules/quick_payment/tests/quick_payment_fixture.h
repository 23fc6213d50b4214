#pragma once

// The quick-payment screen on a window: the checkout over the real order store (the checkout's
// fixture), the order machine over the order tests' small shop, the grid's catalogue, a stock
// feed the test fills, and fakes for the scanner look-up, the pages and the bill preview.

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <set>

#include "common/completer.h"
#include "common/controls/numbers/input_amount_dialog.h"
#include "common/services/log_utils.h"
#include "sales_core/cart/adjustment/edit_order_discharge_args.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/theme/app_dimen.h"
#include "common/enums/permission.h"
#include "order_payment_fixture.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/product/product_stock_feed.h"
#include "quick_payment/pages/quick_payment_page.h"
#include "select_product/multi/select_product_page.h"
#include "sales_core/cart/order/edit_order_item_page.h"
#include "tests/order/ordering_order_fixture.h"
#include "tests/product/ordering_product_fakes.h"

class QuickPaymentTest : public OrderPaymentTest {
public:
    void SetUp() override {
        OrderPaymentTest::SetUp();
        ASSERT_TRUE(orderDir_.isValid());
        orderBox_.open(orderDir_.path());
        savedDimen_ = AppDimen::current();
        setWidth(1280);
        world_.shop = shop_;
        granted_ = {enumKey(Permission::allowOrderDiscountSurcharge),
                    enumKey(Permission::changeProductSellingPrice),
                    enumKey(Permission::addEditOrder)};
        host_ = std::make_unique<WindowHost>();
        host_->resize(1280, 720);
        host_->show();
        host_->navigator()->openPage(new QWidget, {QStringLiteral("/home"), {}});
    }

    void TearDown() override {
        closePage();
        host_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppDimen::setCurrent(savedDimen_);
        orderBox_.close();
        OrderPaymentTest::TearDown();
    }

    void setWidth(double width) {
        AppDimen::setCurrent(AppDimen::fromSize(width, 720));
        if (host_) host_->resize(int(width), 720);
    }

    Product product(std::int64_t id, double price = 0) const {
        Product p = orderingProduct(id, price > 0 ? price : (id == 2 ? 35000 : 20000));
        return p;
    }

    bool isGranted(const QString& key) const { return granted_.count(key) > 0; }

    QuickPaymentEnvironment pageEnvironment() {
        QuickPaymentEnvironment env;
        env.checkout = [this] {
            OrderPaymentEnvironment checkout = environment();
            // The engine's recalculation of discounts and totals.
            checkout.moneyContext = [] {
                OrderMoneyContext context;
                context.now = Clock::instance().now();
                return context;
            };
            return checkout;
        };
        env.machines = [this] {
            SharedBlocFuncs::MachineSources sources;
            world_.shop = shop_;
            sources.order = world_.environment(&orderBox_);
            sources.products = grid_.environment();
            sources.stock = StockWatchHub::create([this](const std::vector<std::int64_t>& ids) {
                ProductStockFeed::Records out;
                for (std::int64_t id : ids) {
                    if (auto it = stock_.find(id); it != stock_.end()) out[id] = it->second;
                }
                return out;
            });
            return sources;
        };
        env.findProduct = [this](QString code, OrderingProductBloc*,
                                 ShopOptions) -> QCoro::Task<ProductByCodeResult> {
            lookups_ << code;
            ProductByCodeResult result;
            if (auto it = codes_.find(code); it != codes_.end()) result.item = it->second;
            co_return result;
        };
        env.handleOrderCode = [this](QWidget*, const QString& code) { orderCodes_ << code; };
        env.openSelectProduct = [this](QWidget*, SelectProductPageArgs args) {
            searches_.push_back(std::move(args));
        };
        env.showInvoiceAfterPayment = [this](QWidget*, Order) -> QCoro::Task<void> {
            ++previews_;
            co_await preview_.future();
        };
        env.showToastError = [this](const QString& m) { toasts_ << m; };
        env.bar.isGranted = [this](const QString& key) { return isGranted(key); };
        env.bar.checkAndNoti = [this](const QString& key) {
            if (isGranted(key)) return true;
            toasts_ << QStringLiteral("no permission");
            return false;
        };
        env.bar.more.isGranted = env.bar.isGranted;
        env.bar.more.isShiftOpen = [] { return true; };
        env.bar.adjustment.openEditor = [this](QWidget*, EditOrderDischargeArgs args)
            -> QCoro::Task<void> {
            editors_.push_back(std::move(args));
            co_return;
        };
        env.bar.adjustment.openTaxDialog = [this](QWidget*, InputAmountDialogFields fields) {
            taxDialogs_.push_back(std::move(fields));
        };
        env.bar.adjustment.showToastError = [this](const QString& m) { toasts_ << m; };
        env.lines.isGranted = env.bar.isGranted;
        env.lines.checkAndNoti = env.bar.checkAndNoti;
        env.lines.openEditor = [this](QWidget*, EditOrderItemPageArgs args) {
            lineEditors_.push_back(std::move(args));
        };
        return env;
    }

    QuickPaymentPage* open() {
        closePage();
        page_ = new QuickPaymentPage(pageEnvironment());
        host_->navigator()->openPage(page_, {QStringLiteral("/quick_payment"), {}});
        settle();
        EXPECT_TRUE(driveUntil([this] {
            return page_->paymentBloc() && page_->paymentBloc()->state().isInited;
        }));
        settle();
        return page_;
    }

    void closePage() {
        if (!page_) return;
        host_->navigator()->pop();
        page_ = nullptr;
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void settle() {
        for (int i = 0; i < 4; ++i) {
            orderingDrain();
            QEventLoop loop;
            QTimer::singleShot(1, &loop, &QEventLoop::quit);
            loop.exec();
        }
        orderingDrain();
    }

    bool driveUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 200; ++i) {
            orderingDrain();
            if (done()) return true;
            clock_.advance(std::chrono::milliseconds(100));
        }
        return done();
    }

    void addLine(QuickPaymentPage* page, std::int64_t id) {
        page->orderBloc()->add(OnAddOrderItem{{PickedProduct{product(id), std::nullopt}}, {}});
        settle();
    }

    void runScan(QuickPaymentPage* page, const QString& code) {
        runGuarded(page->onScan(code), "test scan");
        settle();
    }

    static std::size_t lineCount(QuickPaymentPage* page) {
        return page->orderBloc()->state().order().orderItems.size();
    }

    QTemporaryDir orderDir_;
    DraftBox orderBox_;
    OrderingWorld world_;
    GridWorld grid_;
    AppDimen savedDimen_ = AppDimen::current();
    std::unique_ptr<WindowHost> host_;
    QuickPaymentPage* page_ = nullptr;
    std::set<QString> granted_;
    std::map<QString, PickedProduct> codes_;
    std::map<std::int64_t, std::vector<ProductStock>> stock_;
    QStringList lookups_;
    QStringList orderCodes_;
    std::vector<SelectProductPageArgs> searches_;
    std::vector<EditOrderDischargeArgs> editors_;
    std::vector<InputAmountDialogFields> taxDialogs_;
    std::vector<EditOrderItemPageArgs> lineEditors_;
    int previews_ = 0;
    Completer<void> preview_;
};
