#pragma once

#include "printer_setup/printer_cut_beep_service.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace QCoro {
template <typename T>
class Task;
}

// The argument of the cut-beep page: the printer being edited and the setting to start from.
struct ConfigPrinterCutBeepArgs {
    PrinterConfig printer;
    PrinterCutBeepConfig config;
};
Q_DECLARE_METATYPE(ConfigPrinterCutBeepArgs)

// "Âm thanh khi cắt giấy": edits the beep in memory and sends it with "Áp dụng BEEP"; nothing is
// stored.
class ConfigPrinterCutBeepPage : public QWidget {
    Q_OBJECT
public:
    struct Environment {
        std::function<QCoro::Task<void>(PrinterCutBeepConfig, PrinterConfig)> apply;
        std::function<void(const QString&)> showToastError;
        std::function<void(const QString&)> showToastSuccess;
        static Environment standard();
    };

    ConfigPrinterCutBeepPage(ConfigPrinterCutBeepArgs args, Environment environment, QWidget* parent = nullptr);

    const PrinterCutBeepConfig& config() const { return config_; }
    void update(PrinterCutBeepConfig next);
    QCoro::Task<void> applyNow();

private:
    void rebuild();

    ConfigPrinterCutBeepArgs args_;
    Environment env_;
    PrinterCutBeepConfig config_;
    QVBoxLayout* rows_;
};
