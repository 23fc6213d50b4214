#pragma once

#include "printer_setup/printer_lan_scanner.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QVBoxLayout;
class CButton;

namespace QCoro {
template <typename T>
class Task;
}

// "Tìm máy in": scans this computer's subnet for printers and returns the chosen address. The
// scan belongs to the dialog: closing it stops the scan, and nothing found later reaches it.
class NetworkScanDialog : public QWidget {
    Q_OBJECT
public:
    explicit NetworkScanDialog(std::shared_ptr<PrinterLanScanner> scanner, QWidget* parent = nullptr);
    ~NetworkScanDialog() override;

    static QCoro::Task<std::optional<QString>> show(QWidget* context);

    const QStringList& found() const { return found_; }
    bool isScanning() const { return scanning_; }
    PrinterLanScanner& scanner() { return *scanner_; }
    void startScanning();

signals:
    void chosen(const QString& address);

private:
    void render();

    std::shared_ptr<PrinterLanScanner> scanner_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    QStringList found_;
    bool scanning_ = false;
    QVBoxLayout* list_;
    QWidget* holder_;
    CButton* rescan_ = nullptr;
};
