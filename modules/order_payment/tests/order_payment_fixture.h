#pragma once

// The checkout over a real order store, the real processing queue and saving helper, a drafts
// box in the same temporary folder, and fakes for the print queue, the provider page, the
// counter computer and the dialogs. Every outside call is recorded for the tests to read.

#include <QCoro/QCoroTask>

#include <deque>
#include <memory>

#include "common/utils/number_format_utils.h"
#include "data/entities/order/order_bill_info.h"
#include "draftor/draft_box.h"
#include "order_payment/bloc/order_payment_bloc.h"
#include "order_services_fakes.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "services/save_order_helper.h"

struct PaymentPrintJob {
    TypePrint kind;
    Order order;
};

class PaymentFakeCashier : public CashierLink {
public:
    QCoro::Task<CashierReply> sendMessageToCashier(Json message) override {
        sent.push_back(message);
        CashierReply reply{CashierReply::Status::success, {}, {}};
        if (replies.empty()) co_return reply;
        reply = replies.front();
        replies.pop_front();
        co_return reply;
    }
    std::vector<Json> sent;
    std::deque<CashierReply> replies;
};

// Set for a child process that works on its parent's store, drafts and terminal ledger.
inline constexpr char kOrderPaymentFolderVar[] = "ZENTIL_ORDER_PAYMENT_FOLDER";

class OrderPaymentTest : public OrderServicesTest {
public:
    static QString sharedFolder() { return qEnvironmentVariable(kOrderPaymentFolderVar); }
    QString folder() const { return sharedFolder().isEmpty() ? dir_.path() : sharedFolder(); }

    void SetUp() override {
        if (sharedFolder().isEmpty()) {
            OrderServicesTest::SetUp();
        } else {
            openOrders(folder(), codes_, database_, orders_);
            queue_ = std::make_unique<OrderProcessingService>(queueEnvironment());
        }
        drafts_.open(folder());
        S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
        SaveOrderHelper::Environment save;
        save.queue = queue_.get();
        save.isCashier = [this] { return cashier_; };
        save.acquireCode = [] { return QString(); };
        save.returnCode = [](const QString&) {};
        save.requestCodeFromCashier = []() -> QCoro::Task<std::optional<QString>> {
            co_return QStringLiteral("PDA00001");
        };
        save.syncOrderDirectly = [this](Order sent) -> QCoro::Task<DirectUploadOutcome> {
            DirectUploadOutcome out;
            out.isSuccess = true;
            out.order = sent;
            co_return out;
        };
        saver_ = std::make_unique<SaveOrderHelper>(std::move(save));
        PrintOptionDto print = PrintOptionDto::defaults().copyWith([](PrintOptionDto& p) {
            p.isPrintBillWhenPayment = 1;
            p.isPrintKitchenWhenPaymentTable = true;
        });
        shop_.printOption = print.parseToStringJson();
    }

    void TearDown() override {
        // Let the print record of a paid order finish its save before the store goes.
        driveClock([this] { return !queue_->isProcessing() && queue_->pendingCount() == 0; });
        if (bloc_) {
            bloc_->close();
            delete bloc_;
        }
        drafts_.close();
    }

    static Asset fund(std::int64_t id, const QString& name, std::int64_t type,
                      std::int64_t eWallet = 0, std::int64_t defaultFlg = 0) {
        Asset a;
        a.assetId = id;
        a.name = name;
        a.type = type;
        a.eWalletType = eWallet;
        a.defaultFlg = defaultFlg;
        a.shopId = 77;
        return a;
    }
    Asset cash() const { return assets_[0]; }
    Asset bank() const { return assets_[1]; }
    Asset terminal() const { return assets_[2]; }
    Asset wallet() const { return assets_[3]; }

    // A table order of 432,000 in one line, saved once.
    Order tableOrder(double total = 432000) {
        OrderItem item = line(QStringLiteral("T1"), QStringLiteral("L1"), 12);
        item.price = total / 12;
        Order o = order(QStringLiteral("T1"), {item});
        o.total = o.grandTotal = o.totalPrice = total;
        return orders_->saveOrder(o);
    }

