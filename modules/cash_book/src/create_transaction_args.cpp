#include "cash_book/create_transaction_args.h"

#include "cash_book/cash_book_bloc.h"

CreateTransactionArgs CreateTransactionArgs::receipt(QList<Asset> assets, std::optional<ShopBranch> branch,
                                                     QList<TransactionCategoryDto> categories) {
    CreateTransactionArgs args;
    args.assets = std::move(assets);
    args.shopBranch = std::move(branch);
    args.transactionCategories = std::move(categories);
    args.type = TransactionType::receipt;
    args.canChangeReceiver = true;
    return args;
}

CreateTransactionArgs CreateTransactionArgs::transfer(QList<Asset> assets, std::optional<ShopBranch> branch,
                                                      QList<TransactionCategoryDto> categories) {
    CreateTransactionArgs args = receipt(std::move(assets), std::move(branch), std::move(categories));
    args.type = TransactionType::transfer;
    return args;
}

CreateTransactionArgs CreateTransactionArgs::expense(std::optional<ShopBranch> branch, ExpenseOptions o) {
    CreateTransactionArgs args;
    args.shopBranch = std::move(branch);
    args.type = TransactionType::expense;
    args.canChangeReceiver = true;
    args.assets = std::move(o.assets);
    args.transactionCategories = std::move(o.transactionCategories);
    args.initAmount = o.initAmount;
    args.transactionCommissionData = std::move(o.transactionCommissionData);
    args.recipientGroupId = o.recipientGroupId;
    args.defaultCategoryId = o.defaultCategoryId;
    args.defaultAssetId = o.defaultAssetId;
    args.defaultReceiverId = std::move(o.defaultReceiverId);
    args.defaultReceiverName = std::move(o.defaultReceiverName);
    return args;
}

CreateTransactionArgs CreateTransactionArgs::edit(std::optional<ShopBranch> branch, TransactionDto voucher,
                                                  std::optional<QList<Asset>> assets,
                                                  std::optional<QList<TransactionCategoryDto>> categories) {
    CreateTransactionArgs args;
    args.type = voucher.isTransfer == 1 ? TransactionType::transfer : transactionTypeFromId(voucher.type);
    args.transaction = std::move(voucher);
    args.shopBranch = std::move(branch);
    args.assets = std::move(assets);
    args.transactionCategories = std::move(categories);
    args.canChangeReceiver = true;
    return args;
}

CreateTransactionArgs CreateTransactionArgs::eximport(ParamModifier modifier, std::optional<ShopBranch> branch,
                                                      std::int64_t typeId, double amount, double debt) {
    CreateTransactionArgs args;
    args.type = transactionTypeFromId(typeId);
    args.shopBranch = std::move(branch);
    args.initAmount = amount;
    args.debt = debt;
    args.recipientGroupId = 2;
    args.canChangeReceiver = false;
    args.onModifyParam = std::move(modifier);
    return args;
}
