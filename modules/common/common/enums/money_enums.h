#pragma once

#include <QList>
#include <optional>

#include "common/enums/enum_table.h"
#include "common/json.h"

// The kind of a money fund from its two numbers: the fund's "type" (`id`) and its
// "e_wallet_type" (`digitalId`, 0 for a fund that is no e-wallet). Frozen: the server's numbers.
enum class AssetType {
    cash,
    bank,
    momo,
    vnpay,
    mpos,
    zalopay,
    payon,
    payoo,
    mposPushPayment,
    vnpayPos,
    uni,
    eximbank,
    bidv,
    acb,
    ninePay,
    tingee,
    point,
    treatment,
    voucher,
    debt
};

struct AssetTypeRow {
    AssetType value;
    const char* name;
    int id;
    int digitalId;
    TextRef title;
};

template <>
struct EnumTable<AssetType> {
    static constexpr std::string_view typeName = "AssetType";
    using A = AssetType;
    static constexpr std::array rows = {
        AssetTypeRow{A::cash, "cash", 0, 0, {"cash", "Tiền mặt"}},
        AssetTypeRow{A::bank, "bank", 1, 0, {"bank", "Chuyển khoản"}},
        AssetTypeRow{A::momo, "momo", 2, 1, {"", "MoMo"}},
        AssetTypeRow{A::vnpay, "vnpay", 2, 2, {"", "VN Pay"}},
        AssetTypeRow{A::mpos, "mpos", 2, 4, {"", "mPOS"}},
        AssetTypeRow{A::zalopay, "zalopay", 2, 5, {"", "Zalo Pay"}},
        AssetTypeRow{A::payon, "payon", 2, 7, {"", "Payon"}},
        AssetTypeRow{A::payoo, "payoo", 2, 8, {"", "Payoo"}},
        AssetTypeRow{A::mposPushPayment, "mposPushPayment", 2, 10, {"", "mPOS 2.0"}},
        AssetTypeRow{A::vnpayPos, "vnpayPos", 2, 11, {"", "VN Pay Pos"}},
        AssetTypeRow{A::uni, "uni", 2, 12, {"", "Uni Service"}},
        AssetTypeRow{A::eximbank, "eximbank", 2, 13, {"", "Eximbank"}},
        AssetTypeRow{A::bidv, "bidv", 2, 14, {"", "BIDV"}},
        AssetTypeRow{A::acb, "acb", 2, 15, {"", "ACB"}},
        AssetTypeRow{A::ninePay, "ninePay", 2, 16, {"", "9Pay"}},
        AssetTypeRow{A::tingee, "tingee", 2, 18, {"", "Tingee"}},
        AssetTypeRow{A::point, "point", 3, 0, {"", "Điểm"}},
        AssetTypeRow{A::treatment, "treatment", 6, 0, {"", "Thẻ trả trước"}},
        AssetTypeRow{A::voucher, "voucher", 7, 0, {"", "Voucher"}},
        AssetTypeRow{A::debt, "debt", 10, 0, {"", "Nợ"}},
    };
};

constexpr int assetDigitalId(AssetType type) {
    return enumRow(type).digitalId;
}

// The value whose id and digital id both equal the numbers; null when none does.
std::optional<AssetType> assetTypeFromId(std::int64_t id, std::int64_t digitalId);
// A fund's kind: a fund without a type reads as type 1, without an e-wallet type as 0.
std::optional<AssetType> assetTypeFromAsset(std::optional<std::int64_t> type,
                                            std::optional<std::int64_t> eWalletType);
std::optional<AssetType> assetTypeFromJson(const Json& json);
Json assetTypeToJson(AssetType type);
std::optional<AssetType> assetTypeFromDigitalId(std::int64_t digitalId);
// The e-wallet kinds (digital id above 0) and the plain funds (digital id 0, without debt).
QList<AssetType> assetTypeEWallets();
QList<AssetType> assetTypeAssets();

// The provider kinds of the payment-provider setup. A provider's key is its e-wallet type
// number, so a fund's digital id names its wallet; cash is 0, and the two kinds that are no
// provider carry negative keys (our choice, frozen).
enum class WalletType {
    cash,
    bank,
    momo,
    vnpay,
    mpos,
    zaloPay,
    payon,
    payoo,
    mpos2,
    vnpayPos,
    uniService,
    eximbank,
    bidv,
    acb,
    ninePay,
    tingee,
    other
};
template <>
struct EnumTable<WalletType> {
    static constexpr std::string_view typeName = "WalletType";
    using W = WalletType;
    static constexpr std::array rows = {
        EnumIdTitleRow<W>{W::cash, "cash", 0, {"cash", "Tiền mặt"}},
        EnumIdTitleRow<W>{W::bank, "bank", -1, {"bank", "Chuyển khoản"}},
        EnumIdTitleRow<W>{W::momo, "momo", 1, {"", "MoMo"}},
        EnumIdTitleRow<W>{W::vnpay, "vnpay", 2, {"", "VN Pay"}},
        EnumIdTitleRow<W>{W::mpos, "mpos", 4, {"", "mPOS"}},
        EnumIdTitleRow<W>{W::zaloPay, "zaloPay", 5, {"", "Zalo Pay"}},
        EnumIdTitleRow<W>{W::payon, "payon", 7, {"", "Payon"}},
        EnumIdTitleRow<W>{W::payoo, "payoo", 8, {"", "Payoo"}},
        EnumIdTitleRow<W>{W::mpos2, "mpos2", 10, {"", "mPOS 2.0"}},
        EnumIdTitleRow<W>{W::vnpayPos, "vnpayPos", 11, {"", "VN Pay Pos"}},
        EnumIdTitleRow<W>{W::uniService, "uniService", 12, {"", "Uni Service"}},
        EnumIdTitleRow<W>{W::eximbank, "eximbank", 13, {"", "Eximbank"}},
        EnumIdTitleRow<W>{W::bidv, "bidv", 14, {"", "BIDV"}},
        EnumIdTitleRow<W>{W::acb, "acb", 15, {"", "ACB"}},
        EnumIdTitleRow<W>{W::ninePay, "ninePay", 16, {"", "9Pay"}},
        EnumIdTitleRow<W>{W::tingee, "tingee", 18, {"", "Tingee"}},
        EnumIdTitleRow<W>{W::other, "other", -2, {"other", "Khác"}},
    };
};
// The value with that key; `cash` for any other key and for none.
constexpr WalletType walletTypeFromKey(std::optional<std::int64_t> key) {
    return enumFromId<WalletType>(key).value_or(WalletType::cash);
}
