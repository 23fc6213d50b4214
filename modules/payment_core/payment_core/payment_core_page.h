#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "common/json.h"
#include "data/entities/fund/asset.h"
#include "data/entities/order/order.h"
#include "order_payment/bloc/order_payment_ports.h"
#include "payment_core/payment_core_bloc.h"

class ClockTimer;
class QLabel;
class QPushButton;
class QStackedLayout;

// What the opener passes to the payment screen.
struct PaymentCorePageArgs {
    Order order;
    Asset asset;
    double amount = 0;
    QString content;
    std::function<void(const QString& transactionId, std::optional<Json> qrData)> onSuccess;
    std::function<void()> onCancel;
    std::function<void(QList<Json> cards)> onSelectCards;
    bool isRecovery = false;
    bool fromTopUp = false;
};

// How the payment screen closed.
struct PaymentOutcome {
    bool isSuccess = false;
    bool isCancelled = false;
    QString transactionId;
    std::optional<Json> qrData;
};

// The screen of one electronic payment: the provider's QR (or its waiting view), the countdown,
// the status check, the cashier's own confirmation, and the paid callbacks of the application's
// "callbackPayment" stream (each a Json push map with "response_json"). It closes once, with
// one outcome, whatever mix of callback, check and confirmation reports the payment paid.
class PaymentCorePage : public QWidget {
    Q_OBJECT
public:
    PaymentCorePage(PaymentCorePageArgs args, PaymentCoreEnvironment env, QWidget* parent = nullptr);
    ~PaymentCorePage() override;

    PaymentCoreBloc* bloc() const { return bloc_; }
    // A paid callback that reached the device.
    void addCallback(const Json& push);
    // Called with the outcome when the screen ends.
    std::function<void(const PaymentOutcome&)> onClosed;

    // The back action: bank transfers and prepaid cards leave at once; the others only after
    // a last silent status check (a payment made meanwhile is confirmed, not dropped).
    void exit();
    void confirm(const QString& transactionId);
    void cancel();

private:
    void render(const PaymentCoreState& state);
    void tick();
    void close(const PaymentOutcome& outcome);

    PaymentCorePageArgs args_;
    std::optional<AssetType> kind_;
    QPointer<PaymentCoreBloc> bloc_;
    bool closed_ = false;
    QLabel* title_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* qr_ = nullptr;
    QLabel* details_ = nullptr;
    QLabel* countdown_ = nullptr;
    QPushButton* retry_ = nullptr;
    QPushButton* again_ = nullptr;
    QPushButton* primary_ = nullptr;
    QPushButton* received_ = nullptr;
    std::unique_ptr<ClockTimer> timer_;
};

// The checkout's provider page, bound to this screen: it opens the screen as a dialog on the
// window of `context` and turns its outcome into the checkout's.
class PaymentCoreProviderPage : public PaymentProviderPage {
public:
    PaymentCoreProviderPage(std::function<QWidget*()> context, std::function<PaymentCoreEnvironment()> env)
        : context_(std::move(context)), env_(std::move(env)) {}
    QCoro::Task<ProviderPageOutcome> show(Order order, Asset fund, double amount, QString title,
                                          bool recovery) override;

private:
    std::function<QWidget*()> context_;
    std::function<PaymentCoreEnvironment()> env_;
};
