#pragma once

#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "common/bloc/bloc.h"
#include "common/enums/permission.h"
#include "data/e_invoice/e_invoice_info.h"
#include "data/e_invoice/e_invoice_orders_dto.h"
#include "data/entities/customer/customer.h"
#include "data/entities/order/order.h"
#include "data/entities/shop/setting_e_invoice_dto.h"
#include "domain/order_engine/e_invoice_issue.h"

class QTemporaryFile;

// How the page was opened: from the checkout or an online order, to issue from the order
// detail, or to edit the buyer of an invoice issued later.
enum class EInvoiceInfoPageType { payment = 0, issue = 1, updateInfo = 2 };

struct EInvoiceInfoPageArgs {
    Order order;
    std::optional<Customer> customer;
    std::function<void(std::optional<Customer> customer, int invoiceType, int publishType, bool sendMail)>
        onConfirmed;
    std::function<void(const Order& order)> onIssued;
    EInvoiceInfoPageType pageType = EInvoiceInfoPageType::payment;
};
Q_DECLARE_METATYPE(EInvoiceInfoPageArgs)

// The five values of a taxpayer QR code of the tax authority's mobile app.
struct ETaxMobileQrInfo {
    QString taxCode;
    QString name;
    QString address;
    QString phone;
    QString email;

    // "eTaxMobile|TT|tax code|name|address|(ignored)|phone|e-mail", parts trimmed; none for any
    // other text.
    static std::optional<ETaxMobileQrInfo> tryParse(const QString& text);
};

// The page's nine fields, which the page binds to its inputs.
struct EInvoiceInfoFields {
    QString name;
    QString companyName;
    QString phone;
    QString identificationNumber;
    QString taxCode;
    QString email;
    QString address;
    QString passport;
    QString dvcqhvnsnnCode;
    bool operator==(const EInvoiceInfoFields&) const = default;
};

struct EInvoiceInfoState {
    std::optional<Customer> customer;
    Order order;
    int invoiceType = 0;
    int publishType = 1;
    bool sendMailToCustomer = true;
    bool saveCustomer = false;
    EInvoiceInfoPageType pageType = EInvoiceInfoPageType::payment;
    bool canChangeCustomer = true;
    // Bumped whenever the handler rewrote the fields, so the page refills its inputs.
    int fieldsVersion = 0;

    bool isDraftPublished() const;
};

namespace EInvoiceInfoEvents {
struct EInvoiceInfoPageInitiated { EInvoiceInfoPageArgs args; };
struct OnChangeCustomer { std::optional<Customer> customer; };
struct OnChangeInvoiceType { int invoiceType = 0; };
struct OnChangePublishType { int publishType = 1; };
struct OnChangeSendMailToCustomer { bool value = true; };
struct OnChangeSaveCustomer {};
struct OnSearchCustomerInfoByTaxCode {};
struct OnScanETaxMobileQr { QString text; };
struct OnPreviewEInvoice { std::function<void(std::shared_ptr<QTemporaryFile>)> callback; };
struct OnConfirmEInvoice { std::function<void()> callback; };
struct OnIssueEInvoice { std::function<void(const Order&)> callback; };
struct OnCreateDraftEInvoice { std::function<void(const Order&)> callback; };
}  // namespace EInvoiceInfoEvents

// What the form reaches; `standard()` wires the application's services.
struct EInvoiceInfoEnvironment {
    std::function<SettingEInvoiceDto()> setting;
    std::function<bool()> invoiceIssueDeferred;
    std::function<bool(Permission)> isGranted;
    std::function<std::int64_t()> shopId;
    std::function<QCoro::Task<std::optional<Customer>>(QString taxCode)> getCustomerInfoByTaxCode;
    // The server's copy of the saved customer.
    std::function<QCoro::Task<std::optional<Customer>>(Customer customer)> updateCustomer;
    std::function<QString(const Order&)> orderLocalData;
    std::function<QCoro::Task<std::optional<QString>>(Json body)> previewEInvoice;
    std::function<QCoro::Task<bool>(CreateDraftEInvoiceParam)> createDraftEInvoice;
    std::function<QCoro::Task<bool>(std::int64_t provider, QString orderId, std::int64_t shopId)>
        publishDraftEInvoice;
    // Issues with the retry dialog; writes the invoice's identifiers into the order.
    std::function<QCoro::Task<IssueInvoiceResult>(Order& order)> performPublishEInvoice;
    std::function<bool(const Order&)> needDistribution;
    std::function<Order(const Order&)> distribute;
    std::function<QCoro::Task<void>()> showDistributionNotice;
    std::function<QString()> newBatchId;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString&)> toastSuccess;
    std::function<void(const QString&)> toastError;
    std::function<void(std::exception_ptr)> logError;

    static EInvoiceInfoEnvironment standard();
};

// The state machine of the e-invoice information page.
class EInvoiceInfoBloc : public Bloc<EInvoiceInfoState> {
public:
    EInvoiceInfoBloc(Order order, EInvoiceInfoEnvironment environment, QObject* parent = nullptr);

    EInvoiceInfoFields fields;

    // Empty, or containing "Bán cho người tiêu dùng" without regard to case or diacritics.
    static bool isGenericCustomerName(const QString& name);
    // The page's validators: a name, and a tax code for a company buyer.
    bool validateForm() const;
    SettingEInvoiceDto setting() const { return env_.setting ? env_.setting() : SettingEInvoiceDto{}; }
    // The batch id of this page's issue attempt: made once, reused by every retry.
    const QString& batchId();

private:
    void fillFrom(const Customer& customer, bool company);
    void bumpFields(Emitter<EInvoiceInfoState>& emitter);
    EInvoiceInfo recordFromFields(const std::optional<Customer>& customer) const;
    QCoro::Task<void> confirm(const EInvoiceInfoEvents::OnConfirmEInvoice& event,
                              Emitter<EInvoiceInfoState>& emitter);
    QCoro::Task<void> issue(const EInvoiceInfoEvents::OnIssueEInvoice& event,
                            Emitter<EInvoiceInfoState>& emitter);
    QCoro::Task<void> preview(const EInvoiceInfoEvents::OnPreviewEInvoice& event);
    QCoro::Task<void> createDraft(const EInvoiceInfoEvents::OnCreateDraftEInvoice& event);
    QCoro::Task<void> searchTaxCode(Emitter<EInvoiceInfoState>& emitter);
    template <class F>
    QCoro::Task<void> guarded(F body);

    EInvoiceInfoEnvironment env_;
    QString batchId_;
};
