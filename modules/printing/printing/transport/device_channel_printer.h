#pragma once

#include "printing/printer/base_printer.h"
#include "printing/transport/printer_channel.h"

// A printer built into the device or the card terminal: the plug-in takes the job's text or its
// encoded image as they are. The kinds differ only in the details their traits name.
class DeviceChannelPrinter : public BasePrinter {
public:
    struct Traits {
        const char* channel;
        bool skipsConnectWhenConnected;  // connect() answers true at once when connected
        bool printNeedsTrue;             // a print counts only when answered true
        bool mapsNativeErrors;           // native failures go through the error mapping
        bool otherErrorIsPrintError;     // else "cannot send data"
        bool disconnectAlwaysClears;     // a failed "disconnect" still forgets the link
        bool opensDrawer;
    };

    DeviceChannelPrinter(PrinterConfig config, Traits traits)
        : BasePrinter(std::move(config)), traits_(traits), channel_(traits.channel) {}

    QCoro::Task<bool> connect() override;
    QCoro::Task<void> disconnect() override;
    QCoro::Task<void> printText(QStringList lines) override;
    QCoro::Task<void> printImage(QByteArray encodedImage) override;
    QCoro::Task<bool> openDrawer() override;
    QCoro::Task<void> ensureConnected();
    bool isConnected() const { return connected_; }

private:
    QCoro::Task<void> print(const char* method, const char* key, engine::EncodableValue content);

    Traits traits_;
    PrinterChannel channel_;
    bool connected_ = false;
};

// The Sunmi terminal's printer; one object for the run.
class SunmiPrinter : public DeviceChannelPrinter {
public:
    explicit SunmiPrinter(PrinterConfig config)
        : DeviceChannelPrinter(std::move(config), {PrinterChannel::kSunmi, false, true, true, true, false, true}) {}
};

// The iMin terminal's printer; one object for the run. Its prints answer nothing.
class IminPrinter : public DeviceChannelPrinter {
public:
    explicit IminPrinter(PrinterConfig config)
        : DeviceChannelPrinter(std::move(config), {PrinterChannel::kImin, true, false, true, false, true, true}) {}
};

// The printer of an mPOS card terminal, through the card-terminal adapter's channel. Its print
// failures are not mapped and keep the link; it has no drawer.
class MposPrinter : public DeviceChannelPrinter {
public:
    explicit MposPrinter(PrinterConfig config)
        : DeviceChannelPrinter(std::move(config), {PrinterChannel::kMposPro, false, true, false, true, false, false}) {}
};

// The mPOS Pro terminal: the same channel and behaviour as MposPrinter.
class MposProPrinter : public MposPrinter {
public:
    using MposPrinter::MposPrinter;
};
