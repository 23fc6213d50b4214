#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "common/bloc/bloc.h"
#include "common/json.h"
#include "data/customer/prepaid_cards.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/fund/asset.h"
#include "data/entities/order/order.h"
#include "data/entities/printing/print_option_dto.h"
#include "data/entities/shop/shop_options.h"
#include "domain/order/order_remote_params.h"
#include "prepaid_card/top_up_calculator.h"
#include "printing/model/print_data.h"

// A top-up whose money was taken (paid at a provider, or cash in the drawer) but which the server
// has not confirmed yet. It is written down before the top-up is sent and removed only when the
// server confirms it, so a failure, a lost answer or a crash after the payment leaves a record
// that is retried with the same line and id: the server credits one top-up once per id.
struct PendingTopUp {
    TopUpData line;
    std::int64_t customerId = 0;
    std::int64_t cardRecordId = 0;  // the card's "id": "customer_treatment_card_id"
    QString cardId;
    QString scanCardId;
    QString customerName;
    QString customerTel;
    QString customerUsername;
    double oldBalance = 0;
    std::int64_t assetId = 0;
    QString assetName;
    // Whether a provider took the money (it cannot be handed back at the counter).
    bool paidAtProvider = false;
    QString paymentTransactionId;
    double bonus = 0;
    double newBalance = 0;
    double toPay = 0;
    double taxPercent = 0;
    double taxPrice = 0;
    Json taxSettings = Json::object();
    bool revenueCalculateWhenUseCard = false;
    std::optional<std::int64_t> departmentId;

    Json toJson() const;
    // None for anything that is not a whole record (a line without its local id included).
    static std::optional<PendingTopUp> fromJson(const Json& map);
    TopUpParams toParams() const;
};

struct TopUpState {
    bool isInit = true;
    bool readOnly = false;
    QList<Product> products;
    QList<Asset> assets;
    std::optional<Asset> currentAsset;
    std::optional<Product> currentProduct;
    std::optional<PrepaidCard> prepaidCard;
    double newBalance = 0;
    bool recalcRemainder = false;
    double totalPricePromotion = 0;
    bool rebuildAmount = false;
    std::optional<PrintOptionDto> printOption;
    std::optional<QString> customerUsername;
    QList<std::int64_t> selectedAssets;
    bool isSubmitting = false;
    double taxPercent = 0;
    double taxPrice = 0;
    TopUpTaxSettings taxSettings;
    bool revenueCalculateWhenUseCard = false;
    std::optional<std::int64_t> departmentId;
    // The amount field's text; written by the state machine only through NumberFormatUtils.
    QString amountText;
    // A paid top-up still waiting for the server's confirmation; while it exists the button
    // retries it and no new top-up starts.
    std::optional<PendingTopUp> pending;

    // The amount A (0 when the text cannot be read).
    double amount() const;
    // The amount to pay P.
    double amountToPay() const;
    // The copy of this state that the next event starts from: the one-shot flags cleared.
    TopUpState next() const;
};

struct TopUpEvent {
    struct Init {
        bool isViewBalance = false;
    };
    struct Scanned {
        QString code;
        QString customerUserName;
    };
    struct ChangeProduct {
        Product product;
    };
    struct ChangePrice {
        double price = 0;
    };
    struct ChangeTax {
        double percent = 0;
    };
    struct ChangeAsset {
        Asset asset;
    };
    struct RecalcRemainder {};
    struct SelectedAssets {
        Asset asset;
    };
    struct SaveConfig {
        std::function<void()> onSaved;
    };
    struct TopUp {
        std::function<void()> onDone;
    };
    // Gives up a pending top-up whose money is still at the counter (no provider took it).
    struct DiscardPending {};
};

// How the payment step of a top-up ended.
struct TopUpPayment {
    bool paid = false;
    QString transactionId;
};

struct TopUpEnvironment {
    std::function<QCoro::Task<std::vector<Product>>()> getListTopup;
    std::function<QCoro::Task<QList<Asset>>()> getAllAssets;
    std::function<QCoro::Task<std::optional<CustomerPrepaidCards>>(QString code, QString userName)> lookupCards;
    // The card-choice dialog: the chosen card, none when the cashier closed it.
    std::function<QCoro::Task<std::optional<PrepaidCard>>(QList<PrepaidCard> cards)> selectCard;
    std::function<std::optional<QStringList>()> savedFunds;
    std::function<QCoro::Task<void>(QStringList ids)> storeFunds;
    std::function<QCoro::Task<void>(Json options)> updateDeviceOptions;
    std::function<std::optional<QString>()> deviceCode;
    std::function<std::optional<std::int64_t>()> shopId;
    std::function<ShopOptions()> shopOptions;
    std::function<Order()> newLocalOrder;
    // The provider step for funds that need one (a terminal or the provider's payment page).
    std::function<QCoro::Task<TopUpPayment>(Asset fund, Order order, double amount)> pay;
    // True when the server confirmed the top-up; throws when no answer came.
    std::function<QCoro::Task<bool>(TopUpParams params)> sendTopUp;
    std::function<std::optional<Json>()> loadPending;
    std::function<void(const std::optional<Json>& pending)> storePending;
    std::function<QString(const QString& localId)> eInvoiceLookupLink;
    std::function<void(PrintData data)> print;
    std::function<QDateTime()> now;
    std::function<QString()> newLocalId;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString&)> showToastError;
    std::function<void(const QString&)> showToastSuccess;
    // Logged only: no message for the cashier.
    std::function<void(std::exception_ptr)> log;

    static TopUpEnvironment standard();
    // The application's payment step for funds that need one (the card terminal, or the
    // provider's payment page with the order's description), installed once at start-up by the
    // module that owns the payment screens; `pay` of the standard environment uses it.
    using PaymentStep = std::function<QCoro::Task<TopUpPayment>(Asset fund, Order order, double amount)>;
    static PaymentStep& paymentStep();
};

// The top-up page and the balance view: card lookup, the bonus and tax of the amount, the fund
// choice and its per-device settings, and the top-up itself. A top-up whose money was taken is
// kept as a PendingTopUp until the server confirms it (see there); a second tap while one runs
// is dropped.
class TopUpBloc : public Bloc<TopUpState> {
    Q_OBJECT
public:
    using Event = TopUpEvent;

    explicit TopUpBloc(std::optional<TopUpEnvironment> env = std::nullopt, QObject* parent = nullptr);
    ~TopUpBloc() override;

    // The receipt of a confirmed top-up.
    PrintData receipt(const PendingTopUp& topUp) const;

private:
    using Emit = Emitter<TopUpState>;
    QCoro::Task<void> onInit(const Event::Init& e, Emit& emitter);
    QCoro::Task<void> onScanned(const Event::Scanned& e, Emit& emitter);
    void onRecalc(Emit& emitter);
    QCoro::Task<void> onSaveConfig(const Event::SaveConfig& e);
    QCoro::Task<void> onTopUp(const Event::TopUp& e, Emit& emitter);
    // Sends the pending top-up; true when the server confirmed it.
    QCoro::Task<bool> sendPending(PendingTopUp pending, Emit& emitter);
    void emitAndRecalc(Emit& emitter, TopUpState next);

    TopUpEnvironment env_;
    std::optional<Order> order_;
};
