#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "common/bloc/bloc.h"
#include "data/entities/fund/asset.h"
#include "data/entities/order/order.h"
#include "payment_core/payment_core_state.h"

class DraftBox;
class DraftMixin;
class PaymentProvider;
class RestApiClient;
class SecretStore;

using PaymentSuccessCallback = std::function<void(const QString& transactionId)>;

struct PaymentCorePageInitiated {
    std::shared_ptr<PaymentProvider> provider;
    bool isRecovery = false;
    PaymentSuccessCallback onSuccess;
};
struct OnScanned {
    QString code;
    PaymentSuccessCallback onSuccess;
};
struct OnCheckPaymentStatus {
    PaymentSuccessCallback onSuccess;
    std::function<void()> onNotPaid;
    bool silent = false;
};
// A paid callback that reached the device (push or channel event), {"response_json": …}.
struct OnPaymentCallback {
    Json push;
    PaymentSuccessCallback onSuccess;
};
struct OnPrint {
    double amount = 0;
};
struct OnPaymentTimeout {};
struct OnChangeOrderCardMode {};
struct OnScannedTreatment {
    QString code;
};
struct OnSelectCard {
    Json card;
};

// What the payment screen's state machine reaches outside itself; tests fill it by hand. An
// empty function means "not available".
struct PaymentCoreEnvironment {
    // The device's push token, empty when none.
    std::function<QCoro::Task<QString>()> pushToken;
    // Reports a created transaction to the server ("/api/transactionPushes"), not awaited.
    std::function<QCoro::Task<void>(Json transactionPush)> createTransactionPush;
    // The customer display's QR ({"qrData", "amount", "orderCode", …}); none clears it.
    std::function<void(std::optional<Json> qrData)> showQrOnDisplay;
    std::function<QCoro::Task<void>(Order order, Json qrData)> printQr;
    // The customer's cards by a scanned card code ({"prepaid_cards", "department_id"}), none
    // when no customer has it; the cards of an order by its id.
    std::function<QCoro::Task<std::optional<Json>>(QString code)> loadCustomerCards;
    std::function<QCoro::Task<QList<Json>>(QString orderId)> loadOrderCards;
    std::function<void(const QString&)> showToastError;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString&)> log;
    // Defaults to the application's drafts box.
    DraftBox* draftBox = nullptr;
    // Seals the param (the fund's credentials) inside the draft; without it no param is kept.
    const SecretStore* secrets = nullptr;

    // The application's services: its push token, its client for the report (the shared one
    // unless given), its toasts, loading layer, log and key store.
    static PaymentCoreEnvironment standard(std::function<RestApiClient&()> client = {});
};

// The state machine of one payment screen: one provider, one payment of one order. It builds
// the request, creates the transaction, reports it so that the server can send the paid
// callback, checks the status, charges scanned codes in quick-pay mode, collects prepaid cards,
// marks the time-out, and keeps a draft of the pending payment for recovery after a crash.
//
// However many reports say "paid" (a push and a channel event for one callback, a status check
// racing them), the opener's onSuccess runs once per payment: the first one wins the latch.
// The draft outlives the screen unless the payment ended (finish): quitting the program keeps it.
class PaymentCoreBloc : public Bloc<PaymentCoreState> {
    Q_OBJECT
public:
    static constexpr char kDraftOwner[] = "PaymentCoreBloc";

    PaymentCoreBloc(PaymentCoreEnvironment env, Order order, Asset fund, double amount,
                    QObject* parent = nullptr);
    ~PaymentCoreBloc() override;

    void savePaymentDraft();
    std::optional<PaymentCoreState> draftExtractor(const std::map<QString, Json>& drafts) const;
    QString getTransactionId() const;
    static QList<Json> removeDuplicates(const QList<Json>& cards);

    // The payment ended (confirmed, cancelled, cards applied): its draft goes.
    void finish();
    // True once: the caller that gets it confirms; later reports of the same payment are dropped.
    bool claimConfirmation();
    bool confirmed() const { return confirmed_; }

    const Order& order() const { return order_; }
    const Asset& fund() const { return fund_; }

private:
    using E = Emitter<PaymentCoreState>;
    QCoro::Task<void> onInitiated(const PaymentCorePageInitiated& event, E& emitter);
    QCoro::Task<void> onRecovery(const PaymentCorePageInitiated& event, E& emitter);
    QCoro::Task<void> onCheckStatus(const OnCheckPaymentStatus& event, E& emitter);
    QCoro::Task<void> onCallback(const OnPaymentCallback& event, E& emitter);
    QCoro::Task<void> onScanned(const OnScanned& event, E& emitter);
    QCoro::Task<void> onScannedTreatment(const OnScannedTreatment& event, E& emitter);
    QCoro::Task<void> onPrint(const OnPrint& event, E& emitter);
    void onSelectCard(const OnSelectCard& event, E& emitter);

    Json displayQr(const PaymentCoreState& s, bool withBank) const;
    void deliverOnce(const PaymentSuccessCallback& onSuccess, const QString& transactionId);
    void toastError(const QString& text) const;
    void log(const QString& text) const;
    void loading(bool on) const;

    PaymentCoreEnvironment env_;
    Order order_;
    Asset fund_;
    std::unique_ptr<DraftMixin> drafts_;
    bool confirmed_ = false;
};
