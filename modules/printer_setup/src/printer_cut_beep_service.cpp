#include "printer_setup/printer_cut_beep_service.h"

#include "common/network_info/network_scanner_utils.h"
#include "common/utils/text_ref.h"
#include "printer_setup/ipv4_address.h"
#include "printing/transport/usb_raw_sender.h"
#include "raw_tcp_send.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <stdexcept>

namespace {
engine::EncodableValue cutBeepText(const std::optional<QString>& v) {
    return v ? engine::EncodableValue(v->toStdString()) : engine::EncodableValue();
}
engine::EncodableValue cutBeepInt(const std::optional<std::int64_t>& v) {
    return v ? engine::EncodableValue(*v) : engine::EncodableValue();
}
[[noreturn]] void cutBeepFail(const TextRef& text) {
    throw std::runtime_error(Texts::text(text).toStdString());
}
}  // namespace

PrinterCutBeepService::PrinterCutBeepService()
    : PrinterCutBeepService(std::make_shared<QtTcpConnector>(), 9100) {}

PrinterCutBeepService::PrinterCutBeepService(std::shared_ptr<TcpConnector> connector, quint16 lanPort)
    : connector_(std::move(connector)), lanPort_(lanPort) {}

bool PrinterCutBeepService::isSupportedReceiptPrinter(const PrinterConfig& printer) {
    const std::int64_t t = printer.typePrinter;
    return t == 0 || t == 4 || t == 6 || t == 9;
}

QByteArray PrinterCutBeepService::buildPayload(const PrinterCutBeepConfig& config) {
    QByteArray out("\x1F\x1B\x1F\xE0\x13\x14", 6);
    out.append(char(config.enabled ? 1 : 0));
    out.append(char(std::clamp(config.count, 1, 20)));
    out.append(char(std::clamp(config.timeUnits50ms, 1, 20)));
    out.append(char(std::clamp(config.mode, 0, 4)));
    out.append(QByteArray("\x0A\x00", 2));
    return out;
}

engine::EncodableMap PrinterCutBeepService::usbSelector(const PrinterConfig& printer) {
    return {
        {"vendorId", cutBeepInt(printer.vendorId)},
        {"productId", cutBeepInt(printer.productId)},
        {"busNumber", engine::EncodableValue(printer.deviceId)},
        {"deviceId", cutBeepText(printer.windowsDeviceId)},
        {"productName", printer.usbName.value_or(QString()).toStdString()},
        {"serial", cutBeepText(printer.serial)},
        {"manufacturerName", cutBeepText(printer.manufacturerName)},
        {"preferLast", true},
    };
}

QCoro::Task<void> PrinterCutBeepService::apply(PrinterCutBeepConfig config, PrinterConfig printer) {
    if (!isSupportedReceiptPrinter(printer)) {
        cutBeepFail({"printerCutBeepUnsupported", "Máy in này không hỗ trợ cấu hình BEEP"});
    }
    const QByteArray payload = buildPayload(config);
    if (printer.typePrinter == 0 || printer.typePrinter == 6) {
        // The address comes from synced options: only a canonical address on the shop's network.
        const auto address = Ipv4Address::parse(printer.ipAddress.value_or(QString()));
        if (!address || !address->isLanDestination()) {
            cutBeepFail({"invalidIpAddress", "Địa chỉ IP không hợp lệ"});
        }
        co_await rawTcpSend(*connector_, *address, lanPort_, payload, std::chrono::seconds(3));
        co_return;
    }
    if (!printer.vendorId || !printer.productId) cutBeepFail({"noUsbDeviceSelected", "Chưa chọn thiết bị USB"});
    co_await UsbRawSender::send(usbSelector(printer), payload,
                                Texts::text({"cannotConnectToPrinter", "Không thể kết nối với máy in"}),
                                Texts::text({"cannotSendDataToPrinter", "Không thể gửi dữ liệu tới máy in"}));
}
