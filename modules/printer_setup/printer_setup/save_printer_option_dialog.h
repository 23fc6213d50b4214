#pragma once

#include "data/entities/printer/printer_config.h"

#include <QWidget>

#include <optional>

class QPushButton;
class CButton;

namespace QCoro {
template <typename T>
class Task;
}

// "Chọn phạm vi áp dụng": this account only, or every account of the shop. Nothing is chosen at
// first and "Xác nhận" waits for a choice.
class SavePrinterOptionDialog : public QWidget {
    Q_OBJECT
public:
    explicit SavePrinterOptionDialog(QWidget* parent = nullptr);
    static QCoro::Task<std::optional<PrinterSource>> show(QWidget* context);

    void choose(PrinterSource source);
    std::optional<PrinterSource> chosen() const { return chosen_; }
    bool canConfirm() const;

private:
    std::optional<PrinterSource> chosen_;
    QPushButton* account_;
    QPushButton* shop_;
    QPushButton* confirm_;
};
