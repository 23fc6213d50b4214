#pragma once

#include <cstdint>
#include <optional>

#include "common/enums/enum_table.h"

// The kinds of printout. The ids are what stored templates ("type") and the template store are
// asked by; they are frozen (6, 9, 12, 14 and 32 belong to no kind).
enum class TypePrint {
    provisional,
    payment,
    kitchen,
    cancelItem,
    deliver,
    returnItem,
    mergeTable,
    moveTable,
    cancelBill,
    shiftTransfer,
    debtBill,
    kitchenSum,
    ticket,
    checkingKitchen,
    onlyKitchenNotStamp,
    exchangeGift,
    qrPayment,
    receiptVoucher,
    paymentVoucher,
    topUp,
    refund,
    kdsPrintKitchen,
    returnOrder,
    revenueSummary,
    productBarcode,
    paymentGrab,
    paymentUtop,
    paymentZalo,
    foodTicket,
    serviceTicket,
    laundryTicket,
};
template <>
struct EnumTable<TypePrint> {
    static constexpr std::string_view typeName = "TypePrint";
    using T = TypePrint;
    static constexpr std::array rows = {
        EnumIdRow<T>{T::provisional, "provisional", 0},
        EnumIdRow<T>{T::payment, "payment", 1},
        EnumIdRow<T>{T::kitchen, "kitchen", 2},
        EnumIdRow<T>{T::cancelItem, "cancelItem", 3},
        EnumIdRow<T>{T::deliver, "deliver", 4},
        EnumIdRow<T>{T::returnItem, "returnItem", 5},
        EnumIdRow<T>{T::mergeTable, "mergeTable", 7},
        EnumIdRow<T>{T::moveTable, "moveTable", 8},
        EnumIdRow<T>{T::cancelBill, "cancelBill", 10},
        EnumIdRow<T>{T::shiftTransfer, "shiftTransfer", 11},
        EnumIdRow<T>{T::debtBill, "debtBill", 13},
        EnumIdRow<T>{T::kitchenSum, "kitchenSum", 15},
        EnumIdRow<T>{T::ticket, "ticket", 16},
        EnumIdRow<T>{T::checkingKitchen, "checkingKitchen", 17},
        EnumIdRow<T>{T::onlyKitchenNotStamp, "onlyKitchenNotStamp", 18},
        EnumIdRow<T>{T::exchangeGift, "exchangeGift", 19},
        EnumIdRow<T>{T::qrPayment, "qrPayment", 20},
        EnumIdRow<T>{T::receiptVoucher, "receiptVoucher", 21},
        EnumIdRow<T>{T::paymentVoucher, "paymentVoucher", 22},
        EnumIdRow<T>{T::topUp, "topUp", 23},
        EnumIdRow<T>{T::refund, "refund", 24},
        EnumIdRow<T>{T::kdsPrintKitchen, "kdsPrintKitchen", 25},
        EnumIdRow<T>{T::returnOrder, "returnOrder", 26},
        EnumIdRow<T>{T::revenueSummary, "revenueSummary", 27},
        EnumIdRow<T>{T::productBarcode, "productBarcode", 28},
        EnumIdRow<T>{T::paymentGrab, "paymentGrab", 29},
        EnumIdRow<T>{T::paymentUtop, "paymentUtop", 30},
        EnumIdRow<T>{T::paymentZalo, "paymentZalo", 31},
        EnumIdRow<T>{T::foodTicket, "foodTicket", 33},
        EnumIdRow<T>{T::serviceTicket, "serviceTicket", 34},
        EnumIdRow<T>{T::laundryTicket, "laundryTicket", 35},
    };
};

namespace type_print {
constexpr std::int64_t id(TypePrint type) {
    return enumId(type);
}
constexpr std::optional<TypePrint> fromId(std::int64_t id) {
    return enumFromId<TypePrint>(id);
}
// The only kinds a printer driven by text may print; every other kind prints as an image.
constexpr bool supportPrintText(TypePrint type) {
    return type == TypePrint::payment || type == TypePrint::serviceTicket ||
           type == TypePrint::provisional || type == TypePrint::kitchen ||
           type == TypePrint::onlyKitchenNotStamp;
}
// The kinds whose per-line and per-unit kitchen tickets print the shop's kitchen copy count and
// may carry a category heading.
constexpr bool allowMultiplePrintConfig(TypePrint type) {
    return type == TypePrint::kitchen || type == TypePrint::onlyKitchenNotStamp;
}
}  // namespace type_print
