#pragma once

#include "printer_setup/manage_printer_page.h"
#include "printer_setup/printer_detail_form.h"

#include <QWidget>

#include <array>

class QLineEdit;
class QVBoxLayout;

// The detail of one printer slot: in use, name, kind, paper size, and the network address or the
// device; the save with its scope, the test print and the connection check.
class PrinterDetailPage : public QWidget {
    Q_OBJECT
public:
    struct Environment {
        PrinterDetailForm::Environment form;
        std::function<QCoro::Task<std::optional<PrinterSource>>(QWidget*)> chooseScope;
        std::function<QCoro::Task<std::optional<QString>>(QWidget*)> scanNetwork;
        std::function<QCoro::Task<void>(QWidget*, QString)> checkConnection;
        std::function<void(const QString&)> showToastError;
        std::function<void(const QString&)> showToastSuccess;
        static Environment standard();
    };

    PrinterDetailPage(PrinterDetailPageArgs args, Environment environment, QWidget* parent = nullptr);

    PrinterDetailForm& form() { return form_; }
    QLineEdit* addressPart(int i) const { return parts_[std::size_t(i)]; }
    QString mainButtonText() const;
    QCoro::Task<void> saveNow(bool localOnly);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void onPartChanged(int i, const QString& text);
    std::optional<QString> addressOrToast();
    void openCutBeepConfig();

    Environment env_;
    PrinterDetailForm form_;
    QVBoxLayout* content_;
    QWidget* bottom_;
    QLineEdit* name_ = nullptr;
    std::array<QLineEdit*, 4> parts_{};
};
