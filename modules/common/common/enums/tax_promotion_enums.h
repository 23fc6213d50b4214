#pragma once

#include <QList>
#include <QString>
#include <utility>

#include "common/enums/enum_table.h"

// The shop's tax mode. `storedValue` is what the shop option "calculating_tax_according_to"
// holds for the mode (2: by product; 1 otherwise); the mode itself is decided by
// calculateTaxTypeFromValue from four options.
enum class CalculateTaxType {
    byOrder,
    byProductHasNoTax,
    byProductHasTax,
    noTax,
    businessHousehold
};

struct CalculateTaxRow {
    CalculateTaxType value;
    const char* name;
    int storedValue;
    TextRef infoTitle;
    const char* infoImage;
    TextRef info2Title;
    TextRef info2Description;
};

template <>
struct EnumTable<CalculateTaxType> {
    static constexpr std::string_view typeName = "CalculateTaxType";
    using T = CalculateTaxType;
    static constexpr std::array rows = {
        CalculateTaxRow{T::byOrder,
                        "byOrder",
                        1,
                        {"taxOrderDeduction", "Khấu trừ VAT theo đơn hàng"},
                        "assets/images/tax_order.png",
                        {"taxOnInvoiceTotal", "Tính thuế (VAT) trên tổng hóa đơn"},
                        {"taxCalculatedOnceOnFinalTotal",
                         "Thuế được tính một lần trên tổng tiền cuối cùng của đơn hàng"}},
        CalculateTaxRow{
            T::byProductHasNoTax,
            "byProductHasNoTax",
            2,
            {"taxProductExcludeDeduction", "Khấu trừ VAT sản phẩm giá chưa bao gồm thuế"},
            "assets/images/tax_product_include.png",
            {"taxPerProductExcludedVat", "Tính thuế theo từng sản phẩm (Giá nhập chưa có VAT)"},
            {"systemExtractVatPerProduct",
             "Hệ thống sẽ bóc tách thuế VAT từ giá của mỗi sản phẩm"}},
        CalculateTaxRow{
            T::byProductHasTax,
            "byProductHasTax",
            2,
            {"taxProductIncludeDeduction", "Khấu trừ VAT sản phẩm giá đã bao gồm thuế"},
            "assets/images/tax_product_exclude.png",
            {"taxPerProductIncludedVat", "Tính thuế theo từng sản phẩm (Giá nhập đã có VAT)"},
            {"systemAddVatPerProduct", "Hệ thống sẽ cộng thêm thuế VAT vào giá của mỗi sản phẩm"}},
        CalculateTaxRow{T::noTax,
                        "noTax",
                        1,
                        {"taxExemptBusinessModel", "Mô hình kinh doanh không chịu thuế"},
                        "assets/images/tax_not.png",
                        {"nonTaxBusinessModel", "Mô hình kinh doanh không chịu thuế"},
                        {"", ""}},
        CalculateTaxRow{
            T::businessHousehold,
            "businessHousehold",
            1,
            {"taxBusinessHouseholdSalesOrder", "Đơn bán hàng (hộ kinh doanh kê khai doanh thu)"},
            "assets/images/invoice.png",
            {"", ""},
            {"", ""}},
    };
};

struct CalculateTaxInfo {
    QString title;
    QString image;  // asset path, or the description for info2
};

inline CalculateTaxInfo info(CalculateTaxType type) {
    const auto& row = enumRow(type);
    return {Texts::text(row.infoTitle), QString::fromUtf8(row.infoImage)};
}
inline CalculateTaxInfo info2(CalculateTaxType type) {
    const auto& row = enumRow(type);
    return {Texts::text(row.info2Title), Texts::text(row.info2Description)};
}

// The mode from the options "calculating_tax_according_to", "selling_price_includes_tax",
// "house_hold_tax" and "not_taxable", decided in that order of precedence.
constexpr CalculateTaxType calculateTaxTypeFromValue(std::int64_t taxAccordingTo,
                                                     bool priceIncludesTax, bool isHouseHold,
                                                     bool notTaxable) {
    if (notTaxable) return CalculateTaxType::noTax;
    if (isHouseHold) return CalculateTaxType::businessHousehold;
    if (taxAccordingTo != 2) return CalculateTaxType::byOrder;
    return priceIncludesTax ? CalculateTaxType::byProductHasTax
                            : CalculateTaxType::byProductHasNoTax;
}

// The business-type page's groups: enterprise modes, then the household mode.
inline QList<std::pair<QString, QList<CalculateTaxType>>> calculateTaxTypeAllData() {
    return {
        {Texts::text({"enterprise", "Doanh nghiệp"}),
         {CalculateTaxType::byOrder, CalculateTaxType::byProductHasTax,
          CalculateTaxType::byProductHasNoTax}},
        {Texts::text({"businessHousehold", "Hộ kinh doanh"}),
         {CalculateTaxType::businessHousehold}},
    };
}

// Whether an order-level discount or surcharge preset applies by itself ("option_apply").
enum class DischargeApplyType { none, all, specificAsset };
template <>
struct EnumTable<DischargeApplyType> {
    static constexpr std::string_view typeName = "DischargeApplyType";
    using T = DischargeApplyType;
    static constexpr std::array rows = {
        EnumIdTitleRow<T>{T::none, "none", 0, {"noAutoApply", "Không tự áp dụng"}},
        EnumIdTitleRow<T>{T::all, "all", 1, {"applyForAll", "Áp dụng cho tất cả"}},
        EnumIdTitleRow<T>{
            T::specificAsset, "specificAsset", 2, {"applyOneAsset", "Áp dụng khi chọn quỹ tiền"}},
    };
};

