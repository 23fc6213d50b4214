#pragma once

#include <QString>
#include <QStringList>

#include "printing/enum/print_enums.h"

// What one print request reports back. The lists hold order-line local ids (merged lines
// included) for kinds that print order lines, the prepaid-card scan ids for card tickets, and
// are empty otherwise. A line that printed on one printer and failed on another is in both.
struct PrintResult {
    // A constructor, not an aggregate: results are built inside co_return and co_await, where
    // the compiler mishandles aggregates that own strings.
    PrintResult() = default;
    PrintResult(PrintResultType resultType, QStringList printed = {}, QStringList notPrinted = {})
        : type(resultType), itemPrinted(std::move(printed)), itemPrintFailed(std::move(notPrinted)) {}

    PrintResultType type = PrintResultType::failed;
    QStringList itemPrinted;
    QStringList itemPrintFailed;

    bool isSuccess() const { return type == PrintResultType::success; }
    PrintResult copyWith(QStringList printed) const { return {type, std::move(printed), itemPrintFailed}; }
    // "PrintResult(isSuccess: true, itemPrinted: [a, b], itemPrintFailed: [])".
    QString toString() const;

    friend bool operator==(const PrintResult&, const PrintResult&) = default;
};

// The display name of a printer slot: the bill printer for slot 0, "printer number n" otherwise.
enum class PrinterEnum;
QString printerSlotTitle(PrinterEnum slot);
// The slot with that id; the bill printer for an id no slot carries.
PrinterEnum printerSlotFromId(std::int64_t id);
