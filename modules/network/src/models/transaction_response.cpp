#include "network/models/transaction_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<TransactionResponse>& transactionResponseTable() {
    using M = TransactionResponse;
    static const auto table =
        model_kit::ModelTable<M>("TransactionResponse")
            .text("id", &M::id)
            .required()
            .integer("version_code", &M::versionCode)
            .required()
            .text("code", &M::code)
            .required()
            .integer("type", &M::type)
            .required()
            .integer("sub_type", &M::subType)
            .required()
            .integer("account_id", &M::accountId)
            .text("account_name", &M::accountName)
            .integer("shop_id", &M::shopId)
            .integer("asset_id", &M::assetId)
            .text("asset_name", &M::assetName)
            .integer("status", &M::status)
            .required()
            .real("pre_amount", &M::preAmount)
            .real("amount", &M::amount)
            .real("debt_amount", &M::debtAmount)
            .real("after_amount", &M::afterAmount)
            .real("input_amount", &M::inputAmount)
            .real("total", &M::total)
            .integer("soure_type", &M::soureType)
            .text("soure_id", &M::soureId)
            .integer("whowith_id", &M::whowithId)
            .text("whowith_name", &M::whowithName)
            .integer("category", &M::category)
            .text("note", &M::note)
            .text("regdate", &M::regdate)
            .required()
            .text("regdate_local", &M::regdateLocal)
            .required()
            .text("update", &M::update)
            .text("update_local", &M::updateLocal)
            .text("receive_date", &M::receiveDate)
            .text("confirm_date", &M::confirmDate)
            .integer("create_accounting_flg", &M::createAccountingFlg)
            .integer("whowith_type", &M::whowithType)
            .integer("updated_asset", &M::updatedAsset)
            .integer("created_shop_id", &M::createdShopId)
            .integer("is_transfer", &M::isTransfer)
            .integer("receive_shop_id", &M::receiveShopId)
            .text("receive_shop_name", &M::receiveShopName)
            .integer("receive_asset_id", &M::receiveAssetId)
            .text("receive_asset_name", &M::receiveAssetName)
            .text("accounting_date", &M::accountingDate)
            .integer("confirm_account_id", &M::confirmAccountId)
            .text("confirm_account_name", &M::confirmAccountName)
            .text("ewallet_transaction_id", &M::ewalletTransactionId)
            .text("ewallet_refund_id", &M::ewalletRefundId)
            .integer("ewallet_type", &M::ewalletType)
            .integer("invalid", &M::invalid)
            .integer("category_id", &M::categoryId)
            .text("category_name", &M::categoryName)
            .integer("read_only", &M::readOnly)
            .flag("editable", &M::editable)
            .mapObject<AttachmentsResponse>("attachments", &M::attachments, AttachmentsResponse())
            .integer("shift_id", &M::shiftId)
            .integer("shift_local_id", &M::shiftLocalId)
            .text("order_code", &M::orderCode)
            .text("transaction_refer_ids", &M::transactionReferIds);
    return table;
}

}  // namespace

TransactionResponse TransactionResponse::fromJson(const Json& json) {
    return transactionResponseTable().read(json);
}

AttachmentsResponse AttachmentsResponse::fromJson(const Json& json) {
    AttachmentsResponse out;
    if (const std::optional<Json> attachments = ParseUtils::getMap(json)) {
        const auto urls = attachments->find("image_urls");
        if (urls != attachments->end()) {
            out.imageUrls = ParseUtils::getPrimitiveList<QString>(*urls).value_or(QList<QString>());
        }
    }
    return out;
}
