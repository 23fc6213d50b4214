#pragma once

#include "data/entities/printer/printer_config.h"
#include "engine/encodable_value.h"

#include <QByteArray>

#include <memory>

namespace QCoro {
template <typename T>
class Task;
}
class TcpConnector;

// The paper-cut beep of a receipt printer: on or off, how many beeps, how long each (in 50 ms
// units) and the printer's sound pattern.
struct PrinterCutBeepConfig {
    bool enabled = true;
    int count = 4;
    int timeUnits50ms = 2;
    int mode = 3;

    friend bool operator==(const PrinterCutBeepConfig&, const PrinterCutBeepConfig&) = default;
};

// Sends the cut beep setting to a printer as one 12-byte command, over USB (kinds 4 and 9) or
// to TCP port 9100 of its address (kinds 0 and 6). Nothing is stored: the printer keeps it.
class PrinterCutBeepService {
public:
    PrinterCutBeepService();
    // `lanPort` is 9100; tests move it to their loopback printer.
    PrinterCutBeepService(std::shared_ptr<TcpConnector> connector, quint16 lanPort);

    static bool isSupportedReceiptPrinter(const PrinterConfig& printer);
    static QByteArray buildPayload(const PrinterCutBeepConfig& config);
    static engine::EncodableMap usbSelector(const PrinterConfig& printer);

    // Throws std::runtime_error with the user's message ("Máy in này không hỗ trợ cấu hình BEEP",
    // "Chưa chọn thiết bị USB", "Địa chỉ IP không hợp lệ", the USB failures) or the transport's.
    QCoro::Task<void> apply(PrinterCutBeepConfig config, PrinterConfig printer);

private:
    std::shared_ptr<TcpConnector> connector_;
    quint16 lanPort_ = 9100;
};
