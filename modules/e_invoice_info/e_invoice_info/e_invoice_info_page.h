#pragma once

#include <QWidget>

#include <optional>

#include "e_invoice_info/e_invoice_info_bloc.h"
#include "initializer/route_description.h"

class QCheckBox;
class QLineEdit;
class QLabel;
class QPushButton;
class QButtonGroup;

// The e-invoice information page ("/e_invoice_info"): the buyer's fields by buyer type, the
// send-mail, issue-later and save-customer boxes, and the confirm, preview, issue and draft
// buttons by page type.
class EInvoiceInfoPage : public QWidget {
public:
    explicit EInvoiceInfoPage(EInvoiceInfoPageArgs args, QWidget* parent = nullptr);
    EInvoiceInfoPage(EInvoiceInfoPageArgs args, EInvoiceInfoEnvironment environment, QWidget* parent = nullptr);
    ~EInvoiceInfoPage() override;

    EInvoiceInfoBloc* bloc() const { return bloc_; }

private:
    void render(const EInvoiceInfoState& state);
    void pullFields();
    void close();
    void onMainButton();

    EInvoiceInfoPageArgs args_;
    EInvoiceInfoBloc* bloc_ = nullptr;
    int shownFieldsVersion_ = -1;
    QLineEdit* name_ = nullptr;
    QLineEdit* companyName_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QLineEdit* identificationNumber_ = nullptr;
    QLineEdit* taxCode_ = nullptr;
    QLineEdit* email_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* passport_ = nullptr;
    QLineEdit* dvcqhvnsnnCode_ = nullptr;
    QButtonGroup* typeGroup_ = nullptr;
    QCheckBox* issueLater_ = nullptr;
    QCheckBox* sendMail_ = nullptr;
    QCheckBox* saveCustomer_ = nullptr;
    QPushButton* main_ = nullptr;
    QPushButton* preview_ = nullptr;
    QPushButton* draft_ = nullptr;
};

class EInvoiceInfoRoutes {
public:
    static constexpr const char* kEInvoiceInfo = "/e_invoice_info";
    static std::optional<RouteSpec> generate(const RouteSettings& settings);
};
