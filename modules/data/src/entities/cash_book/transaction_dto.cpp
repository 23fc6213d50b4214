#include "data/entities/cash_book/transaction_dto.h"

#include "common/clock.h"
#include "common/utils/date_time_utils.h"
#include "common/utils/parse_utils.h"
#include "network/models/get_transactions_response.h"
#include "network/models/model_parse_error.h"
#include "network/models/transaction_response.h"

namespace {

std::optional<QDateTime> transactionDate(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    if (auto date = DateTimeUtils::tryParse(*text, QStringLiteral("yyyy-MM-dd HH:mm:ss"))) return date;
    return DateTimeUtils::tryParse(*text);
}

}  // namespace

TransactionDto TransactionDto::copyWith(bool newEditable) const {
    TransactionDto copy = *this;
    copy.editable = newEditable;
    return copy;
}

TransactionDto TransactionDto::fromJson(const Json& json) {
    return fromResponse(TransactionResponse::fromJson(json));
}

TransactionDto TransactionDto::fromResponse(const TransactionResponse& r) {
    TransactionDto t;
    t.id = r.id;
    t.code = r.code;
    t.assetId = r.assetId.value_or(0);
    t.assetName = r.assetName.value_or(QString());
    t.receiveDate = transactionDate(r.receiveDate);
    t.total = r.total.value_or(0);
    t.versionCode = r.versionCode;
    t.type = r.type;
    t.subType = r.subType;
    t.accountId = r.accountId.value_or(0);
    t.accountName = r.accountName.value_or(QString());
    t.shopId = r.shopId.value_or(0);
    t.status = r.status;
    t.preAmount = r.preAmount.value_or(0);
    t.amount = r.amount.value_or(0);
    t.debtAmount = r.debtAmount.value_or(0);
    t.afterAmount = r.afterAmount.value_or(0);
    t.inputAmount = r.inputAmount.value_or(0);
    t.soureType = r.soureType.value_or(0);
    t.soureId = r.soureId.value_or(QString());
    t.whowithId = r.whowithId.value_or(0);
    t.whowithName = r.whowithName.value_or(QString());
    t.note = r.note.value_or(QString());
    t.regdate = transactionDate(r.regdate);
    t.regdateLocal = transactionDate(r.regdateLocal);
    t.update = transactionDate(r.update);
    t.updateLocal = transactionDate(r.updateLocal);
    t.confirmDate = transactionDate(r.confirmDate);
    t.createAccountingFlg = r.createAccountingFlg.value_or(0);
    t.whowithType = r.whowithType.value_or(0);
    t.updatedAsset = r.updatedAsset.value_or(0);
    t.createdShopId = r.createdShopId.value_or(0);
    t.isTransfer = r.isTransfer.value_or(0);
    t.receiveShopId = r.receiveShopId.value_or(0);
    t.receiveShopName = r.receiveShopName.value_or(QString());
    t.receiveAssetId = r.receiveAssetId.value_or(0);
    t.receiveAssetName = r.receiveAssetName.value_or(QString());
    t.accountingDate = transactionDate(r.accountingDate);
    t.confirmAccountId = r.confirmAccountId.value_or(0);
    t.confirmAccountName = r.confirmAccountName.value_or(QString());
    t.ewalletTransactionId = r.ewalletTransactionId.value_or(QString());
    t.ewalletRefundId = r.ewalletRefundId.value_or(QString());
    t.ewalletType = r.ewalletType.value_or(0);
    t.invalid = r.invalid.value_or(0);
    // "category_id" wins over the older "category".
    t.categoryId = r.categoryId.value_or(r.category.value_or(0));
    t.categoryName = r.categoryName.value_or(QString());
    t.readOnly = r.readOnly.value_or(0);
    t.editable = r.editable ? *r.editable : !(t.soureType == 1 && t.isReceiver() && t.readOnly == 1);
    t.attachments.imageUrls = QStringList(r.attachments.imageUrls);
    t.shiftId = r.shiftId;
    t.shiftLocalId = r.shiftLocalId;
    t.orderCode = r.orderCode;
    t.transactionReferIds = r.transactionReferIds;
    return t;
}

