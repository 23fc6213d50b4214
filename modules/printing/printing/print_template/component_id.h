#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "common/enums/enum_table.h"

// The blocks a print template is made of. The declaration order is the order of the built-in
// defaults and of every config map; the ids are what stored templates hold ("idComponent") and
// are frozen. `tableTo` (49) is declared after `timeServiceInfo` (100) on purpose.
enum class ComponentId {
    informationShop,
    nameOfBill,
    orderCode,
    timeCreatedOrder,
    nameCustomer,
    phoneCustomer,
    staffName,
    discount,
    surcharge,
    tax,
    paidMoney,
    changeMoney,
    allMethodPayment,
    totalPrice,
    totalPay,
    timePrinted,
    nameShop,
    addressShop,
    phoneShop,
    serviceItemTitle,
    serviceItemList,
    logoShop,
    tableName,
    viewTitleGeneral,
    viewListItemGeneral,
    tip,
    cashier,
    debt,
    timeInOut,
    addressCustomer,
    cancelReason,
    viewTipInfo,
    remainMoney,
    topping,
    itemNote,
    noteBill,
    extendStaffService,
    taxItem,
    totalTaxItem,
    totalOfItems,
    numberOfCustomer,
    totalDiscountOfItems,
    footerBill,
    taxExtend,
    totalPriceOfItemCancel,
    timeDelivery,
    shipFee,
    viewTitleGeneral2,
    viewListItemGeneral2,
    shortInfo,
    headerBill,
    discountReason,
    surchargeReason,
    cashierPlace,
    partnerDiscount,
    cardInfo,
    eInvoice,
    moneyBalance,
    moneyDeposit,
    moneyDiscount,
    moneyBalanceAfter,
    footerQRBill,
    infoOrderAdvanced,
    dualPhoneNumberShop,
    expiredTime,
    qrTicket,
    balanceTicket,
    timeActive,
    deposits,
    namePrepaidCard,
    surchargeItem,
    discountItem,
    shift,
    listTaxItem,
    totalSurchargeOfItems,
    blank,
    divider,
    cancelTime,
    qrInfo,
    refund,
    timeServiceInfo,
    tableTo,
    tableFrom,
    returnItemTitle,
    returnItemList,
    currentPoint,
    remainingPoint,
    giftExchangeItemTitle,
    giftExchangeItemList,
    kitchenItemTable,
    eInvoiceLookup,
    qrPoint,
    cardCode,
    convertedAmount,
    customerPointInfo,
    reservationDetail,
    referenceCode,
    pickupDate
};
template <>
struct EnumTable<ComponentId> {
    static constexpr std::string_view typeName = "ComponentId";
    using C = ComponentId;
    static constexpr std::array rows = {
        EnumIdRow<C>{C::informationShop, "informationShop", 0},
        EnumIdRow<C>{C::nameOfBill, "nameOfBill", 1},
        EnumIdRow<C>{C::orderCode, "orderCode", 2},
        EnumIdRow<C>{C::timeCreatedOrder, "timeCreatedOrder", 3},
        EnumIdRow<C>{C::nameCustomer, "nameCustomer", 4},
        EnumIdRow<C>{C::phoneCustomer, "phoneCustomer", 5},
        EnumIdRow<C>{C::staffName, "staffName", 6},
        EnumIdRow<C>{C::discount, "discount", 8},
        EnumIdRow<C>{C::surcharge, "surcharge", 9},
        EnumIdRow<C>{C::tax, "tax", 10},
        EnumIdRow<C>{C::paidMoney, "paidMoney", 12},
        EnumIdRow<C>{C::changeMoney, "changeMoney", 13},
        EnumIdRow<C>{C::allMethodPayment, "allMethodPayment", 14},
        EnumIdRow<C>{C::totalPrice, "totalPrice", 15},
        EnumIdRow<C>{C::totalPay, "totalPay", 16},
        EnumIdRow<C>{C::timePrinted, "timePrinted", 18},
        EnumIdRow<C>{C::nameShop, "nameShop", 20},
        EnumIdRow<C>{C::addressShop, "addressShop", 21},
        EnumIdRow<C>{C::phoneShop, "phoneShop", 22},
        EnumIdRow<C>{C::serviceItemTitle, "serviceItemTitle", 23},
        EnumIdRow<C>{C::serviceItemList, "serviceItemList", 24},
        EnumIdRow<C>{C::logoShop, "logoShop", 25},
        EnumIdRow<C>{C::tableName, "tableName", 27},
        EnumIdRow<C>{C::viewTitleGeneral, "viewTitleGeneral", 28},
        EnumIdRow<C>{C::viewListItemGeneral, "viewListItemGeneral", 29},
        EnumIdRow<C>{C::tip, "tip", 30},
        EnumIdRow<C>{C::cashier, "cashier", 31},
        EnumIdRow<C>{C::debt, "debt", 32},
        EnumIdRow<C>{C::timeInOut, "timeInOut", 33},
        EnumIdRow<C>{C::addressCustomer, "addressCustomer", 34},
        EnumIdRow<C>{C::cancelReason, "cancelReason", 35},
        EnumIdRow<C>{C::viewTipInfo, "viewTipInfo", 37},
        EnumIdRow<C>{C::remainMoney, "remainMoney", 38},
        EnumIdRow<C>{C::topping, "topping", 39},
        EnumIdRow<C>{C::itemNote, "itemNote", 40},
        EnumIdRow<C>{C::noteBill, "noteBill", 41},
        EnumIdRow<C>{C::extendStaffService, "extendStaffService", 42},
        EnumIdRow<C>{C::taxItem, "taxItem", 44},
        EnumIdRow<C>{C::totalTaxItem, "totalTaxItem", 45},
        EnumIdRow<C>{C::totalOfItems, "totalOfItems", 46},
        EnumIdRow<C>{C::numberOfCustomer, "numberOfCustomer", 47},
        EnumIdRow<C>{C::totalDiscountOfItems, "totalDiscountOfItems", 48},
        EnumIdRow<C>{C::footerBill, "footerBill", 50},
        EnumIdRow<C>{C::taxExtend, "taxExtend", 51},
        EnumIdRow<C>{C::totalPriceOfItemCancel, "totalPriceOfItemCancel", 52},
        EnumIdRow<C>{C::timeDelivery, "timeDelivery", 54},
        EnumIdRow<C>{C::shipFee, "shipFee", 55},
        EnumIdRow<C>{C::viewTitleGeneral2, "viewTitleGeneral2", 56},
        EnumIdRow<C>{C::viewListItemGeneral2, "viewListItemGeneral2", 57},
        EnumIdRow<C>{C::shortInfo, "shortInfo", 58},
        EnumIdRow<C>{C::headerBill, "headerBill", 61},
        EnumIdRow<C>{C::discountReason, "discountReason", 62},
        EnumIdRow<C>{C::surchargeReason, "surchargeReason", 63},
        EnumIdRow<C>{C::cashierPlace, "cashierPlace", 64},
        EnumIdRow<C>{C::partnerDiscount, "partnerDiscount", 65},
        EnumIdRow<C>{C::cardInfo, "cardInfo", 68},
        EnumIdRow<C>{C::eInvoice, "eInvoice", 71},
        EnumIdRow<C>{C::moneyBalance, "moneyBalance", 74},
        EnumIdRow<C>{C::moneyDeposit, "moneyDeposit", 75},
        EnumIdRow<C>{C::moneyDiscount, "moneyDiscount", 76},
        EnumIdRow<C>{C::moneyBalanceAfter, "moneyBalanceAfter", 77},
        EnumIdRow<C>{C::footerQRBill, "footerQRBill", 78},
        EnumIdRow<C>{C::infoOrderAdvanced, "infoOrderAdvanced", 79},
        EnumIdRow<C>{C::dualPhoneNumberShop, "dualPhoneNumberShop", 80},
        EnumIdRow<C>{C::expiredTime, "expiredTime", 83},
        EnumIdRow<C>{C::qrTicket, "qrTicket", 84},
        EnumIdRow<C>{C::balanceTicket, "balanceTicket", 85},
        EnumIdRow<C>{C::timeActive, "timeActive", 86},
        EnumIdRow<C>{C::deposits, "deposits", 87},
        EnumIdRow<C>{C::namePrepaidCard, "namePrepaidCard", 88},
        EnumIdRow<C>{C::surchargeItem, "surchargeItem", 89},
        EnumIdRow<C>{C::discountItem, "discountItem", 90},
        EnumIdRow<C>{C::shift, "shift", 91},
        EnumIdRow<C>{C::listTaxItem, "listTaxItem", 93},
        EnumIdRow<C>{C::totalSurchargeOfItems, "totalSurchargeOfItems", 94},
        EnumIdRow<C>{C::blank, "blank", 95},
        EnumIdRow<C>{C::divider, "divider", 96},
        EnumIdRow<C>{C::cancelTime, "cancelTime", 97},
        EnumIdRow<C>{C::qrInfo, "qrInfo", 98},
        EnumIdRow<C>{C::refund, "refund", 99},
        EnumIdRow<C>{C::timeServiceInfo, "timeServiceInfo", 100},
        EnumIdRow<C>{C::tableTo, "tableTo", 49},
        EnumIdRow<C>{C::tableFrom, "tableFrom", 101},
        EnumIdRow<C>{C::returnItemTitle, "returnItemTitle", 102},
        EnumIdRow<C>{C::returnItemList, "returnItemList", 103},
        EnumIdRow<C>{C::currentPoint, "currentPoint", 104},
        EnumIdRow<C>{C::remainingPoint, "remainingPoint", 105},
        EnumIdRow<C>{C::giftExchangeItemTitle, "giftExchangeItemTitle", 106},
        EnumIdRow<C>{C::giftExchangeItemList, "giftExchangeItemList", 107},
        EnumIdRow<C>{C::kitchenItemTable, "kitchenItemTable", 108},
        EnumIdRow<C>{C::eInvoiceLookup, "eInvoiceLookup", 109},
        EnumIdRow<C>{C::qrPoint, "qrPoint", 110},
        EnumIdRow<C>{C::cardCode, "cardCode", 111},
        EnumIdRow<C>{C::convertedAmount, "convertedAmount", 112},
        EnumIdRow<C>{C::customerPointInfo, "customerPointInfo", 113},
        EnumIdRow<C>{C::reservationDetail, "reservationDetail", 114},
        EnumIdRow<C>{C::referenceCode, "referenceCode", 115},
        EnumIdRow<C>{C::pickupDate, "pickupDate", 116},
    };
};

