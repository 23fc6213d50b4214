#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "common/bloc/bloc.h"
#include "common/json.h"
#include "customer_debt/pay_debt_args.h"
#include "data/entities/fund/asset.h"

struct PayDebtState {
    bool isInit = true;
    QList<Asset> assets;
    std::optional<Asset> selectedAsset;
    bool isAccounting = true;
    bool isPrinting = true;
    std::optional<QDateTime> datePayDebt;
    bool isPaying = false;
    // The voucher is on the server: the page only closes from here on, it never pays again.
    bool paid = false;
};

struct PayDebtEvent {
    struct OnInitPayDebt {};
    struct OnChangeAsset {
        Asset asset;
    };
    struct OnChangeAccoutingFlag {};
    struct OnChangePrintFlag {};
    struct OnChangeDatePayDebt {
        QDateTime date;
    };
    struct PayDebt {
        QString amountText;
        QString note;
        std::function<void()> onSuccess;
    };
};

// Who is signed in and where, for the voucher.
struct PayDebtSession {
    std::int64_t shopId = 0;
    QString shopName;
    std::int64_t accountId = 0;
    QString accountName;
    std::optional<std::int64_t> shiftId;
    std::optional<std::int64_t> shiftLocalId;
};

struct PayDebtEnvironment {
    std::function<QList<Asset>()> loadAssets;
    // Posts the voucher ("/api/syncTransaction"); gives the server's voucher, or null when the
    // answer could not be read although the request succeeded.
    std::function<QCoro::Task<Json>(Json voucher)> createTransaction;
    // Fetches the paid order again and stores it as uploaded.
    std::function<QCoro::Task<void>(Order order)> refreshOrder;
    // Queues the debt receipt; not awaited.
    std::function<void(const Json& voucher, double amount)> printReceipt;
    std::function<PayDebtSession()> session;
    std::function<QDateTime()> now;
    std::function<QString()> newLocalId;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString&)> showError;
    std::function<void(const QString&)> showSuccess;

    static PayDebtEnvironment standard();
};

// The debt payment: a receipt voucher into the chosen money fund, once. A double tap is dropped;
// once the server has the voucher a later failure (the order refresh, the receipt) is reported
// but the payment counts as made; a retry after a failed request sends the same voucher id, so
// the server can tell it from a second payment.
class PayDebtBloc : public Bloc<PayDebtState> {
    Q_OBJECT
public:
    using Event = PayDebtEvent;

    PayDebtBloc(PayDebtArgs args, PayDebtEnvironment env, QObject* parent = nullptr);
    ~PayDebtBloc() override;

    const PayDebtArgs& args() const { return args_; }
    // The amount field's first text: "0" for a whole debt, the order's debt otherwise.
    QString initialAmountText() const;
    // The typed amount bounded to [0, debtAmount]; 0 when unreadable.
    double boundedAmount(const QString& text) const;
    // The receipt voucher for `amount` started at `now`.
    Json voucher(double amount, const QString& note, const QDateTime& now) const;

private:
    using Emit = Emitter<PayDebtState>;
    void onInit(const Event::OnInitPayDebt& event, Emit& emitter);
    QCoro::Task<void> onPayDebt(const Event::PayDebt& event, Emit& emitter);

    PayDebtArgs args_;
    PayDebtEnvironment env_;
    QString voucherId_;
};
