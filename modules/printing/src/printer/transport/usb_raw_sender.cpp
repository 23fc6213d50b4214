#include "printing/transport/usb_raw_sender.h"

#include "printing/transport/printer_channel.h"
#include "printing/transport/usb_device_selector.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <stdexcept>

QCoro::Task<void> UsbRawSender::send(engine::EncodableMap selector, QByteArray data,
                                     QString connectFailure, QString sendFailure) {
    const PrinterChannel channel(PrinterChannel::kUsb);
    std::exception_ptr failure;
    try {
        if (!co_await channel.invokeFlag("connect", selector)) {
            throw std::runtime_error(connectFailure.toStdString());
        }
        engine::EncodableMap send;
        send["data"] = UsbDeviceSelector::bytes(data);
        send["timeoutMs"] = std::int32_t(kTimeoutMs);
        for (const auto& [key, value] : selector) send[key] = value;
        if (!co_await channel.invokeFlag("sendData", std::move(send))) {
            throw std::runtime_error(sendFailure.toStdString());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        co_await channel.invoke("disconnect", selector);
    } catch (...) {
        // Releasing is best effort; the first failure is the one the caller needs.
    }
    if (failure) std::rethrow_exception(failure);
}
