#include "data/entities/shift/asset_info_dto.h"

#include "../catalogue/catalogue_fields.h"
#include "../order/bounded_json.h"
#include "common/utils/parse_utils.h"
#include "network/models/shift_info_response.h"

namespace {

using A = AssetInfoDto;

// The "other_wallets" keys, once: the reader and the writer follow these lists.
struct AssetInfoIntKey {
    const char* key;
    std::optional<std::int64_t> A::*member;
};
struct AssetInfoRealKey {
    const char* key;
    std::optional<double> A::*member;
};
struct AssetInfoTextKey {
    const char* key;
    std::optional<QString> A::*member;
};

constexpr AssetInfoIntKey kAssetInfoInts[] = {
    {"walletId", &A::walletId},
    {"import_transaction_num", &A::importTransactionNum},
    {"export_transaction_num", &A::exportTransactionNum},
    {"asset_type", &A::assetType},
    {"asset_e_wallet_type", &A::assetEWalletType},
    {"number_order", &A::numberOrder},
    {"begining_number_of_order", &A::beginingNumberOfOrder},
    {"ending_number_of_order", &A::endingNumberOfOrder},
    {"actual_ending_number_of_order", &A::actualEndingNumberOfOrder},
};
constexpr AssetInfoRealKey kAssetInfoReals[] = {
    {"saleAmount", &A::saleAmount},
    {"incomeAmount", &A::incomeAmount},
    {"expenseAmount", &A::expenseAmount},
    {"transaction_amount", &A::transactionAmount},
    {"before_partner_discount", &A::beforePartnerDiscount},
    {"after_partner_discount", &A::afterPartnerDiscount},
    {"partner_discount_price", &A::partnerDiscountPrice},
    {"debtAmount", &A::debtAmount},
    {"begining_balance", &A::beginingBalance},
    {"ending_balance", &A::endingBalance},
    {"actual_ending_balance", &A::actualEndingBalance},
};
constexpr AssetInfoTextKey kAssetInfoTexts[] = {
    {"walletName", &A::walletName},
    {"note", &A::note},
    {"partner_type", &A::partnerType},
};

}  // namespace

AssetInfoDto AssetInfoDto::fromOtherWallets(const Json& map) {
    using catalogue_fields::valueAt;
    AssetInfoDto dto;
    for (const auto& f : kAssetInfoInts) dto.*f.member = ParseUtils::getInt(valueAt(map, f.key));
    for (const auto& f : kAssetInfoReals) {
        dto.*f.member = ParseUtils::getDouble(valueAt(map, f.key));
    }
    for (const auto& f : kAssetInfoTexts) {
        dto.*f.member = ParseUtils::getString(valueAt(map, f.key));
    }
    dto.isVerify = ParseUtils::getBool(valueAt(map, "is_verify")).value_or(false);
    dto.isSafeBox = ParseUtils::getBool(valueAt(map, "is_safe_box")).value_or(false);
    return dto;
}

Json AssetInfoDto::toOtherWallets() const {
    using catalogue_fields::optionalJson;
    Json out = Json::object();
    for (const auto& f : kAssetInfoInts) out[f.key] = optionalJson(this->*f.member);
    for (const auto& f : kAssetInfoReals) out[f.key] = optionalJson(this->*f.member);
    for (const auto& f : kAssetInfoTexts) out[f.key] = optionalJson(this->*f.member);
    out["is_verify"] = isVerify;
    out["is_safe_box"] = isSafeBox;
    return out;
}

QString AssetInfoDto::encodeOtherWallets(const QList<AssetInfoDto>& list) {
    Json out = Json::array();
    for (const AssetInfoDto& fund : list) out.push_back(fund.toOtherWallets());
    return BoundedJson::dumpText(out);
}

AssetInfoDto AssetInfoDto::fromResponse(const AssetInfoResponse& r) {
    AssetInfoDto dto;
    dto.walletId = r.assetId;
    dto.walletName = r.assetName;
    dto.saleAmount = r.saleAmount;
    dto.incomeAmount = r.importTransactionAmount;
    dto.expenseAmount = r.exportTransactionAmount;
    dto.importTransactionNum = r.importTransactionNum;
    dto.exportTransactionNum = r.exportTransactionNum;
    dto.transactionAmount = r.transactionAmount;
    dto.assetType = r.assetType;
    dto.assetEWalletType = r.assetEWalletType;
    dto.numberOrder = r.numberOrder;
    dto.beforePartnerDiscount = r.beforePartnerDiscount;
    dto.afterPartnerDiscount = r.afterPartnerDiscount;
    dto.partnerDiscountPrice = r.partnerDiscountPrice;
    dto.debtAmount = r.debtAmount;
    dto.beginingBalance = r.beginingBalance;
    dto.beginingNumberOfOrder = r.beginingNumberOfOrder;
    dto.endingBalance = r.endingBalance;
    dto.endingNumberOfOrder = r.endingNumberOfOrder;
    dto.actualEndingBalance = r.actualEndingBalance;
    dto.actualEndingNumberOfOrder = r.actualEndingNumberOfOrder;
    dto.note = r.note;
    dto.isVerify = r.isVerify;
    dto.isSafeBox = r.isSafeBox;
    dto.partnerType = r.partnerType;
    return dto;
}

AssetInfoDto AssetInfoDto::fake() {
    AssetInfoDto dto;
    dto.walletId = 1;
    dto.walletName = QStringLiteral("Quỹ tiền");
    dto.saleAmount = 100000.0;
    return dto;
}
