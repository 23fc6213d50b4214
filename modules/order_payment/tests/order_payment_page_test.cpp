// The checkout page over the real state machine and order store: paying, leaving, scanning,
// the customer display and the route; and the pure readings the page shows.

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "common/controls/bars/c_app_bar_action.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/numbers/numpad.h"
#include "common/models/num_config.h"
#include "order_payment/bloc/order_payment_scan_mode.h"
#include "order_payment/bloc/order_payment_state_method_ext.h"
#include "order_payment/pages/order_payment_page.h"
#include "order_payment/pages/order_payment_routes.h"
#include "order_payment/widgets/payment_methods.h"
#include "order_payment/widgets/payment_number_keyboard.h"
#include "order_payment/widgets/payment_total_amount.h"
#include "common/enums/permission.h"
#include "order_payment_fixture.h"

namespace {

TEST(OrderPaymentScanModesTest, StoredKeysReadAsModesAndNeverAsAnEmptyList) {
    using M = OrderPaymentScanMode;
    const struct {
        const char* name;
        QStringList keys;
        QList<M> modes;
    } cases[] = {
        {"unknown keys dropped, order kept", {"customer", "xyz", "prepaid"}, {M::customer, M::prepaid}},
        {"nothing stored", {}, {M::prepaid}},
        {"keys are case-sensitive", {"Prepaid"}, {M::prepaid}},
        {"repeats kept", {"promotion", "promotion"}, {M::promotion, M::promotion}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OrderPaymentScanModes::parseOrderPaymentScanModes(c.keys), c.modes);
    }
}

TEST(OrderPaymentHintMoneyTest, SuggestsTheRemainderRoundedUpToEachBanknote) {
    const QList<double> vnd{1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000, 500000};
    const struct {
        const char* name;
        double total;
        double paidBefore;
        QList<double> notes;
        int moneyDecimals;
        QList<double> expected;
    } cases[] = {
        {"five at most", 123000, 0, vnd, 0, {123000, 124000, 125000, 130000, 140000}},
        {"one banknote is enough", 123000, 0, {500000}, 0, {500000}},
        {"nothing left to pay", 50000, 50000, vnd, 0, {}},
        {"no banknote list", 123000, 0, {}, 0, {}},
        {"zero and negative notes ignored", 12000, 0, {0, -5000, 10000}, 0, {20000}},
        {"a note listed twice counts once", 12000, 0, {10000, 10000}, 0, {20000}},
        {"decimals", 10.25, 0, {0.5, 1}, 2, {10.5, 11}},
        {"earlier payments lower the remainder", 120000, 50000, {10000}, 0, {70000}},
    };
    const NumConfig saved = NumConfig::current();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NumConfig config = saved;
        config.currencyDecimal = c.moneyDecimals == 0 ? QStringLiteral("never") : QStringLiteral("not-zero");
        config.currencyNumberOfDecimalPlaces = c.moneyDecimals;
        NumConfig::setCurrent(config);
        Order order(QStringLiteral("H1"), 77);
        order.grandTotal = c.total;
        OrderPaymentState state = OrderPaymentState::initial(order);
        state.denominations = c.notes;
        if (c.paidBefore > 0) {
            PaymentMethodDto earlier;
            earlier.pay = c.paidBefore;
            state.oldMethods << earlier;
        }
        EXPECT_EQ(OrderPaymentStateMethodExt::returnListHintMoney(state), c.expected);
    }
    NumConfig::setCurrent(saved);
}

