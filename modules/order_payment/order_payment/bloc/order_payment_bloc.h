#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "common/bloc/bloc_event_tracker_mixin.h"
#include "common/completer.h"
#include "domain/order_engine/promotion/promotion_results.h"
#include "common/input/observable_flag.h"
#include "draftor/draft_mixin.h"
#include "order_payment/bloc/order_payment_adjustment_events.h"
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

    // The reasons typed on the adjustment and commission panels.
    QString discountReasonText;
    QString surchargeReasonText;
    QString commissionReasonText;

    // Puts the shop's automatic discounts and surcharges of the fund `assetId` (none: of no
    // fund) in place; the future completes once they are.
    Completer<void>::Future autoApplyDisSur(std::optional<std::int64_t> assetId);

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

    // Adjustments: discounts, surcharges, tax, tips, promotions, customer, commission, prints.
    void registerAdjustmentHandlers();
    void loadAdjustmentSetup(const ShopOptions& options);
    CommisionExpenseState commissionExpenseInfo(const ShopOptions& options) const;
    ObjectState<Order> changeOrder(const std::function<void(Order&)>& change) const;
    Order recalculated(const Order& order) const;
    OrderSession adjustmentSession() const;
    void changeDischarge(bool discount, const std::optional<OrderAdjustmentConfig>& config,
                         const std::optional<QList<DischargeDto>>& entries,
                         const std::function<void()>& onDone, E& emitter);
    void onChangeOrderDiscount(const OnChangeOrderDiscountPayment& event, E& emitter);
    void onChangeOrderSurcharge(const OnChangeOrderSurchargePayment& event, E& emitter);
    void onChangeOrderTax(const OnChangeOrderTaxPayment& event, E& emitter);
    void togglePercent(bool discount, bool isPercent, E& emitter);
    void onToggleDiscountPercent(const OnToggleOrderDiscountPercent& event, E& emitter);
    void onToggleSurchargePercent(const OnToggleOrderSurchargePercent& event, E& emitter);
    void onRemoveAutoDiscounts(const OnRemoveAutoDiscounts& event, E& emitter);
    void onAddTip(const OnAddTipPayment& event, E& emitter);
    void onDeleteTip(const OnDeleteTipPayment& event, E& emitter);
    void onDeleteAllTips(const OnDeleteAllTipsPayment& event, E& emitter);
    void emitTips(ObjectState<Order> holder, E& emitter);
    void onApplyPromotions(const OnApplyPromotionsPayment& event, E& emitter);
    void onDeleteOrderPromotion(const OnDeleteOrderPromotion& event, E& emitter);
    QCoro::Task<void> onScanPromotionCode(const OnScanPromotionCode& event, E& emitter);
    QCoro::Task<void> onScanCustomerCode(const OnScanCustomerCode& event, E& emitter);
    void applyInitialTax(const Order& order, const ShopOptions& options, E& emitter);
    ApplyPromotionResult autoApplyPromotion(const Order& order,
                                            const std::vector<Promotion>& applied,
                                            const std::optional<OrderCustomer>& customer,
                                            const std::set<std::int64_t>& offAutoIds) const;
    void saveOffAutoIds(const std::set<std::int64_t>& ids);
    std::vector<Promotion> promotionsAppliedFrom(const Order& order) const;
    void onAddFreeGift(const OnAddFreeGiftPayment& event, E& emitter);
    void onApplyTreatmentUsage(const OnApplyTreatmentUsagePayment& event, E& emitter);
    void applyCommissionDiscount(std::optional<double> percent, E& emitter);
    void onApplyMemberCardDiscount(const OnApplyMemberCardDiscount& event, E& emitter);
    QCoro::Task<void> onChangeCustomer(const OnChangeCustomerPayment& event, E& emitter);
    QCoro::Task<void> refreshEarnPoints(E& emitter);
    QCoro::Task<void> onGetEarnsPoints(const OnGetEarnsPoints& event, E& emitter);
    void removeAssetWhenCustomerChanged(std::optional<std::int64_t> previousId, E& emitter);
    void onValidateVoucherPointAmount(const OnValidateVoucherPointAmount& event, E& emitter);
    void onChangeCommissionType(const OnChangeCommissionType& event, E& emitter);
    void onChangeCommissionAmount(const OnChangeCommissionAmount& event, E& emitter);
    void onChangeStaffOrPartner(const OnChangeStaffOrPartner& event, E& emitter);
    QCoro::Task<void> onPrintProvisional(const OnPrintProvisionalPayment& event, E& emitter);
    void onChangePrintFlag(const OnChangePrintFlagWithType& event, E& emitter);
    void onChangeOrderTags(const OnChangeOrderTags& event, E& emitter);
    void onChangeOrderNote(const OnChangeOrderNotePayment& event, E& emitter);
    void onDeleteOrderItems(const OnDeleteOrderItemPayment& event, E& emitter);
    void onChangeAutoIssueCardSelling(const OnChangeAutoIssueCardSelling& event, E& emitter);
    bool permitted(const char* permission) const;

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
    // The shop's preset discounts and surcharges, read once when the checkout starts.
    QList<DischargeDto> discountPresets_;
    QList<DischargeDto> surchargePresets_;
    // The id a handheld's requests to the counter computer carry, the same on every retry.
    QString handOverId_;
};
