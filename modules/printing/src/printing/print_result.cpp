#include "printing/printing/print_result.h"

#include "data/entities/printer/printer_config.h"
#include "resources/s.h"

QString PrintResult::toString() const {
    return "PrintResult(isSuccess: " + QString(isSuccess() ? "true" : "false") + ", itemPrinted: [" +
           itemPrinted.join(", ") + "], itemPrintFailed: [" + itemPrintFailed.join(", ") + "])";
}

QString printerSlotTitle(PrinterEnum slot) {
    const S s = S::current();
    if (slot == PrinterEnum::defaultPrinter) return s.billPrinter();
    return s.printerNo(printer_enum::id(slot));
}

PrinterEnum printerSlotFromId(std::int64_t id) {
    for (PrinterEnum slot : printer_enum::kValues) {
        if (printer_enum::id(slot) == id) return slot;
    }
    return PrinterEnum::defaultPrinter;
}