TEST(OrderPaymentLeaveGuardTest, OnlyCustomerAdjustmentsAndNoteCountAsChanges) {
    Order before(QStringLiteral("G1"), 77);
    const struct {
        const char* name;
        std::function<void(Order&)> edit;
        bool changed;
    } cases[] = {
        {"untouched", [](Order&) {}, false},
        {"note from absent to empty", [](Order& o) { o.note = QString(); }, false},
        {"note written", [](Order& o) { o.note = QStringLiteral("ít đá"); }, true},
        {"customer", [](Order& o) { o.customerId = 9; }, true},
        {"discount amount", [](Order& o) { o.discountPrice = 1000; }, true},
        {"surcharge percent", [](Order& o) { o.surchargePercent = 5; }, true},
        {"tax percent", [](Order& o) { o.taxPercent = 8; }, true},
        {"payments are not compared",
         [](Order& o) {
             PaymentMethodDto cash;
             cash.pay = 1000;
             OrderPaymentMethodExt::addPaymentMethods(o, {cash});
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Order after = before.clone();
        c.edit(after);
        EXPECT_EQ(OrderPaymentPage::hasChanges(before, after), c.changed);
    }
    EXPECT_FALSE(OrderPaymentPage::hasChanges(std::nullopt, before))
        << "before the first initialised state there is nothing to lose";
}

class OrderPaymentPageTest : public OrderPaymentTest {
public:
    void SetUp() override {
        OrderPaymentTest::SetUp();
        host_ = std::make_unique<WindowHost>();
        host_->resize(1280, 720);
        host_->show();
        host_->navigator()->openPage(new QWidget, {QStringLiteral("/home"), {}});
    }

    void TearDown() override {
        host_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OrderPaymentTest::TearDown();
    }

    OrderPaymentPageEnvironment pageEnvironment() {
        OrderPaymentPageEnvironment env;
        env.checkout = [this] {
            OrderPaymentEnvironment checkout = environment();
            auto save = checkout.saveOrder;
            // What the pay controls showed while the commit was saving.
            checkout.saveOrder = [this, save](Order o, OrderProcessingPriority p, OrderSource s,
                                              SaveOrderHelper::Options options)
                -> QCoro::Task<SaveOrderResult> {
                if (page_ && page_->keyboard()) padEnabledDuringSave_ << page_->keyboard()->isPadEnabled();
                co_return co_await save(std::move(o), p, s, options);
            };
            checkout.denominations = [this] { return denominations_; };
            return checkout;
        };
        env.showOnCustomerDisplay = [this](const Order& o) { displayed_ << o.localId; };
        env.lockTable = [this](std::int64_t id) { locked_ << id; };
        env.afterSaveOrPay = [this] {
            ++staffLocks_;
            events_ << QStringLiteral("staff lock");
        };
        env.showInvoiceAfterPayment = [this](QString localId) -> QCoro::Task<void> {
            events_ << QStringLiteral("bill ") + localId;
            co_return;
        };
        env.findAssetByType = [this](std::int64_t type) -> std::optional<Asset> {
            for (const Asset& a : assets_) {
                if (a.type == type) return a;
            }
            return std::nullopt;
        };
        env.showToastError = [this](const QString& m) { toasts_ << m; };
        env.showToastSuccess = [this](const QString& m) { successes_ << m; };
        env.askKeepChanges = [this](QWidget*) -> QCoro::Task<std::optional<bool>> {
            ++leaveAsked_;
            co_return leaveAnswer_;
        };
        env.saveOrderChanges = [this](Order o) -> QCoro::Task<bool> {
            savedChanges_ << o;
            co_return true;
        };
        return env;
    }

    OrderPaymentPage* open(const Order& o) {
        OrderPaymentPageArgs args;
        args.order = o;
        args.onPaid = [this] { ++onPaid_; };
        args.onBack = [this] { ++onBack_; };
        page_ = new OrderPaymentPage(args, pageEnvironment());
        host_->navigator()->openPage(page_, {QStringLiteral("/sales/order_payment"), {}});
        EXPECT_TRUE(driveClock([this] { return page_->bloc()->state().isInited && page_->scanReady(); }));
        return page_;
    }

    bool pageIdle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        return driveClock([this] { return !page_->bloc()->isProcessing(); });
    }

    // With ZENTIL_SHOTS_DIR set, the window as the cashier sees it, for review.
    void shot(const QString& name) {
        const QString dir = qEnvironmentVariable("ZENTIL_SHOTS_DIR");
        if (dir.isEmpty()) return;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        host_->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    int routeCount() const { return static_cast<int>(host_->navigator()->routes().size()); }

    std::unique_ptr<WindowHost> host_;
    QPointer<OrderPaymentPage> page_;
    QStringList displayed_;
    QList<std::int64_t> locked_;
    QStringList successes_;
    QList<bool> padEnabledDuringSave_;
    QList<Order> savedChanges_;
    std::optional<bool> leaveAnswer_;
    QList<double> denominations_;
    int leaveAsked_ = 0;
    int onPaid_ = 0;
    int onBack_ = 0;
    int staffLocks_ = 0;
    QStringList events_;
};

TEST_F(OrderPaymentPageTest, APaymentSavesAndPrintsOnceClosesThePageAndRunsTheCallerAfter) {
    const Order o = tableOrder(432000);
    OrderPaymentPage* page = open(o);
    ASSERT_TRUE(page->isTabletLayout());
    ASSERT_TRUE(driveClock([&] { return page->keyboard()->isPadEnabled(); }))
        << "cash is preselected with the whole amount, so the keypad is live";
    shot(QStringLiteral("checkout-tablet-1280x720"));

    page->onPay();
    page->onPay();  // the second tap of a double tap
    ASSERT_TRUE(driveClock([&] { return onPaid_ == 1 && staffLocks_ == 1; }));

    EXPECT_EQ(saves_, 2) << "one commit, then its print record";
    ASSERT_FALSE(padEnabledDuringSave_.isEmpty());
    EXPECT_FALSE(padEnabledDuringSave_.first()) << "the keypad is off while paying";
    EXPECT_EQ(countPrints(TypePrint::payment), 1);
    EXPECT_EQ(successes_, QStringList{QStringLiteral("Thanh toán đơn hàng thành công")});
    EXPECT_EQ(locked_, QList<std::int64_t>{5});
    EXPECT_TRUE(driveClock([&] { return page_.isNull(); }));
    EXPECT_EQ(routeCount(), 1);
    EXPECT_FALSE(draft("order")) << "a finished checkout leaves no draft to resume";
}

TEST_F(OrderPaymentPageTest, TheBillIsShownAfterAPaymentOnlyWhenTheShopAsksAndBeforeTheStaffLock) {
    for (const int shown : {1, 0}) {
        SCOPED_TRACE(shown);
        shop_.displayOrderInfoAfterPayment = shown;
        events_.clear();
        onPaid_ = 0;
        staffLocks_ = 0;
        const Order o = tableOrder(120000);
        OrderPaymentPage* page = open(o);
        page->onPay();
        ASSERT_TRUE(driveClock([&] { return staffLocks_ == 1; }));
        const QStringList expected = shown ? QStringList{QStringLiteral("bill ") + o.localId, QStringLiteral("staff lock")}
                                           : QStringList{QStringLiteral("staff lock")};
        EXPECT_EQ(events_, expected);
        ASSERT_TRUE(driveClock([&] { return page_.isNull(); }));
    }
}

TEST_F(OrderPaymentPageTest, TheKeypadAndPayButtonWaitForAMethodAndForIdle) {
    assets_[0].defaultFlg = 0;  // nothing preselected
    OrderPaymentPage* page = open(tableOrder(100000));
    EXPECT_FALSE(page->keyboard()->isPadEnabled());
    page->onPay();
    EXPECT_TRUE(pageIdle());
    EXPECT_EQ(saves_, 0) << "no method chosen: paying is refused";

    page->bloc()->add(OnSelectNewAsset{bank()});
    EXPECT_TRUE(driveClock([&] { return page->keyboard()->isPadEnabled(); }));
    // What the controls show the moment a handler starts (the page's own listener runs first).
    QList<bool> whileBusy;
    QObject::connect(page->bloc(), &BlocBase::processingChanged, page, [&](bool busy) {
        if (busy) whileBusy << (page->keyboard()->isPadEnabled() || page->keyboard()->payButton()->isEnabled());
    });
    page->bloc()->add(OnUpdateOrderPayment{page->bloc()->state().order(), false});
    EXPECT_TRUE(pageIdle());
    EXPECT_EQ(whileBusy, QList<bool>{false}) << "an event in flight disables keys and pay button";
    EXPECT_TRUE(page->keyboard()->isPadEnabled());
}

TEST_F(OrderPaymentPageTest, ThePhonePayButtonShowsWhatIsLeftAfterEarlierPayments) {
    host_->resize(400, 800);
    Order o = tableOrder(120000);
    PaymentMethodDto earlier;
    earlier.assetId = 2;
    earlier.assetName = QStringLiteral("Chuyển khoản");
    earlier.pay = 50000;
    OrderPaymentMethodExt::addPaymentMethods(o, {earlier});
    OrderPaymentPage* page = open(o);
    ASSERT_TRUE(driveClock([&] { return !page->isTabletLayout() && page->payButton(); }));
    shot(QStringLiteral("checkout-phone-400x800"));
    EXPECT_EQ(page->payButton()->label().value_or(QString()),
              QStringLiteral("Thanh toán - ") + NumberFormatUtils::format(70000.0));
    EXPECT_EQ(PaymentTotalAmount::amountOf(page->bloc()->state().order()), 70000);
}

TEST_F(OrderPaymentPageTest, LeavingAsksOnlyAboutComparedFieldsAndKeepsThePageWhenDismissed) {
    OrderPaymentPage* page = open(tableOrder(100000));
    ASSERT_TRUE(driveClock([&] { return page->leaveGuardSnapshot().has_value(); }));

    page->bloc()->add(OnSelectNewAsset{bank()});
    ASSERT_TRUE(pageIdle());
    EXPECT_TRUE(QCoro::waitFor(page->handlePop())) << "a changed method alone is no change";
    EXPECT_EQ(leaveAsked_, 0);
}

TEST_F(OrderPaymentPageTest, ANoteChangedHereIsSavedOrDroppedAsTheCashierChooses) {
    const struct {
        const char* name;
        std::optional<bool> answer;
        bool leaves;
        int saved;
    } cases[] = {
        {"dismissed: stays, nothing saved", std::nullopt, false, 0},
        {"no: leaves without saving", false, true, 0},
        {"save: stays until saved, then closes", true, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        leaveAsked_ = 0;
        savedChanges_.clear();
        leaveAnswer_ = c.answer;
        OrderPaymentPage* page = open(tableOrder(100000));
        ASSERT_TRUE(driveClock([&] { return page->leaveGuardSnapshot().has_value(); }));
        Order changed = page->bloc()->state().order();
        changed.note = QStringLiteral("ít đá");
        page->bloc()->add(OnUpdateOrderPayment{changed, false});
        ASSERT_TRUE(driveClock([&] { return page->hasChanges(); }));
        EXPECT_EQ(QCoro::waitFor(page->handlePop()), c.leaves);
        EXPECT_EQ(leaveAsked_, 1);
        EXPECT_EQ(savedChanges_.size(), c.saved);
        if (c.saved) {
            EXPECT_EQ(savedChanges_[0].note, QStringLiteral("ít đá"));
            EXPECT_TRUE(driveClock([&] { return page_.isNull(); }));
        } else {
            host_->navigator()->removeRoute(Route::of(page));
            EXPECT_TRUE(driveClock([&] { return page_.isNull(); }));
        }
    }
}

TEST_F(OrderPaymentPageTest, TheCustomerDisplayGetsTheOrderAtStartAndOncePerNewVersion) {
    const Order o = tableOrder(100000);
    OrderPaymentPage* page = open(o);
    EXPECT_EQ(displayed_, QStringList{o.localId});
    page->bloc()->add(OnChangeAutoIssueCardSelling{});
    ASSERT_TRUE(pageIdle());
    EXPECT_EQ(displayed_.size(), 1) << "a new state of the same order version is not sent";
    Order changed = page->bloc()->state().order();
    changed.note = QStringLiteral("x");
    page->bloc()->add(OnUpdateOrderPayment{changed, false});
    ASSERT_TRUE(pageIdle());
    EXPECT_EQ(displayed_.size(), 2);
}

TEST_F(OrderPaymentPageTest, AScannedPrepaidCardNeedsTheWalletFund) {
    OrderPaymentPage* page = open(tableOrder(100000));
    QCoro::waitFor(page->onListener(QStringLiteral("CARD000123")));
    EXPECT_EQ(toasts_, QStringList{QStringLiteral("Ví thẻ trả trước không tồn tại")});
    QCoro::waitFor(page->onListener(QString()));
    EXPECT_EQ(toasts_.size(), 1) << "an empty code is ignored";
}

TEST_F(OrderPaymentPageTest, ASecondCheckoutOfTheSameOrderClosesAtOnce) {
    const Order o = tableOrder(100000);
    open(o);
    OrderPaymentPageArgs args;
    args.order = o;
    QPointer<OrderPaymentPage> second = new OrderPaymentPage(args, pageEnvironment());
    host_->navigator()->openPage(second, {QStringLiteral("/sales/order_payment"), {}});
    EXPECT_EQ(second->bloc(), nullptr);
    EXPECT_TRUE(driveClock([&] { return second.isNull(); }));
    EXPECT_FALSE(page_.isNull());
    EXPECT_TRUE(OrderPaymentPage::openCheckouts().contains(o.localId));
}

TEST_F(OrderPaymentPageTest, TheAmountSheetReplacesThePrefilledAmountOnItsFirstKey) {
    QWidget* context = host_->navigator()->currentRoute()->content();
    std::optional<double> typed;
    PaymentNumberKeyboard::showAsModal(context, [&](double v) { typed = v; }, 50000);
    QWidget* sheet = host_->navigator()->currentRoute()->content();
    Numpad* pad = sheet->findChild<Numpad*>();
    ASSERT_NE(pad, nullptr);
    pad->handleKey(QStringLiteral("2"));
    pad->handleKey(QStringLiteral("5"));
    CButton* done = nullptr;
    for (CButton* b : sheet->findChildren<CButton*>()) {
        if (b->label() == QStringLiteral("Xong")) done = b;
    }
    ASSERT_NE(done, nullptr);
    done->tap();
    EXPECT_EQ(typed, 25) << "the first key replaced 50 000, the second added to it";
    EXPECT_TRUE(driveClock([&] { return routeCount() == 1; }));
}

TEST_F(OrderPaymentPageTest, TheCashDrawerButtonIsOfferedOnlyToAllowedUsersOnTablets) {
    const struct {
        const char* name;
        QSize window;
        bool allowed;
        bool offered;
    } cases[] = {
        {"tablet, allowed", {1280, 720}, true, true},
        {"tablet, not allowed", {1280, 720}, false, false},
        {"phone, allowed (a menu entry there)", {400, 800}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host_->resize(c.window);
        int opened = 0;
        OrderPaymentPageEnvironment env = pageEnvironment();
        env.canOpenCashDrawer = [&] { return c.allowed; };
        env.openCashDrawer = [&] { ++opened; };
        OrderPaymentPageArgs args;
        args.order = tableOrder(100000);
        page_ = new OrderPaymentPage(args, env);
        host_->navigator()->openPage(page_, {QStringLiteral("/sales/order_payment"), {}});
        ASSERT_TRUE(driveClock([&] { return page_->bloc()->state().isInited; }));
        CAppBarAction* drawer = nullptr;
        for (CAppBarAction* a : page_->findChildren<CAppBarAction*>()) {
            if (a->fields().label == QStringLiteral("Mở két tiền")) drawer = a;
        }
        EXPECT_EQ(drawer != nullptr, c.offered);
        if (drawer) {
            drawer->fields().onTap();
            EXPECT_EQ(opened, 1);
        }
        host_->navigator()->removeRoute(Route::of(page_));
        ASSERT_TRUE(driveClock([&] { return page_.isNull(); }));
    }
}

TEST_F(OrderPaymentPageTest, ATappedSuggestionFillsTheAmountIsTickedAndShowsTheChange) {
    denominations_ = {10000, 50000, 100000, 200000, 500000};
    OrderPaymentPage* page = open(tableOrder(432000));
    auto* methods = page->findChild<PaymentMethods*>();
    ASSERT_NE(methods, nullptr);
    auto titles = [&] {
        QStringList out;
        for (QWidget* card : methods->hintCards()) out << static_cast<CButton*>(card)->label().value_or(QString());
        return out;
    };
    auto ticked = [&] {
        QStringList out;
        for (QWidget* card : methods->hintCards()) {
            if (card->property("ticked").toBool()) out << static_cast<CButton*>(card)->label().value_or(QString());
        }
        return out;
    };
    const QString f450 = NumberFormatUtils::format(450000.0);
    EXPECT_EQ(titles(), (QStringList{NumberFormatUtils::format(440000.0), f450,
                                     NumberFormatUtils::format(500000.0),
                                     NumberFormatUtils::format(600000.0)}));
    EXPECT_TRUE(ticked().isEmpty());
    EXPECT_FALSE(methods->changeLine()->isVisibleTo(methods));

    static_cast<CButton*>(methods->hintCards()[1])->tap();
    EXPECT_EQ(ticked(), QStringList{f450});
    EXPECT_EQ(page->bloc()->changeAmount(), 18000);
    EXPECT_TRUE(methods->changeLine()->isVisibleTo(methods));
    shot(QStringLiteral("checkout-tablet-suggested-cash"));

    page->keyboard()->numpad()->handleKey(QStringLiteral("0"));
    EXPECT_TRUE(ticked().isEmpty()) << "one more digit is no longer the suggested amount";
}

TEST(OrderPaymentRoutesTest, TheRouteTakesOnlyItsArgumentType) {
    RouteSettings wrong{QString::fromLatin1(OrderPaymentRoutes::kOrderPayment), QVariant(42)};
    EXPECT_FALSE(OrderPaymentRoutes::generate(wrong));
    RouteSettings other{QStringLiteral("/sales/other"), QVariant::fromValue(OrderPaymentPageArgs{})};
    EXPECT_FALSE(OrderPaymentRoutes::generate(other));
    RouteSettings right{QString::fromLatin1(OrderPaymentRoutes::kOrderPayment),
                        QVariant::fromValue(OrderPaymentPageArgs{})};
    EXPECT_TRUE(OrderPaymentRoutes::generate(right));
}

TEST(OrderPaymentAppBarTest, ActionsFollowTheScreenTheBusinessAndTheShopsSwitches) {
    Order order(QStringLiteral("H1"), 77);
    OrderPaymentState state = OrderPaymentState::initial(order);
    state.quickChangePrintStamp = true;
    state.quickChangePrintKitchen = true;
    state.quickChangePrintPayment = true;
    OrderPaymentState takeOnly = state;
    takeOnly.shouldCompleteOrderAfterPayment = false;
    const struct {
        const char* name;
        const OrderPaymentState* state;
        bool tablet;
        bool laundry;
        bool cash;
        QStringList keys;
    } cases[] = {
        {"tablet: labelled switches, provisional bill and cash drawer buttons", &state, true, false,
         true, {"stamp", "kitchen", "bill", "note", "provisional", "cash", "more"}},
        {"tablet without the drawer right", &state, true, false, false,
         {"stamp", "kitchen", "bill", "note", "provisional", "more"}},
        {"phone: the customer in the bar, the rest in the menu", &state, false, false, true,
         {"customer", "stamp", "kitchen", "bill", "note", "more"}},
        {"laundry: its ticket replaces stamp and kitchen", &state, false, true, false,
         {"customer", "laundry", "bill", "note", "more"}},
        {"a payment that leaves the order as it is: no customer", &takeOnly, false, false, false,
         {"stamp", "kitchen", "bill", "note", "more"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OrderPaymentPage::appBarActionKeys(*c.state, c.tablet, c.laundry, c.cash), c.keys);
    }
}

TEST_F(OrderPaymentPageTest, TheMoreMenuOffersTheDiscountBehindTheCodeGateAndSwitchesOnlyChangeFlags) {
    bool mayAdjust = false;
    bool codeGate = true;
    auto env = [&] {
        OrderPaymentPageEnvironment e = pageEnvironment();
        e.isGranted = [&](const QString& key) {
            return mayAdjust && key == enumKey(Permission::allowOrderDiscountSurcharge);
        };
        e.discountCodeEnabled = [&] { return codeGate; };
        return e;
    };
    OrderPaymentPageArgs args;
    args.order = tableOrder(432000);
    page_ = new OrderPaymentPage(args, env());
    host_->navigator()->openPage(page_, {QStringLiteral("/sales/order_payment"), {}});
    ASSERT_TRUE(driveClock([this] { return page_->bloc()->state().isInited; }));

    SCMoreAction::Options options = page_->moreOptions();
    EXPECT_TRUE(options.discountOption);
    EXPECT_FALSE(options.surchargeOption);
    codeGate = false;
    EXPECT_FALSE(page_->moreOptions().discountOption);
    mayAdjust = true;
    options = page_->moreOptions();
    EXPECT_TRUE(options.discountOption);
    EXPECT_TRUE(options.surchargeOption);
    // Tablets have their own buttons for these.
    EXPECT_FALSE(options.printProvisionalOption);
    EXPECT_FALSE(options.openCashDrawerOption);

    // The bill switch asks the checkout to print on payment and prints nothing now.
    const int before = int(prints_.size());
    page_->bloc()->add(OnChangePrintFlagWithType{ChangePrintType::printPayment, false});
    ASSERT_TRUE(pageIdle());
    EXPECT_EQ(page_->bloc()->state().printOption.isPrintBillWhenPayment, 0);
    EXPECT_EQ(int(prints_.size()), before);
}

}  // namespace