inline constexpr std::size_t kComponentCount = EnumTable<ComponentId>::rows.size();

namespace component_id {
constexpr std::int64_t id(ComponentId component) {
    return enumId(component);
}
// `blank` for a missing id or one that belongs to no component.
constexpr ComponentId fromId(std::optional<std::int64_t> id) {
    return enumFromId<ComponentId>(id).value_or(ComponentId::blank);
}
constexpr std::size_t position(ComponentId component) {
    return static_cast<std::size_t>(component);
}
}  // namespace component_id

// Alignment of a block or column; stored as 0, 1, 2.
enum class PAlignment { left, center, right };
template <>
struct EnumTable<PAlignment> {
    static constexpr std::string_view typeName = "PAlignment";
    using A = PAlignment;
    static constexpr std::array rows = {EnumIdRow<A>{A::left, "left", 0},
                                        EnumIdRow<A>{A::center, "center", 1},
                                        EnumIdRow<A>{A::right, "right", 2}};
};

// Font weight of a label or value; stored by name, printed as 300, 400, 500, 700 and 400.
enum class PFontWeight { w300, w400, w500, bold, normal };
template <>
struct EnumTable<PFontWeight> {
    static constexpr std::string_view typeName = "PFontWeight";
    using W = PFontWeight;
    static constexpr std::array rows = {
        EnumIdRow<W>{W::w300, "w300", 300}, EnumIdRow<W>{W::w400, "w400", 400},
        EnumIdRow<W>{W::w500, "w500", 500}, EnumIdRow<W>{W::bold, "bold", 700},
        EnumIdRow<W>{W::normal, "normal", 400}};
};
namespace p_font_weight {
// The weight whose stored name is the text, or none.
inline std::optional<PFontWeight> fromId(const QString& name) {
    return enumFromName<PFontWeight>(name);
}
constexpr int printedWeight(PFontWeight weight) {
    return enumRow(weight).id;
}
}  // namespace p_font_weight
