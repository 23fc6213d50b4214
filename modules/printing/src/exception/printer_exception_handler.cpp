#include "printing/exception/print_exception.h"

#include "resources/s.h"

#include <array>

namespace {
enum class PrinterErrorText { connect, notFound, permission, send, notReady, notSet, generic1, other };
struct PrinterErrorRow {
    const char* code;
    bool callsBack;
    PrinterErrorText text;
};
constexpr std::array kPrinterErrorRows = {
    PrinterErrorRow{"NOT_CONNECTED", true, PrinterErrorText::connect},
    PrinterErrorRow{"CONNECTION_FAILED", true, PrinterErrorText::connect},
    PrinterErrorRow{"ATTACH_FAILED", true, PrinterErrorText::connect},
    PrinterErrorRow{"CONNECTION_EXCEPTION", true, PrinterErrorText::connect},
    PrinterErrorRow{"CONNECT_EXCEPTION", true, PrinterErrorText::connect},
    PrinterErrorRow{"DEVICE_NOT_FOUND", true, PrinterErrorText::notFound},
    PrinterErrorRow{"PERMISSION_DENIED", true, PrinterErrorText::permission},
    PrinterErrorRow{"PERMISSION_LOST", true, PrinterErrorText::permission},
    PrinterErrorRow{"WRITE_FAILED", true, PrinterErrorText::send},
    PrinterErrorRow{"SEND_DATA_EXCEPTION", true, PrinterErrorText::send},
    PrinterErrorRow{"PRINT_BITMAP_EXCEPTION", true, PrinterErrorText::send},
    PrinterErrorRow{"PRINT_TEXT_EXCEPTION", true, PrinterErrorText::send},
    PrinterErrorRow{"PRINT_BITMAP_ERROR", true, PrinterErrorText::send},
    PrinterErrorRow{"PRINT_TEXT_ERROR", true, PrinterErrorText::send},
    PrinterErrorRow{"PRINTER_NOT_READY", false, PrinterErrorText::notReady},
    PrinterErrorRow{"MISSING_DEVICE_INFO", false, PrinterErrorText::notSet},
    PrinterErrorRow{"REMOTE_EXCEPTION", true, PrinterErrorText::connect},
    PrinterErrorRow{"UNBIND_EXCEPTION", true, PrinterErrorText::connect},
    PrinterErrorRow{"OPEN_DRAWER_ERROR", false, PrinterErrorText::generic1},
    PrinterErrorRow{"UNSUPPORTED_OPERATION_V1", false, PrinterErrorText::generic1},
};
}  // namespace

PrintException PrinterExceptionHandler::handlePlatformException(
    const QString& code, const std::optional<QString>& message, const std::function<void()>& onLost) {
    PrinterErrorText text = PrinterErrorText::other;
    for (const PrinterErrorRow& row : kPrinterErrorRows) {
        if (code == QLatin1String(row.code)) {
            if (row.callsBack && onLost) onLost();
            text = row.text;
            break;
        }
    }
    const S s = S::current();
    switch (text) {
        case PrinterErrorText::connect: return PrintException(s.cannotConnectToPrinter());
        case PrinterErrorText::notFound: return PrintException(s.noPrintersFound());
        case PrinterErrorText::permission: return PrintException(s.usbPermissionRequired());
        case PrinterErrorText::send: return PrintException(s.cannotSendDataToPrinter());
        case PrinterErrorText::notReady: return PrintException(s.printerNotReady());
        case PrinterErrorText::notSet: return PrintException(s.printerDeviceNotSet());
        case PrinterErrorText::generic1: return PrintException(s.printError1());
        case PrinterErrorText::other: break;
    }
    return PrintException(s.printError(message.value_or(code)));
}
