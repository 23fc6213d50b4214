#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

#include "data/cash_book/transaction_params.h"
#include "data/entities/cash_book/transaction_dto.h"
#include "data/entities/fund/asset.h"
#include "data/entities/shop/shop_branch.h"

// What "/create_transaction" opens with; made only by the factories below. The page closes
// with the saved TransactionDto after a save, true after a cancel or a transfer confirmation,
// and nothing on back.
struct CreateTransactionArgs {
    using ParamModifier = std::function<CreateTransactionParam(CreateTransactionParam)>;

    std::optional<TransactionDto> transaction;
    std::optional<ShopBranch> shopBranch;
    std::optional<QList<Asset>> assets;
    std::optional<QList<TransactionCategoryDto>> transactionCategories;
    TransactionType type = TransactionType::receipt;
    std::optional<QString> transactionCommissionData;  // a commission payout's lines, as JSON text
    std::optional<double> initAmount;
    std::optional<double> debt;
    bool canChangeReceiver = false;
    std::optional<std::int64_t> recipientGroupId;
    ParamModifier onModifyParam;
    std::optional<std::int64_t> defaultCategoryId;
    std::optional<std::int64_t> defaultAssetId;
    std::optional<QVariant> defaultReceiverId;
    std::optional<QString> defaultReceiverName;

    struct ExpenseOptions {
        std::optional<QList<Asset>> assets;
        std::optional<QList<TransactionCategoryDto>> transactionCategories;
        std::optional<double> initAmount;
        std::optional<QString> transactionCommissionData;
        std::optional<std::int64_t> recipientGroupId;
        std::optional<std::int64_t> defaultCategoryId;
        std::optional<std::int64_t> defaultAssetId;
        std::optional<QVariant> defaultReceiverId;
        std::optional<QString> defaultReceiverName;
    };

    static CreateTransactionArgs receipt(QList<Asset> assets, std::optional<ShopBranch> branch,
                                         QList<TransactionCategoryDto> categories);
    static CreateTransactionArgs transfer(QList<Asset> assets, std::optional<ShopBranch> branch,
                                          QList<TransactionCategoryDto> categories);
    static CreateTransactionArgs expense(std::optional<ShopBranch> branch, ExpenseOptions options = {});
    // Throws std::invalid_argument ("Invalid transaction type id") for a voucher type it does
    // not know.
    static CreateTransactionArgs edit(std::optional<ShopBranch> branch, TransactionDto voucher,
                                      std::optional<QList<Asset>> assets = std::nullopt,
                                      std::optional<QList<TransactionCategoryDto>> categories = std::nullopt);
    static CreateTransactionArgs eximport(ParamModifier modifier, std::optional<ShopBranch> branch,
                                          std::int64_t typeId, double amount, double debt);
};

Q_DECLARE_METATYPE(CreateTransactionArgs)
