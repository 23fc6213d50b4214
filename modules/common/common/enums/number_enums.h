#pragma once

#include "common/enums/enum_table.h"

// How decimals of a number are shown. `key` is the shop setting's text (frozen).
enum class DecimalEnum { never, always, notZero };

template <>
struct EnumTable<DecimalEnum> {
    static constexpr std::string_view typeName = "DecimalEnum";
    static constexpr std::array rows = {
        EnumKeyTitleRow<DecimalEnum>{
            DecimalEnum::never, "never", "never", {"neverDisplay", "Không hiển thị"}},
        EnumKeyTitleRow<DecimalEnum>{
            DecimalEnum::always, "always", "always", {"alwaysDisplay", "Luôn hiển thị"}},
        EnumKeyTitleRow<DecimalEnum>{DecimalEnum::notZero,
                                     "notZero",
                                     "not-zero",
                                     {"notZeroDisplay", "Chỉ hiển thị đối với số thập phân"}},
    };
};

// The value whose key equals the text; `never` for any other text.
inline DecimalEnum decimalEnumFromKey(QStringView key) {
    return enumFromKey<DecimalEnum>(key).value_or(DecimalEnum::never);
}

// The currencies a shop may use. `key` is the unit symbol as the shop settings' "currency_unit"
// holds it; `code` and `label` describe the currency. The symbols other than the dong's are our
// choice, frozen once chosen; a symbol no value carries reads as `vn`.
enum class CurrencyEnum {
    vn,
    usd,
    cad,
    hk,
    aus,
    jp,
    py6,
    euro,
    cn,
    hug,
    al,
    uk,
    bra,
    cam,
    swi,
    kr,
    lao,
    ind,
    phi,
    thai,
    myr,
    malai,
    angola,
    cze,
    poland,
    uae,
    taiwan
};

struct CurrencyRow {
    CurrencyEnum value;
    const char* name;
    const char* key;    // unit symbol
    const char* code;   // ISO 4217 code
    const char* label;  // English name
};

template <>
struct EnumTable<CurrencyEnum> {
    static constexpr std::string_view typeName = "CurrencyEnum";
    static constexpr std::array rows = {
        CurrencyRow{CurrencyEnum::vn, "vn", "đ", "VND", "Vietnamese dong"},
        CurrencyRow{CurrencyEnum::usd, "usd", "$", "USD", "US dollar"},
        CurrencyRow{CurrencyEnum::cad, "cad", "C$", "CAD", "Canadian dollar"},
        CurrencyRow{CurrencyEnum::hk, "hk", "HK$", "HKD", "Hong Kong dollar"},
        CurrencyRow{CurrencyEnum::aus, "aus", "A$", "AUD", "Australian dollar"},
        CurrencyRow{CurrencyEnum::jp, "jp", "¥", "JPY", "Japanese yen"},
        CurrencyRow{CurrencyEnum::py6, "py6", "₽", "RUB", "Russian ruble"},
        CurrencyRow{CurrencyEnum::euro, "euro", "€", "EUR", "Euro"},
        CurrencyRow{CurrencyEnum::cn, "cn", "CN¥", "CNY", "Chinese yuan"},
        CurrencyRow{CurrencyEnum::hug, "hug", "Ft", "HUF", "Hungarian forint"},
        CurrencyRow{CurrencyEnum::al, "al", "Lek", "ALL", "Albanian lek"},
        CurrencyRow{CurrencyEnum::uk, "uk", "£", "GBP", "Pound sterling"},
        CurrencyRow{CurrencyEnum::bra, "bra", "R$", "BRL", "Brazilian real"},
        CurrencyRow{CurrencyEnum::cam, "cam", "៛", "KHR", "Cambodian riel"},
        CurrencyRow{CurrencyEnum::swi, "swi", "CHF", "CHF", "Swiss franc"},
        CurrencyRow{CurrencyEnum::kr, "kr", "₩", "KRW", "South Korean won"},
        CurrencyRow{CurrencyEnum::lao, "lao", "₭", "LAK", "Lao kip"},
        CurrencyRow{CurrencyEnum::ind, "ind", "₹", "INR", "Indian rupee"},
        CurrencyRow{CurrencyEnum::phi, "phi", "₱", "PHP", "Philippine peso"},
        CurrencyRow{CurrencyEnum::thai, "thai", "฿", "THB", "Thai baht"},
        CurrencyRow{CurrencyEnum::myr, "myr", "Ks", "MMK", "Myanmar kyat"},
        CurrencyRow{CurrencyEnum::malai, "malai", "RM", "MYR", "Malaysian ringgit"},
        CurrencyRow{CurrencyEnum::angola, "angola", "Kz", "AOA", "Angolan kwanza"},
        CurrencyRow{CurrencyEnum::cze, "cze", "Kč", "CZK", "Czech koruna"},
        CurrencyRow{CurrencyEnum::poland, "poland", "zł", "PLN", "Polish zloty"},
        CurrencyRow{CurrencyEnum::uae, "uae", "AED", "AED", "UAE dirham"},
        CurrencyRow{CurrencyEnum::taiwan, "taiwan", "NT$", "TWD", "New Taiwan dollar"},
    };
};

// The first currency whose unit symbol equals the text; `vn` for any other text.
inline CurrencyEnum currencyFromSymbol(QStringView symbol) {
    return enumFromKey<CurrencyEnum>(symbol).value_or(CurrencyEnum::vn);
}