TransactionDto TransactionDto::fake() {
    const QDateTime now = Clock::instance().now();
    TransactionDto t;
    t.id = QStringLiteral("123456");
    t.versionCode = 0;
    t.code = QStringLiteral("AABBCC123");
    t.type = t.subType = t.accountId = t.shopId = t.assetId = t.status = 1;
    t.soureType = t.whowithId = t.createAccountingFlg = t.whowithType = t.updatedAsset = 1;
    t.createdShopId = t.isTransfer = t.receiveShopId = t.receiveAssetId = t.confirmAccountId = 1;
    t.ewalletType = t.invalid = t.categoryId = t.readOnly = 1;
    t.shiftId = t.shiftLocalId = 1;
    t.total = t.preAmount = t.amount = t.debtAmount = t.afterAmount = t.inputAmount = 100000;
    t.accountName = QStringLiteral("Account Name");
    t.assetName = QStringLiteral("Asset Name");
    t.soureId = QStringLiteral("123456");
    t.whowithName = QStringLiteral("Whowith Name");
    t.note = QStringLiteral("Note");
    t.receiveShopName = QStringLiteral("Receive Shop Name");
    t.receiveAssetName = QStringLiteral("Receive Asset Name");
    t.confirmAccountName = QStringLiteral("Confirm Account Name");
    t.ewalletTransactionId = t.ewalletRefundId = QStringLiteral("123456");
    t.categoryName = QStringLiteral("Category Name");
    t.receiveDate = t.regdate = t.regdateLocal = t.update = t.updateLocal = t.confirmDate =
        t.accountingDate = now;
    t.editable = true;
    return t;
}

GetTransactionDto GetTransactionDto::fromJson(const Json& json) {
    return fromResponse(GetTransactionsResponse::fromJson(json));
}

GetTransactionDto GetTransactionDto::fromResponse(const GetTransactionsResponse& r) {
    GetTransactionDto dto;
    dto.currentPage = r.currentPage;
    const SubData& s = r.subData;
    dto.subData.preAmount = s.preAmount;
    dto.subData.totalExp = s.totalExp;
    dto.subData.totalRev = s.totalRev;
    dto.subData.totalExpCancel = s.totalExpCancel;
    dto.subData.totalRevCancel = s.totalRevCancel;
    dto.subData.totalTransfer = s.totalTransfer;
    dto.subData.totalTran = s.totalTran;
    dto.subData.unreadableItems = s.unreadableItems;
    for (const TransactionResponse& item : s.listItem) {
        dto.subData.transactions.push_back(TransactionDto::fromResponse(item));
    }
    return dto;
}

ThreeGroupsDto ThreeGroupsDto::fromJson(const Json& json) {
    if (!json.is_object()) throw ModelParseError("ThreeGroupsDto", "data", "is no object");
    ThreeGroupsDto dto;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_array()) {
            throw ModelParseError("ThreeGroupsDto", QString::fromStdString(key), "is no list");
        }
        SuperGroup super;
        for (const Json& item : value) {
            if (!item.is_object() || item.empty()) {
                throw ModelParseError("ThreeGroupsDto", QString::fromStdString(key), "holds no group");
            }
            Group group;
            group.id = item.contains("id") ? ParseUtils::getInt(item["id"]).value_or(0) : 0;
            const std::optional<QString> name =
                item.contains("name") ? ParseUtils::getString(item["name"]) : std::nullopt;
            group.name = name.value_or(QStringLiteral("null"));
            super.groups.push_back(group);
        }
        dto.superGroups.push_back(super);
    }
    return dto;
}

TransactionCategoryDto transactionCategoryFromJson(const Json& json) {
    const auto required = [&](const char* key) -> const Json& {
        if (!json.is_object() || !json.contains(key) || json[key].is_null()) {
            throw ModelParseError("TransactionCategoryDto", key, "is missing or unreadable");
        }
        return json[key];
    };
    TransactionCategoryDto category;
    category.id = ParseUtils::getInt(required("id"));
    category.name = ParseUtils::getString(required("name"));
    category.type = ParseUtils::getInt(required("type"));
    if (!category.id || !category.name || !category.type) {
        throw ModelParseError("TransactionCategoryDto", "id", "is missing or unreadable");
    }
    return category;
}
