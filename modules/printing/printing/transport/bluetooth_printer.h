#pragma once

#include "printing/printer/base_printer.h"

#include <QImage>

#include <optional>

// A receipt printer over Bluetooth: ESC/POS bytes written through the platform's Bluetooth
// client. The link stays open between jobs; the client holds one link, so a job to another
// printer closes the open one first. Any failure while building or writing a job closes the
// link, so the next job starts fresh.
class BluetoothPrinter : public BasePrinter, public EscPosMixin {
public:
    explicit BluetoothPrinter(PrinterConfig config) : BasePrinter(std::move(config)) {}

    QCoro::Task<bool> connect() override;
    QCoro::Task<void> disconnect() override;
    QCoro::Task<void> printText(QStringList lines) override;
    QCoro::Task<void> printImage(QByteArray encodedImage) override;
    QCoro::Task<void> ensureConnected();

    // The address the application last connected and still regards as connected.
    static std::optional<QString> connectedAddress;

    // Throws std::runtime_error for a character outside Latin-1.
    static QByteArray textJob(const QStringList& lines);
    static QByteArray imageJob(const QImage& image);

private:
    QString blueId() const { return config().blueId.value_or(QString()); }
    QCoro::Task<void> runJob(std::function<QByteArray()> makeJob);
};