    OrderPaymentEnvironment environment() {
        OrderPaymentEnvironment env;
        env.session = [] {
            OrderSession s;
            s.shopId = 77;
            s.accountId = 5;
            s.accountName = QStringLiteral("Thu ngân Hòa");
            return s;
        };
        env.shopOptions = [this] { return shop_; };
        env.assets = [this] { return assets_; };
        env.canCreateDebt = [] { return true; };
        env.isCashier = [this] { return cashier_; };
        env.newOrderStatusId = [this] { return orders_->loadNewOrderStatus()->statusId; };
        env.completedStatusId = [this] { return orders_->loadCompletedOrderStatus()->statusId; };
        env.saveOrder = [this](Order o, OrderProcessingPriority p, OrderSource s,
                               SaveOrderHelper::Options options) -> QCoro::Task<SaveOrderResult> {
            ++saves_;
            if (failSave_) co_return SaveOrderResult::failure(QStringLiteral("Mất kết nối"));
            co_return co_await saver_->saveOrder(std::move(o), p, s, options);
        };
        env.loadStoredOrder = [this](const QString& id) { return orders_->loadOrder(id); };
        env.scheduleSync = [this](const QString& id) { scheduled_.push_back({id, 0}); };
        env.startWatching = [this](const QString&) { watching_ = true; };
        env.stopWatching = [this] { watching_ = false; };
        env.prints.print = [this](Order o, TypePrint kind, std::optional<Json>,
                                  bool) -> QCoro::Task<PaymentPrintOutcome> {
            prints_.push_back({kind, o});
            PaymentPrintOutcome out;
            out.type = PrintResultType::success;
            for (const OrderItem& l : o.orderItems.items()) out.printedItemIds << l.orderProductLocalId;
            co_return out;
        };
        env.cardTerminal = cardTerminal_;
        env.cashierLink = &cashierLink_;
        env.printOptionDevice = [this] { return device_; };
        env.orderDeviceId = [] { return QStringLiteral("PDA1-D1-1.0"); };
        env.askPartialPayment = [this](double, double, bool) -> QCoro::Task<bool> {
            ++partialAsked_;
            co_return partialAnswer_;
        };
        env.askRetry = [this](QString, QString) -> QCoro::Task<bool> {
            ++retryAsked_;
            co_return retryAnswer_;
        };
        env.showToastError = [this](const QString& m) { toasts_ << m; };
        env.reportToChat = [this](const QString& title, const QString&, const Json& details) {
            chat_.push_back({title, details});
        };
        env.draftBox = &drafts_;
        return env;
    }

    OrderPaymentBloc* start(const Order& o, bool onlineFlg = false) {
        bloc_ = new OrderPaymentBloc(environment(), o, onlineFlg);
        bloc_->onSaved = [this](bool ok) { saved_ += ok ? 1 : 0; };
        OrderPaymentPageArgs args;
        args.order = o;
        bloc_->add(OnInitOrderPayment{args});
        EXPECT_TRUE(driveClock([this] { return bloc_->state().isInited; }));
        return bloc_;
    }

    void type(double amount) { bloc_->setAmountText(NumberFormatUtils::formatInput(amount)); }

    // The print record after payment has reached the stored order.
    bool printRecorded(const QString& localId) {
        return driveClock([&] { return orders_->loadOrder(localId)->numberOfBillsPrinted > 0; });
    }

    // Events are delivered through the event loop: let the queued ones start before asking
    // whether the machine is still busy.
    bool idle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        return driveClock([this] { return !bloc_->isProcessing(); });
    }

    std::optional<Json> draft(const char* key) {
        return drafts_.get(QStringLiteral("OrderPaymentBloc.") + QLatin1String(key));
    }

    int countPrints(TypePrint kind) const {
        return static_cast<int>(std::count_if(prints_.begin(), prints_.end(),
                                              [kind](const auto& j) { return j.kind == kind; }));
    }

    ShopOptions shop_;
    QList<Asset> assets_{fund(1, QStringLiteral("Tiền mặt"), 0, 0, 1),
                         fund(2, QStringLiteral("Chuyển khoản"), 1),
                         fund(3, QStringLiteral("mPOS"), 2, 4),
                         fund(4, QStringLiteral("MoMo"), 2, 1)};
    DraftBox drafts_;
    std::unique_ptr<SaveOrderHelper> saver_;
    OrderPaymentBloc* bloc_ = nullptr;
    CardTerminal* cardTerminal_ = nullptr;
    PaymentFakeCashier cashierLink_;
    Json device_ = Json::object();
    std::vector<PaymentPrintJob> prints_;
    std::vector<std::pair<QString, Json>> chat_;
    QStringList toasts_;
    int saves_ = 0;
    int saved_ = 0;
    int partialAsked_ = 0;
    bool partialAnswer_ = false;
    int retryAsked_ = 0;
    bool retryAnswer_ = true;
    bool failSave_ = false;
    bool watching_ = false;
};
