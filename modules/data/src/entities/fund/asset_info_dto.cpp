#include "data/entities/fund/asset_info_dto.h"

#include "../catalogue/catalogue_fields.h"
#include "../order/bounded_json.h"
#include "network/models/shift_info_response.h"

namespace {

const entity_table::Table<AssetInfoDto>& assetInfoTable() {
    using entity_table::kReadOnly;
    using D = AssetInfoDto;
    // The written keys in their order, then the three that are only read.
    static const entity_table::Table<D> table(
        "AssetInfoDto",
        {
            TABLE_FIELD(D, walletId, "walletId"),
            TABLE_FIELD(D, walletName, "walletName"),
            TABLE_FIELD(D, debtAmount, "debtAmount"),
            TABLE_FIELD(D, expenseAmount, "expenseAmount"),
            TABLE_FIELD(D, incomeAmount, "incomeAmount"),
            TABLE_FIELD(D, saleAmount, "saleAmount"),
            TABLE_FIELD(D, assetType, "asset_type"),
            TABLE_FIELD(D, assetEWalletType, "asset_e_wallet_type"),
            TABLE_FIELD(D, numberOrder, "number_order"),
            TABLE_FIELD(D, afterPartnerDiscount, "after_partner_discount"),
            TABLE_FIELD(D, beforePartnerDiscount, "before_partner_discount"),
            TABLE_FIELD(D, partnerDiscountPrice, "partner_discount_price"),
            TABLE_FIELD(D, beginingBalance, "begining_balance"),
            TABLE_FIELD(D, beginingNumberOfOrder, "begining_number_of_order"),
            TABLE_FIELD(D, endingBalance, "ending_balance"),
            TABLE_FIELD(D, endingNumberOfOrder, "ending_number_of_order"),
            TABLE_FIELD(D, actualEndingBalance, "actual_ending_balance"),
            TABLE_FIELD(D, actualEndingNumberOfOrder, "actual_ending_number_of_order"),
            TABLE_FIELD(D, note, "note"),
            TABLE_FIELD(D, partnerType, "partner_type"),
            TABLE_FIELD(D, isVerify, "is_verify"),
            TABLE_FIELD(D, isSafeBox, "is_safe_box"),
            TABLE_FIELD(D, importTransactionNum, "import_transaction_num").with(kReadOnly),
            TABLE_FIELD(D, exportTransactionNum, "export_transaction_num").with(kReadOnly),
            TABLE_FIELD(D, transactionAmount, "transaction_amount").with(kReadOnly),
        });
    return table;
}

}  // namespace

AssetInfoDto AssetInfoDto::fromOtherWallets(const Json& map) {
    AssetInfoDto dto;
    assetInfoTable().read(map, dto);
    return dto;
}

AssetInfoDto AssetInfoDto::fromResponse(const AssetInfoResponse& r) {
    AssetInfoDto d;
    d.walletId = r.assetId;
    d.walletName = r.assetName;
    d.saleAmount = r.saleAmount;
    d.importTransactionNum = r.importTransactionNum;
    d.exportTransactionNum = r.exportTransactionNum;
    d.incomeAmount = r.importTransactionAmount;
    d.expenseAmount = r.exportTransactionAmount;
    d.transactionAmount = r.transactionAmount;
    d.assetType = r.assetType;
    d.assetEWalletType = r.assetEWalletType;
    d.numberOrder = r.numberOrder;
    d.beforePartnerDiscount = r.beforePartnerDiscount;
    d.afterPartnerDiscount = r.afterPartnerDiscount;
    d.partnerDiscountPrice = r.partnerDiscountPrice;
    d.debtAmount = r.debtAmount;
    d.beginingBalance = r.beginingBalance;
    d.beginingNumberOfOrder = r.beginingNumberOfOrder;
    d.endingBalance = r.endingBalance;
    d.endingNumberOfOrder = r.endingNumberOfOrder;
    d.actualEndingBalance = r.actualEndingBalance;
    d.actualEndingNumberOfOrder = r.actualEndingNumberOfOrder;
    d.note = r.note;
    d.isVerify = r.isVerify;
    d.isSafeBox = r.isSafeBox;
    d.partnerType = r.partnerType;
    return d;
}

Json AssetInfoDto::toJson() const {
    Json out = Json::object();
    assetInfoTable().write(*this, out, false);
    return out;
}

Json AssetInfoDto::toOtherWallets() const {
    using catalogue_fields::optionalJson;
    Json out = toJson();
    out["import_transaction_num"] = optionalJson(importTransactionNum);
    out["export_transaction_num"] = optionalJson(exportTransactionNum);
    out["transaction_amount"] = optionalJson(transactionAmount);
    return out;
}

QString AssetInfoDto::encodeOtherWallets(const QList<AssetInfoDto>& list) {
    Json out = Json::array();
    for (const AssetInfoDto& fund : list) out.push_back(fund.toOtherWallets());
    return BoundedJson::dumpText(out);
}

AssetInfoDto AssetInfoDto::fake() {
    AssetInfoDto d;
    d.walletId = 1;
    d.walletName = QStringLiteral("Quỹ tiền");
    d.saleAmount = 100000;
    return d;
}

AssetInfoDto AssetInfoDto::copyWith(const Changes& c) const {
    AssetInfoDto copy = *this;
    if (c.actualEndingBalance) copy.actualEndingBalance = c.actualEndingBalance;
    if (c.actualEndingNumberOfOrder) copy.actualEndingNumberOfOrder = c.actualEndingNumberOfOrder;
    if (c.isSafeBox) copy.isSafeBox = *c.isSafeBox;
    if (c.isVerify) copy.isVerify = *c.isVerify;
    if (c.note) copy.note = c.note;
    if (c.partnerType) copy.partnerType = c.partnerType;
    return copy;
}

bool operator==(const AssetInfoDto& a, const AssetInfoDto& b) {
    return assetInfoTable().equal(a, b);
}
