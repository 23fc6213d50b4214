#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

#include "common/bloc/bloc.h"
#include "common/enums/permission.h"
#include "data/cash_book/transaction_params.h"
#include "data/customer/prepaid_cards.h"
#include "data/entities/fund/asset.h"
#include "data/entities/printing/print_option_dto.h"
#include "printing/model/print_data.h"


// How the refund voucher's code is made.
enum class GenerationType { automatic, manual };

struct RefundState {
    bool isInit = true;
    QList<Asset> assets;
    std::optional<Asset> currentAsset;
    std::optional<PrepaidCard> prepaidCard;
    GenerationType generationType = GenerationType::automatic;
    std::optional<PrintOptionDto> printOption;
    std::optional<QString> customerUsername;
    QString note;
    QString voucherCode;
    bool isRefunding = false;
};

struct RefundEvent {
    struct Init {
        std::optional<PrepaidCard> card;
        QString customerUsername;
    };
    struct Scanned {
        QString code;
        QString customerUserName;
    };
    struct ChangeGenerationType {
        GenerationType type = GenerationType::automatic;
    };
    struct ChangeAsset {
        Asset asset;
    };
    struct ChangeNote {
        QString note;
    };
    struct ChangeVoucherCode {
        QString code;
    };
    struct Refund {
        std::function<void()> onDone;
    };
};

// Who refunds, where: the voucher's account, shop and shift.
struct RefundSession {
    std::optional<std::int64_t> shopId;
    QString shopName;
    QString shopAddress;
    QString shopPhone;
    std::int64_t accountId = 0;
    QString accountName;
    std::optional<std::int64_t> shiftId;
    std::optional<std::int64_t> shiftLocalId;
};

// What the refund voucher came back as: its code and the amount paid out.
struct RefundVoucher {
    QString code;
    double total = 0;
};

struct RefundEnvironment {
    std::function<QCoro::Task<QList<Asset>>()> getAllAssets;
    std::function<QCoro::Task<std::optional<CustomerPrepaidCards>>(QString code, QString userName)> lookupCards;
    std::function<QCoro::Task<std::optional<PrepaidCard>>(QList<PrepaidCard> cards)> selectCard;
    std::function<std::optional<PrintOptionDto>()> printOption;
    std::function<QCoro::Task<RefundVoucher>(CreateTransactionParam param)> createTransaction;
    std::function<bool(Permission)> isGranted;
    std::function<RefundSession()> session;
    std::function<void(PrintData data)> print;
    std::function<QDateTime()> now;
    std::function<QString()> newLocalId;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString&)> showToastError;
    std::function<void(const QString&)> showToastSuccess;
    std::function<void(std::exception_ptr)> log;

    static RefundEnvironment standard();
};

// The refund of a money card's whole balance as a cash-book payment voucher.
//
// The amount is never the balance the page showed: the card is read again from the server just
// before the voucher is made, and the voucher names the one card it pays out (its own record id
// and card code) with that fresh balance, so the server can check both. A lookup needs a code
// or a user name: an empty lookup could bring back someone else's wallet. In a family wallet the
// refund acts on the scanned card itself, never on the master card's money under a member's
// name. The voucher id is kept until the server answered, so a retry after a lost answer updates
// the same voucher; a second tap while one runs is dropped.
class RefundBloc : public Bloc<RefundState> {
    Q_OBJECT
public:
    using Event = RefundEvent;

    explicit RefundBloc(std::optional<RefundEnvironment> env = std::nullopt, QObject* parent = nullptr);
    ~RefundBloc() override;

    // The voucher request for a card and its fresh balance.
    CreateTransactionParam buildParam(const PrepaidCard& card, const QString& voucherId) const;
    PrintData receipt(const PrepaidCard& card, const RefundVoucher& voucher) const;

private:
    using Emit = Emitter<RefundState>;
    QCoro::Task<void> onInit(const Event::Init& e, Emit& emitter);
    QCoro::Task<void> onScanned(const Event::Scanned& e, Emit& emitter);
    QCoro::Task<void> onRefund(const Event::Refund& e, Emit& emitter);
    template <class F>
    void change(Emit& emitter, F&& mutate) {
        RefundState next = state();
        mutate(next);
        emitter(std::move(next));
    }

    RefundEnvironment env_;
    // The voucher id of the refund under way, with the card record it belongs to.
    QString voucherId_;
    std::int64_t voucherCardId_ = 0;
};
