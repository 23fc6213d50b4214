#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>

#include "cash_book/create_transaction_args.h"
#include "cash_book/voucher_calculator.h"
#include "common/bloc/bloc.h"
#include "common/enums/permission.h"
#include "common/models/select_model.h"
#include "data/entities/staff/staff_collaborator_partner.h"
#include "printing/model/receipt_payment_data.h"

namespace cash_book {

enum class Mode { view, edit };

// One picture of a voucher: stored on the server (url) or picked and not uploaded yet (file).
struct ImageData {
    QString url;
    QString file;
    bool isStored() const { return !url.isEmpty(); }
    bool operator==(const ImageData&) const = default;
};

}  // namespace cash_book

struct CreateTransactionState {
    std::optional<ShopBranch> shopBranch;
    QList<Asset> assets;
    QList<TransactionCategoryDto> transactionCategories;
    std::optional<TransactionDto> transaction;
    cash_book::Mode mode = cash_book::Mode::view;
    std::optional<Asset> selectedAsset;
    std::optional<Asset> receivedAsset;
    std::optional<TransactionCategoryDto> selectedCategory;
    std::optional<SelectModel> selectedReceiverGroup;
    QList<SelectModel> receivers;
    std::optional<SelectModel> selectedReceiver;
    QString note;
    QString code;
    bool createAccounting = false;
    std::optional<QDateTime> accountingDate;
    std::optional<QDateTime> receiveDate;
    QList<cash_book::ImageData> images;
    double money = 0;
    QString expression;
    QString formattedExpression;
    TransactionType type = TransactionType::receipt;
    std::optional<double> initAmount;
    std::optional<QString> transactionCommissionData;
    std::optional<double> debt;
    bool initialized = false;

    // The six recipient groups, made anew on each call; their ids are "whowith_type".
    static QList<SelectModel> receiverGroups();
    bool isCommissionPayout() const { return transactionCommissionData.has_value(); }
    bool operator==(const CreateTransactionState&) const = default;
};

struct CreateTransactionEvent {
    struct Initialize {
        CreateTransactionArgs args;
    };
    struct ChangeMode {
        cash_book::Mode mode = cash_book::Mode::edit;
    };
    struct AddImage {
        QString file;
    };
    struct RemoveImage {
        int index = 0;
    };
    struct SelectReceiverGroup {
        SelectModel group;
    };
    struct SelectReceiver {
        SelectModel receiver;
    };
    struct SelectCategory {
        TransactionCategoryDto category;
    };
    struct SelectAsset {
        Asset asset;
    };
    struct EnableAccounting {
        bool enabled = false;
    };
    struct SelectAccountingDate {
        QDateTime date;
    };
    struct KeyPress {
        cash_book::Button button;
    };
    struct UpdateNote {
        QString note;
    };
    struct UpdateTransactionCode {
        QString code;
    };
    struct Save {
        bool isApprove = false;
        std::function<void(const TransactionDto&)> onDone;
    };
    struct CancelTransaction {
        std::function<void()> onDone;
    };
    struct SelectReceiveAsset {
        Asset asset;
    };
    struct UpdateReceiveDate {
        QDateTime date;
    };
    struct PrintTransaction {
        TransactionDto transaction;
    };
    struct Confirm {
        std::function<void(bool)> onDone;
    };
};

// Who is signed in and where: the save request's account, shop and shift.
struct CreateTransactionSession {
    std::optional<std::int64_t> shopId;
    QString shopName;
    std::int64_t accountId = 0;
    QString accountName;
    std::optional<std::int64_t> shiftId;
    std::optional<std::int64_t> shiftLocalId;
};

struct CreateTransactionEnvironment {
    std::function<QCoro::Task<QList<TransactionCategoryDto>>(std::optional<std::int64_t> shopId)> getCategories;
    std::function<QList<Asset>()> getAllAssets;
    std::function<QCoro::Task<QList<StaffCollaboratorPartner>>(std::optional<std::int64_t> shopId)> getPeople;
    std::function<QCoro::Task<QStringList>(QStringList files, std::optional<std::int64_t> shopId)> uploadImages;
    std::function<QCoro::Task<bool>(QStringList urls, std::optional<std::int64_t> shopId)> deleteImages;
    std::function<QCoro::Task<TransactionDto>(CreateTransactionParam param)> createTransaction;
    std::function<QCoro::Task<bool>(QString id, std::optional<std::int64_t> shopId)> confirmTransaction;
    std::function<QCoro::Task<bool>(QString id, std::optional<std::int64_t> shopId)> deleteTransaction;
    // The shop's print option "printBillReceiptExpense".
    std::function<std::int64_t()> printBillReceiptExpense;
    std::function<std::optional<ShopBranch>(std::int64_t shopId)> branchByShopId;
    std::function<QCoro::Task<void>(ReceiptPaymentData data)> print;
    std::function<bool(Permission)> isGranted;
    std::function<CreateTransactionSession()> session;
    std::function<QDateTime()> now;
    std::function<QString()> newLocalId;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString&)> showToastError;
    // Logs the error and shows its message as an error toast.
    std::function<void(std::exception_ptr)> reportError;

    static CreateTransactionEnvironment standard();
};

// The voucher editor: creates, shows, edits, approves, confirms, cancels and prints one
// receipt, expense or transfer voucher on the server. A new voucher gets its id once, when the
// editor opens: every save of the page sends that id, so a retry after a failed or lost answer
// updates the same voucher instead of making a second one, and a second tap while a save runs
// is dropped. The handlers check the user's rights themselves, whatever the buttons show.
class CreateTransactionBloc : public Bloc<CreateTransactionState> {
    Q_OBJECT
public:
    using Event = CreateTransactionEvent;

    explicit CreateTransactionBloc(std::optional<CreateTransactionEnvironment> env = std::nullopt,
                                   QObject* parent = nullptr);
    ~CreateTransactionBloc() override;

    // A cash manager without the voucher-list right works with cash funds only.
    bool cashOnly() const { return cashOnly_; }
    // The editor's rights over the chosen fund (the edit, approve and cancel tests).
    bool mayEdit() const;
    bool mayApprove() const;
    bool mayCancel() const;
    bool mayConfirm() const;
    const QString& voucherId() const { return voucherId_; }
    // The save request of the current state (before the opener's modifier).
    CreateTransactionParam buildParam(bool isApprove, const QStringList& imageUrls) const;
    const CreateTransactionEnvironment& environment() const { return env_; }

private:
    using Emit = Emitter<CreateTransactionState>;
    QCoro::Task<void> onInitialize(const Event::Initialize& e, Emit& emitter);
    QCoro::Task<void> onSelectReceiverGroup(const Event::SelectReceiverGroup& e, Emit& emitter);
    void onKeyPress(const Event::KeyPress& e, Emit& emitter);
    QCoro::Task<void> onSave(const Event::Save& e, Emit& emitter);
    QCoro::Task<void> onCancel(const Event::CancelTransaction& e, Emit& emitter);
    QCoro::Task<void> onConfirm(const Event::Confirm& e, Emit& emitter);
    QCoro::Task<void> handlePrint(TransactionDto voucher, bool isCopy);
    // The validation message, or empty when the voucher may be sent.
    QString validate() const;
    bool fundIsCash() const;
    template <class F>
    void change(Emit& emitter, F&& mutate) {
        CreateTransactionState next = state();
        mutate(next);
        emitter(next);
    }

    CreateTransactionEnvironment env_;
    bool cashOnly_ = false;
    CreateTransactionArgs::ParamModifier modifier_;
    QString voucherId_;
    bool saved_ = false;
};
