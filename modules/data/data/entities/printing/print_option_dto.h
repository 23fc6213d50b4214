#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "common/json.h"

// The shop's print settings (the shop option "print_option", a JSON text). Switches of integer
// type are 1 on and 0 off. Reading never fails: a value that does not read takes its default.
struct PrintOptionDto {
    std::int64_t isPrintBillWhenPayment = 0;
    std::int64_t isPrintBillServiceWhenPayment = 0;
    std::int64_t amountBillPrintWhenPayment = 1;
    std::int64_t amountServiceBillWhenPrint = 1;
    std::int64_t amountLaudryTicketPrintWhenPrint = 1;
    std::int64_t isOpenCashDrawer = 0;
    bool isPrintKitchenWhenPayment = false;
    std::int64_t amountKitchenBillWhenPrint = 1;
    std::int64_t printKitchenType = 0;
    bool isReprint = true;
    bool isPrintKitchenWhenPaymentTable = false;
    std::int64_t enablePrintCanceled = 1;
    std::int64_t enablePrintKitchen = 1;
    std::int64_t printKitchenPDA = 0;
    std::int64_t printByGroupOrderItem = 0;
    std::int64_t printBillTopUp = 0;
    std::int64_t printBillReceiptExpense = 0;
    std::int64_t printBillRefundMoney = 0;
    bool printInBackground = false;
    std::int64_t kitchenSumPrinterID = 0;
    std::int64_t printKitchenSum = 0;
    std::int64_t kitchenSumPrintMode = 0;
    bool printDetailComboKitchen = false;
    bool printDetailComboPayment = false;
    std::int64_t printPrepaidCardInfo = 1;
    bool printVerionApp = true;
    double logoSize = 80.0;
    bool totalPriceIncludesTax = false;
    bool totalPriceIncludesDiscountSurcharge = false;
    std::int64_t printKitchenByGroupOrderItem = 0;
    bool printSameItems = true;
    bool onOffPrintStampWhenSelling = false;
    bool isPrintLaundryTicket = false;

    // The all-default value.
    static const PrintOptionDto& defaults();
    // The defaults for an absent, blank or unreadable text or one that holds no object.
    static PrintOptionDto parseJsonToObject(const std::optional<QString>& text);
    static PrintOptionDto fromJson(const Json& map);
    // The 33 keys in their fixed order.
    Json toJson() const;
    QString parseToStringJson() const;
    // A copy changed by `edit`; `isReprint` and `printInBackground` are always kept.
    PrintOptionDto copyWith(const std::function<void(PrintOptionDto&)>& edit) const;

    friend bool operator==(const PrintOptionDto& a, const PrintOptionDto& b);
};
