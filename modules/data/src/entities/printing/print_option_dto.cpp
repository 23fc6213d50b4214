#include "data/entities/printing/print_option_dto.h"

#include "../catalogue/catalogue_fields.h"

namespace {

const entity_table::Table<PrintOptionDto>& printOptionTable() {
    using P = PrintOptionDto;
    static const entity_table::Table<P> table(
        "PrintOptionDto",
        {
            TABLE_FIELD(P, isPrintBillWhenPayment, "isPrintBillWhenPayment"),
            TABLE_FIELD(P, isPrintBillServiceWhenPayment, "isPrintBillServiceWhenPayment"),
            TABLE_FIELD(P, amountBillPrintWhenPayment, "amountBillPrintWhenPayment").orElse(1),
            TABLE_FIELD(P, amountServiceBillWhenPrint, "amountServiceBillWhenPrint").orElse(1),
            TABLE_FIELD(P, amountLaudryTicketPrintWhenPrint, "amountLaudryTicketPrintWhenPrint")
                .orElse(1),
            TABLE_FIELD(P, isOpenCashDrawer, "isOpenCashDrawer"),
            TABLE_FIELD(P, isPrintKitchenWhenPayment, "isPrintKitchenWhenPayment"),
            TABLE_FIELD(P, amountKitchenBillWhenPrint, "amountKitchenBillWhenPrint").orElse(1),
            TABLE_FIELD(P, printKitchenType, "printKitchenType"),
            TABLE_FIELD(P, isReprint, "isReprint").orElse(1),
            TABLE_FIELD(P, isPrintKitchenWhenPaymentTable, "isPrintKitchenWhenPaymentTable"),
            TABLE_FIELD(P, enablePrintCanceled, "enable_print_canceled").orElse(1),
            TABLE_FIELD(P, enablePrintKitchen, "enable_print_kitchen").orElse(1),
            TABLE_FIELD(P, printKitchenPDA, "print_kitchen_pda"),
            TABLE_FIELD(P, printByGroupOrderItem, "print_by_group_order_item"),
            TABLE_FIELD(P, printBillTopUp, "printBillTopUp"),
            TABLE_FIELD(P, printBillReceiptExpense, "printBillReceiptExpense"),
            TABLE_FIELD(P, printBillRefundMoney, "printBillRefundMoney"),
            TABLE_FIELD(P, printInBackground, "printInBackground"),
            TABLE_FIELD(P, kitchenSumPrinterID, "kitchenSumPrinterID"),
            TABLE_FIELD(P, printKitchenSum, "printKitchenSum"),
            TABLE_FIELD(P, kitchenSumPrintMode, "kitchenSumPrintMode"),
            TABLE_FIELD(P, printDetailComboKitchen, "printDetailComboKitchen"),
            TABLE_FIELD(P, printDetailComboPayment, "printDetailComboPayment"),
            TABLE_FIELD(P, printPrepaidCardInfo, "printPrepaidCardInfo").orElse(1),
            TABLE_FIELD(P, printVerionApp, "printVerionApp").orElse(1),
            TABLE_FIELD(P, logoSize, "logoSize").orElse(80.0),
            TABLE_FIELD(P, totalPriceIncludesTax, "totalPriceIncludesTax"),
            TABLE_FIELD(P, totalPriceIncludesDiscountSurcharge, "totalPriceIncludesDiscountSurcharge"),
            TABLE_FIELD(P, printKitchenByGroupOrderItem, "print_kitchen_by_group_order_item"),
            TABLE_FIELD(P, printSameItems, "printSameItems").orElse(1),
            TABLE_FIELD(P, onOffPrintStampWhenSelling, "onOffPrintStampWhenSelling"),
            // The stored key has always been spelt so.
            TABLE_FIELD(P, isPrintLaundryTicket, "isPrintLandryTicket"),
        });
    return table;
}

}  // namespace

const PrintOptionDto& PrintOptionDto::defaults() {
    static const PrintOptionDto value;
    return value;
}

PrintOptionDto PrintOptionDto::parseJsonToObject(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) return defaults();
    try {
        const std::optional<Json> decoded = catalogue_fields::decodeStored(text);
        return fromJson(decoded && decoded->is_object() ? *decoded : Json::object());
    } catch (const std::exception&) {
        return defaults();
    }
}

PrintOptionDto PrintOptionDto::fromJson(const Json& map) {
    PrintOptionDto dto;
    printOptionTable().read(map, dto);
    return dto;
}

Json PrintOptionDto::toJson() const {
    Json out = Json::object();
    printOptionTable().write(*this, out, false);
    return out;
}

QString PrintOptionDto::parseToStringJson() const {
    return BoundedJson::dumpText(toJson());
}

PrintOptionDto PrintOptionDto::copyWith(const std::function<void(PrintOptionDto&)>& edit) const {
    PrintOptionDto copy = *this;
    if (edit) edit(copy);
    copy.isReprint = isReprint;
    copy.printInBackground = printInBackground;
    return copy;
}

bool operator==(const PrintOptionDto& a, const PrintOptionDto& b) {
    return printOptionTable().equal(a, b);
}
