#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "common/bloc/bloc_event_tracker_mixin.h"
#include "common/input/observable_flag.h"
#include "draftor/draft_mixin.h"
#include "order_payment/bloc/order_payment_environment.h"
#include "order_payment/bloc/order_payment_event.h"
#include "order_payment/bloc/order_payment_state.h"

// The checkout: takes one order from unpaid to paid. Handlers run side by side (a slow provider
// does not hold back an edit), except the choice of a payment method, whose repeats are dropped
// while one runs, and the pay commit, of which only one runs at a time and none after the order
// was saved paid: a double tap never charges, saves or prints twice.
//
// Its work survives a quit or a crash in the drafts box under "OrderPaymentBloc"; closing the
// page normally deletes them. A card-terminal payment's identifier is on disk before the
// terminal reads the card, so a restart asks the terminal instead of charging again.
class OrderPaymentBloc : public BlocEventTrackerMixin<OrderPaymentState> {
    Q_OBJECT
public:
    static constexpr char kDraftOwner[] = "OrderPaymentBloc";
    static constexpr char kProviderDraftOwner[] = "PaymentCoreBloc";

    OrderPaymentBloc(OrderPaymentEnvironment environment, std::optional<Order> order,
                     bool onlineFlg = false, QObject* parent = nullptr);
    ~OrderPaymentBloc() override;

    // The amount field: the typed text, and the number it holds (0 when none).
    const QString& amountText() const { return amountText_; }
    void setAmountText(const QString& text);
    double currentAmount() const;
    double changeAmount() const { return changeAmount_; }
    bool retypeOnNextInput() const { return retypeOnNextInput_.value(); }
    // The keypad's switch: after a method was chosen, the next key replaces the whole amount.
    ObservableFlag* retypeOnNextInputFlag() { return &retypeOnNextInput_; }

    // Called once the order was saved paid (the page then closes).
    std::function<void(bool)> onSaved;

    // Deletes the drafts, stops the watch and closes the machine.
    void closeCheckout();

    // The payment line of the current method (or of `newAsset`), none without a fund.
    std::optional<PaymentMethodDto> currentPaymentMethod(
        const std::optional<Asset>& newAsset = std::nullopt) const;

signals:
    void changeAmountChanged(double change);
    void amountTextChanged(const QString& text);

private:
    using E = Emitter<OrderPaymentState>;

    // Starting and drafts.
    QCoro::Task<void> onInit(const OnInitOrderPayment& event, E& emitter);
    std::optional<OrderPaymentState> reopenFromDrafts();
    QList<AssetOrGroup> buildPicker(const Order& order, bool shouldComplete, bool forReopen,
                                    std::optional<Asset>* defaultAsset) const;
    DraftMixin::DraftMap providerDrafts() const;
    void clearProviderDrafts() const;
    ObjectState<Order> wrapOrder(Order order);
    void saveDraft(const QString& key, Json value, bool debounced = false);
    void onSetState(const OnSetStatePayment& event, E& emitter);
    void onUpdateOrder(const OnUpdateOrderPayment& event, E& emitter);
    void onToggleWatch(const OnToggleOrderReflexingPayment& event, E& emitter);
    void onUpdateAfterDistribution(const OnUpdateOrderInfoAfterDistributon& event, E& emitter);

    // Methods and change.
    QCoro::Task<void> onSelectNewAsset(const OnSelectNewAsset& event, E& emitter);
    QCoro::Task<void> applyAssetSelection(Asset asset, E& emitter,
                                          std::optional<CustomerLoyalty> loyalty, bool isOnInit,
                                          std::optional<QString> scanCardId);
    std::optional<Asset> findDefaultAsset(bool excludeTreatment = false) const;
    void onRemoveCurrentAsset(const OnRemoveCurrentAsset& event, E& emitter);
    void removeCurrentAsset(E& emitter);
    void onRemoveAssetByType(const OnRemoveAssetByType& event, E& emitter);
    void updateChangeAmount();
    void updateRemainAmount(const OrderPaymentState& state);
    void writeAmount(double amount);

    // Providers and the card terminal.
    QCoro::Task<void> showPaymentProcess(E& emitter, bool replace,
                                         std::optional<QList<PaymentMethodDto>> newAdded,
                                         Asset fund, double amountDue, double currentPay);
    QCoro::Task<void> handlePaymentMpos(E& emitter, bool replace,
                                        std::optional<QList<PaymentMethodDto>> newAdded,
                                        Asset fund, double amountDue, double currentPay);
    QCoro::Task<void> handlePaymentCoreRecovery(E& emitter);
    QCoro::Task<void> handleMposPaymentRecovery(QString identifier, E& emitter, double amount);
    QCoro::Task<void> onPrepareExternalPayment(const OnPrepareExternalPayment& event, E& emitter);
    void restoreAfterFailedPayment(bool replace, double currentPay);

    // Paying.
    QCoro::Task<void> onPayOrder(const OnPayOrder& event, E& emitter);
    QCoro::Task<bool> runDebtPaymentPreFlow(E& emitter);
    QCoro::Task<bool> handlePaymentDebt(E& emitter, QList<PaymentMethodDto> lines, Asset fund,
                                        double amount, bool autoPayAfterConfirm);
    QCoro::Task<void> performPayOrder(E& emitter, bool debt, std::optional<Json> qrData,
                                      bool printServiceTicket);
    void stopCommit();
    QCoro::Task<void> finishOnHandheld(Order order, bool needPublishEInvoice, bool printKitchen,
                                       std::optional<Json> qrData);
    QCoro::Task<void> handlePdaPaymentSuccess(Order order, std::optional<Json> qrData);
    Json pdaMessage(const QString& action, const Order& order) const;

    // The shop's kitchen-print switch for this order: the table one for a table order.
    static bool kitchenOnPayment(const Order& order, const PrintOptionDto& print);
    // The shop's tax rule, print settings and quick print switches, as every whole state takes them.
    static void takeShopSwitches(OrderPaymentState& s, const ShopOptions& options,
                                 const PrintOptionDto& print);
    bool mounted() const;
    void toastError(const QString& message) const;

    OrderPaymentEnvironment env_;
    bool onlineFlg_ = false;
    DraftMixin drafts_;
    QString amountText_;
    std::optional<double> pendingReopenAmount_;
    double changeAmount_ = 0;
    ObservableFlag retypeOnNextInput_{false};
    std::optional<Order> orderBeforeDistribution_;
    // One commit at a time, and none once the order was saved paid.
    bool committing_ = false;
    bool paid_ = false;
    // The id a handheld's requests to the counter computer carry, the same on every retry.
    QString handOverId_;
};