// The default of a preset read without "option_apply": all when it has no fund (asset id
// absent or below 1), specificAsset otherwise.
constexpr DischargeApplyType dischargeApplyTypeDefault(std::optional<std::int64_t> assetId) {
    return (!assetId || *assetId < 1) ? DischargeApplyType::all : DischargeApplyType::specificAsset;
}

// The kind of a promotion: the server's promotion type ids.
enum class PromotionTypeEnum {
    freeGift,
    discountBill,
    discountItem,
    surchargeBill,
    surchargeItem,
    discountBillByCustomer,
    service,
    discountShipping,
    combo,
    upsize,
    samePrice,
    group,
    discountTopping,
    taxDeduction,
    rankTreatmentCard,
    manual
};
template <>
struct EnumTable<PromotionTypeEnum> {
    static constexpr std::string_view typeName = "PromotionTypeEnum";
    using T = PromotionTypeEnum;
    static constexpr std::array rows = {
        EnumIdRow<T>{T::freeGift, "freeGift", 0},
        EnumIdRow<T>{T::discountBill, "discountBill", 1},
        EnumIdRow<T>{T::discountItem, "discountItem", 2},
        EnumIdRow<T>{T::surchargeBill, "surchargeBill", 3},
        EnumIdRow<T>{T::surchargeItem, "surchargeItem", 4},
        EnumIdRow<T>{T::discountBillByCustomer, "discountBillByCustomer", 5},
        EnumIdRow<T>{T::service, "service", 6},
        EnumIdRow<T>{T::discountShipping, "discountShipping", 7},
        EnumIdRow<T>{T::combo, "combo", 8},
        EnumIdRow<T>{T::upsize, "upsize", 9},
        EnumIdRow<T>{T::samePrice, "samePrice", 10},
        EnumIdRow<T>{T::group, "group", 11},
        EnumIdRow<T>{T::discountTopping, "discountTopping", 12},
        EnumIdRow<T>{T::taxDeduction, "taxDeduction", 13},
        EnumIdRow<T>{T::rankTreatmentCard, "rankTreatmentCard", 14},
        EnumIdRow<T>{T::manual, "manual", 15},
    };
};

// When a promotion code locked for an order is released.
enum class PromotionUnlockDecisionType { unlockNow, deferUntilSave };
template <>
struct EnumTable<PromotionUnlockDecisionType> {
    static constexpr std::string_view typeName = "PromotionUnlockDecisionType";
    using T = PromotionUnlockDecisionType;
    static constexpr std::array rows = {EnumRow<T>{T::unlockNow, "unlockNow"},
                                        EnumRow<T>{T::deferUntilSave, "deferUntilSave"}};
};

// How many options of an option group may be chosen: the group's select type (server ids).
enum class ToppingChooseType { no, one, multiple };
struct ToppingChooseRow {
    ToppingChooseType value;
    const char* name;
    int id;
    TextRef infoName;
    TextRef displayName;  // for multiple: a message with {max}
};
template <>
struct EnumTable<ToppingChooseType> {
    static constexpr std::string_view typeName = "ToppingChooseType";
    using T = ToppingChooseType;
    static constexpr std::array rows = {
        ToppingChooseRow{
            T::no, "no", 0, {"notAllowChoose", "Không cho chọn"}, {"noSelect", "Không cho chọn"}},
        ToppingChooseRow{
            T::one, "one", 1, {"allowChooseOne", "Cho phép chọn một"}, {"selectOne", "Chọn một"}},
        ToppingChooseRow{T::multiple,
                         "multiple",
                         2,
                         {"allowChooseMultiple", "Cho phép chọn nhiều"},
                         {"maxChoose", "Chọn tối đa {max}"}},
    };
};
inline QString infoName(ToppingChooseType type) {
    return Texts::text(enumRow(type).infoName);
}
inline QString getDisplayName(ToppingChooseType type, const QString& max) {
    return Texts::message(enumRow(type).displayName, {{"max", max}});
}

// The kind of a saved note suggestion; `key` is its list's key in the shop setting
// "note_suggestion" (frozen).
enum class SuggestionEnum {
    billNote,
    discount,
    surcharge,
    productSurcharge,
    productDiscount,
    productNote,
    cancelBill
};
template <>
struct EnumTable<SuggestionEnum> {
    static constexpr std::string_view typeName = "SuggestionEnum";
    using T = SuggestionEnum;
    static constexpr std::array rows = {
        EnumKeyTitleRow<T>{T::billNote, "billNote", "bill_note", {"billNote", "Ghi chú hóa đơn"}},
        EnumKeyTitleRow<T>{T::discount, "discount", "discount", {"discount", "Giảm giá"}},
        EnumKeyTitleRow<T>{T::surcharge, "surcharge", "surcharge", {"surcharge", "Phụ thu"}},
        EnumKeyTitleRow<T>{T::productSurcharge,
                           "productSurcharge",
                           "product_surcharge",
                           {"surchargeItem", "Phụ thu món"}},
        EnumKeyTitleRow<T>{T::productDiscount,
                           "productDiscount",
                           "product_discount",
                           {"discountItem", "Giảm giá món"}},
        EnumKeyTitleRow<T>{
            T::productNote, "productNote", "product_note", {"itemNote", "Ghi chú món"}},
        EnumKeyTitleRow<T>{
            T::cancelBill, "cancelBill", "bill_cancellation", {"cancelBill", "Đơn hủy"}},
    };
};
