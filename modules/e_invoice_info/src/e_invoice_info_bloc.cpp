#include "e_invoice_info/e_invoice_info_bloc.h"

#include <QDir>
#include <QTemporaryFile>

#include <stdexcept>
#include <QUuid>

#include "common/enums/small_enums.h"
#include "data/e_invoice/e_invoice_info.h"
#include "resources/s.h"

using namespace EInvoiceInfoEvents;

namespace {

QString infoText(const std::optional<QString>& value) {
    return value.value_or(QString());
}

// Lower case without diacritics, "đ" included, so that "BAN CHO NGUOI TIEU DUNG" matches.
QString infoFolded(const QString& text) {
    QString out;
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        if (c == QChar(0x0111) || c == QChar(0x0110)) {
            out += QLatin1Char('d');
            continue;
        }
        out += c.toLower();
    }
    return out;
}

}  // namespace

bool EInvoiceInfoState::isDraftPublished() const {
    const std::optional<EInvoiceInfo> record = EInvoiceInfo::fromText(order.eInvoice);
    return record && record->status == static_cast<std::int64_t>(IssueInvoiceStatus::draftPublished);
}

std::optional<ETaxMobileQrInfo> ETaxMobileQrInfo::tryParse(const QString& text) {
    QStringList parts = text.split(QLatin1Char('|'));
    for (QString& part : parts) part = part.trimmed();
    if (parts.size() != 8 || parts[0] != QStringLiteral("eTaxMobile") || parts[1] != QStringLiteral("TT")) {
        return std::nullopt;
    }
    ETaxMobileQrInfo info{parts[2], parts[3], parts[4], parts[6], parts[7]};
    if (info.taxCode.isEmpty() || info.name.isEmpty() || info.address.isEmpty() || info.phone.isEmpty() ||
        info.email.isEmpty()) {
        return std::nullopt;
    }
    return info;
}

bool EInvoiceInfoBloc::isGenericCustomerName(const QString& name) {
    const QString folded = infoFolded(name.trimmed());
    return folded.isEmpty() || folded.contains(infoFolded(QStringLiteral("Bán cho người tiêu dùng")));
}

EInvoiceInfoBloc::EInvoiceInfoBloc(Order order, EInvoiceInfoEnvironment environment, QObject* parent)
    : Bloc<EInvoiceInfoState>(
          [&] {
              EInvoiceInfoState initial;
              initial.order = order;
              return initial;
          }(),
          parent),
      env_(std::move(environment)) {
    setDefaultTransformer(BlocConcurrency::concurrent());
    on<EInvoiceInfoPageInitiated>([this](const EInvoiceInfoPageInitiated& event, Emitter<EInvoiceInfoState>& emitter) {
        const EInvoiceInfoPageArgs& args = event.args;
        const std::optional<EInvoiceInfo> record = EInvoiceInfo::fromText(state().order.eInvoice);
        if (record && record->customer) {
            const CustomerEInvoiceInfo& buyer = *record->customer;
            fields.name = infoText(buyer.customerName);
            fields.phone = infoText(buyer.customerPhoneNumber);
            fields.taxCode = infoText(buyer.customerTaxCode);
            fields.email = infoText(buyer.customerEmail);
            fields.dvcqhvnsnnCode = infoText(buyer.dvcqhvnsnnCode);
            fields.address = infoText(buyer.customerAddress);
            if (infoText(buyer.customerCompanyName).isEmpty()) {
                fields.identificationNumber = infoText(buyer.identificationNumber);
                fields.passport = infoText(buyer.passport);
                fields.companyName.clear();
            } else {
                fields.identificationNumber.clear();
                fields.passport.clear();
                fields.companyName = infoText(buyer.customerCompanyName);
            }
        } else if (args.customer && args.customer->allowUseOrderCustomerInfoForInvoice == 1) {
            fillFrom(*args.customer, args.customer->customerType.value_or(0) != 0);
        }
        EInvoiceInfoState next = state();
        next.customer = args.customer;
        next.pageType = args.pageType;
        const bool hasCustomerId = state().order.customerId.value_or(0) != 0;
        switch (args.pageType) {
        case EInvoiceInfoPageType::payment: {
            next.invoiceType = record && record->customer ? int(record->customer->typeCustomer.value_or(0)) : 0;
            const bool linked = env_.setting && env_.setting().externalAppIdentifyIdDefault != 0;
            const bool deferred = env_.invoiceIssueDeferred && env_.invoiceIssueDeferred();
            next.publishType = record && record->publishType ? int(*record->publishType) : (linked && !deferred ? 1 : 2);
            next.canChangeCustomer = true;
            break;
        }
        case EInvoiceInfoPageType::issue:
        case EInvoiceInfoPageType::updateInfo:
            next.invoiceType = args.customer ? int(args.customer->customerType.value_or(0)) : 0;
            next.publishType = args.pageType == EInvoiceInfoPageType::issue ? 1 : 2;
            next.canChangeCustomer = !hasCustomerId;
            break;
        }
        next.fieldsVersion = state().fieldsVersion + 1;
        emitter(std::move(next));
    });
    on<OnChangeCustomer>([this](const OnChangeCustomer& event, Emitter<EInvoiceInfoState>& emitter) {
        if (event.customer) {
            fillFrom(*event.customer, event.customer->customerType.value_or(0) != 0);
        } else {
            fields = EInvoiceInfoFields{};
        }
        EInvoiceInfoState next = state();
        next.customer = event.customer;
        next.invoiceType = event.customer ? int(event.customer->customerType.value_or(0)) : 0;
        next.fieldsVersion = state().fieldsVersion + 1;
        emitter(std::move(next));
    });
    on<OnChangeInvoiceType>([this](const OnChangeInvoiceType& event, Emitter<EInvoiceInfoState>& emitter) {
        EInvoiceInfoState next = state();
        if (const std::optional<Customer>& customer = state().customer) {
            if (event.invoiceType != 0) {
                fields.identificationNumber.clear();
                fields.passport.clear();
                fields.companyName = infoText(customer->companyName);
                fields.address = infoText(customer->companyAddress);
            } else {
                fields.address = infoText(customer->address);
                fields.identificationNumber = infoText(customer->identificationNumber);
                fields.passport = infoText(customer->passport);
                fields.companyName.clear();
            }
            next.fieldsVersion = state().fieldsVersion + 1;
        }
        next.invoiceType = event.invoiceType;
        emitter(std::move(next));
    });
    on<OnChangePublishType>([this](const OnChangePublishType& event, Emitter<EInvoiceInfoState>& emitter) {
        EInvoiceInfoState next = state();
        next.publishType = event.publishType;
        emitter(std::move(next));
    });
    on<OnChangeSendMailToCustomer>(
        [this](const OnChangeSendMailToCustomer& event, Emitter<EInvoiceInfoState>& emitter) {
            EInvoiceInfoState next = state();
            next.sendMailToCustomer = event.value;
            emitter(std::move(next));
        });
    on<OnChangeSaveCustomer>([this](const OnChangeSaveCustomer&, Emitter<EInvoiceInfoState>& emitter) {
        EInvoiceInfoState next = state();
        next.saveCustomer = !next.saveCustomer;
        emitter(std::move(next));
    });
    on<OnScanETaxMobileQr>([this](const OnScanETaxMobileQr& event, Emitter<EInvoiceInfoState>& emitter) {
        const std::optional<ETaxMobileQrInfo> info = ETaxMobileQrInfo::tryParse(event.text);
        if (!info) {
            if (env_.toastError) env_.toastError(S::current().invalidETaxMobileQr());
            return;
        }
        Customer customer;
        customer.name = info->name;
        customer.address = info->address;
        customer.companyAddress = info->address;
        customer.tel = info->phone;
        customer.taxCode = info->taxCode;
        customer.email = info->email;
        customer.identificationNumber = QString();
        customer.customerType = state().invoiceType;
        customer.countryId = 358;
        customer.countryName = QStringLiteral("Vietnam");
        customer.allowUseOrderCustomerInfoForInvoice = 1;
        fillFrom(customer, state().invoiceType != 0);
        EInvoiceInfoState next = state();
        next.customer = customer;
        next.fieldsVersion = state().fieldsVersion + 1;
        emitter(std::move(next));
    });
    on<OnSearchCustomerInfoByTaxCode>(
        [this](const OnSearchCustomerInfoByTaxCode&, Emitter<EInvoiceInfoState>& emitter) {
            return searchTaxCode(emitter);
        });
    on<OnPreviewEInvoice>([this](const OnPreviewEInvoice& event, Emitter<EInvoiceInfoState>&) {
        return preview(event);
    });
    on<OnConfirmEInvoice>([this](const OnConfirmEInvoice& event, Emitter<EInvoiceInfoState>& emitter) {
        return confirm(event, emitter);
    });
    // A second tap while the invoice is being issued is dropped: it would be a second attempt.
    on<OnIssueEInvoice>(
        [this](const OnIssueEInvoice& event, Emitter<EInvoiceInfoState>& emitter) { return issue(event, emitter); },
        BlocConcurrency::droppable());
    on<OnCreateDraftEInvoice>(
        [this](const OnCreateDraftEInvoice& event, Emitter<EInvoiceInfoState>&) { return createDraft(event); },
        BlocConcurrency::droppable());
}

void EInvoiceInfoBloc::fillFrom(const Customer& customer, bool company) {
    fields.name = infoText(customer.name);
    fields.phone = infoText(customer.tel);
    fields.taxCode = infoText(customer.taxCode);
    fields.email = infoText(customer.email);
    fields.dvcqhvnsnnCode = infoText(customer.dvcqhvnsnnCode);
    if (company) {
        fields.identificationNumber.clear();
        fields.passport.clear();
        fields.companyName = infoText(customer.companyName);
        fields.address = infoText(customer.companyAddress);
    } else {
        fields.identificationNumber = infoText(customer.identificationNumber);
        fields.address = infoText(customer.address);
        fields.passport = infoText(customer.passport);
        fields.companyName.clear();
    }
}

void EInvoiceInfoBloc::bumpFields(Emitter<EInvoiceInfoState>& emitter) {
    EInvoiceInfoState next = state();
    next.fieldsVersion = state().fieldsVersion + 1;
    emitter(std::move(next));
}

bool EInvoiceInfoBloc::validateForm() const {
    if (state().invoiceType != 0 && fields.taxCode.trimmed().isEmpty()) return false;
    if (state().invoiceType != 0 && fields.companyName.trimmed().isEmpty()) return false;
    const QString email = fields.email.trimmed();
    return email.isEmpty() || (email.contains(QLatin1Char('@')) && !email.contains(QLatin1Char(' ')));
}

const QString& EInvoiceInfoBloc::batchId() {
    if (batchId_.isEmpty()) {
        // A record left by an earlier attempt that did not end in an invoice keeps its id: the
        // provider may have issued before the answer was lost.
        const std::optional<EInvoiceInfo> record = EInvoiceInfo::fromText(state().order.eInvoice);
        const bool published = record && record->status == static_cast<std::int64_t>(IssueInvoiceStatus::published);
        if (record && record->batchId && !record->batchId->isEmpty() && !published) {
            batchId_ = *record->batchId;
        } else {
            batchId_ = env_.newBatchId ? env_.newBatchId() : QUuid::createUuid().toString(QUuid::WithoutBraces);
        }
    }
    return batchId_;
}

template <class F>
QCoro::Task<void> EInvoiceInfoBloc::guarded(F body) {
    bool loading = false;
    auto show = [&] {
        if (!loading && env_.showLoading) env_.showLoading();
        loading = true;
    };
    try {
        co_await body(show);
    } catch (...) {
        if (env_.logError) env_.logError(std::current_exception());
    }
    if (loading && env_.closeLoading) env_.closeLoading();
}

QCoro::Task<void> EInvoiceInfoBloc::searchTaxCode(Emitter<EInvoiceInfoState>& emitter) {
    if (fields.taxCode.trimmed().isEmpty()) {
        if (env_.toastError) env_.toastError(S::current().enterTaxCodeToSearch());
        co_return;
    }
    co_await guarded([&](auto show) -> QCoro::Task<void> {
        show();
        const std::optional<Customer> found = co_await env_.getCustomerInfoByTaxCode(fields.taxCode.trimmed());
        if (!found) {
            if (env_.toastError) env_.toastError(S::current().infoNotFound());
            co_return;
        }
        fillFrom(*found, state().invoiceType != 0);
        EInvoiceInfoState next = state();
        next.customer = found;
        next.fieldsVersion = state().fieldsVersion + 1;
        emitter(std::move(next));
    });
}

QCoro::Task<void> EInvoiceInfoBloc::confirm(const OnConfirmEInvoice& event, Emitter<EInvoiceInfoState>& emitter) {
    bool done = false;
    co_await guarded([&](auto show) -> QCoro::Task<void> {
        const int type = state().invoiceType;
        if (type == 1 && !fields.taxCode.trimmed().isEmpty() && fields.address.trimmed().isEmpty()) {
            show();
            try {
                if (const std::optional<Customer> found = co_await env_.getCustomerInfoByTaxCode(fields.taxCode.trimmed())) {
                    fields.address = infoText(found->companyAddress);
                    fields.companyName = infoText(found->companyName);
                    bumpFields(emitter);
                }
            } catch (...) {
                // The lookup only saves typing; the form is checked below either way.
            }
        }
        if (!validateForm()) co_return;
        if (type == 0 && fields.identificationNumber.trimmed().isEmpty() && fields.passport.trimmed().isEmpty() &&
            !isGenericCustomerName(fields.name)) {
            if (env_.toastError) env_.toastError(S::current().pleaseEnterIdentifierOrPassport());
            co_return;
        }
        const std::optional<Customer>& current = state().customer;
        if (current && current->customerId.value_or(0) != 0) {
            const QString address = infoText(type != 0 ? current->companyAddress : current->address);
            bool same = infoText(current->name) == fields.name && infoText(current->tel) == fields.phone &&
                        infoText(current->email) == fields.email && address == fields.address &&
                        infoText(current->identificationNumber) == fields.identificationNumber &&
                        infoText(current->taxCode) == fields.taxCode &&
                        infoText(current->companyName) == fields.companyName;
            if (type == 0) same = same && infoText(current->passport) == fields.passport;
            if (!same) {
                Customer copy = *current;
                copy.tel = fields.phone;
                copy.email = fields.email;
                copy.taxCode = fields.taxCode;
                if (env_.shopId) copy.shopId = env_.shopId();
                if (type != 0) {
                    copy.companyAddress = fields.address;
                    copy.companyName = fields.companyName;
                } else {
                    copy.address = fields.address;
                    copy.identificationNumber = fields.identificationNumber;
                    copy.passport = fields.passport;
                    copy.name = fields.name;
                }
                // The invoice takes the typed buyer in any case; the customer's master record
                // changes only for a user who may edit customers, and only from a whole server
                // record (a copy rebuilt from an order would reset what it does not carry).
                const bool mayEdit = env_.isGranted && env_.isGranted(Permission::editCustomer);
                if (mayEdit && current->wholeRecord && env_.updateCustomer) {
                    show();
                    co_await env_.updateCustomer(copy);
                }
                copy.customerType = type;
                copy.name = fields.name;
                EInvoiceInfoState next = state();
                next.customer = copy;
                emitter(std::move(next));
            }
        } else {
            Customer fresh;
            if (env_.shopId) fresh.shopId = env_.shopId();
            fresh.name = fields.name;
            fresh.address = type == 0 ? fields.address : QString();
            fresh.tel = fields.phone;
            fresh.taxCode = fields.taxCode;
            fresh.email = fields.email;
            fresh.companyName = fields.companyName;
            fresh.companyAddress = type == 1 ? fields.address : QString();
            fresh.identificationNumber = fields.identificationNumber;
            fresh.passport = fields.passport;
            fresh.customerType = type;
            fresh.countryId = 358;
            fresh.countryName = QStringLiteral("Vietnam");
            fresh.allowUseOrderCustomerInfoForInvoice = 1;
            std::optional<Customer> chosen = fresh;
            if (state().saveCustomer && env_.updateCustomer) {
                show();
                if (std::optional<Customer> saved = co_await env_.updateCustomer(fresh)) chosen = std::move(saved);
            }
            EInvoiceInfoState next = state();
            next.customer = chosen;
            emitter(std::move(next));
        }
        if (state().customer) {
            Customer copy = *state().customer;
            copy.allowUseOrderCustomerInfoForInvoice = 1;
            copy.dvcqhvnsnnCode = fields.dvcqhvnsnnCode;
            EInvoiceInfoState next = state();
            next.customer = copy;
            emitter(std::move(next));
        }
        done = true;
    });
    if (done && event.callback) event.callback();
}

EInvoiceInfo EInvoiceInfoBloc::recordFromFields(const std::optional<Customer>& customer) const {
    EInvoiceInfo record;
    record.sendEmailToCustomer = state().sendMailToCustomer;
    record.publishType = 1;
    CustomerEInvoiceInfo buyer;
    buyer.customerId = customer ? customer->customerId : std::nullopt;
    buyer.customerName = fields.name;
    buyer.customerEmail = fields.email;
    buyer.customerAddress = fields.address;
    buyer.customerTaxCode = fields.taxCode;
    buyer.customerPhoneNumber = fields.phone;
    buyer.customerCompanyName = fields.companyName;
    buyer.typeCustomer = state().invoiceType;
    buyer.identificationNumber = fields.identificationNumber;
    buyer.passport = fields.passport;
    buyer.dvcqhvnsnnCode = fields.dvcqhvnsnnCode;
    record.customer = buyer;
    return record;
}

QCoro::Task<void> EInvoiceInfoBloc::preview(const OnPreviewEInvoice& event) {
    co_await guarded([&](auto show) -> QCoro::Task<void> {
        show();
        Order copy = state().order;
        EInvoiceInfo record = recordFromFields(state().customer);
        record.batchId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        copy.eInvoice = record.toText();
        if (env_.needDistribution && env_.distribute && env_.needDistribution(state().order)) {
            copy = env_.distribute(copy);
        }
        if (copy.status == -2 && env_.shopId && env_.shopId() != 0) copy.shopId = env_.shopId();
        Json body = Json::object();
        body["order_local_data"] = env_.orderLocalData ? env_.orderLocalData(copy).toStdString() : std::string("{}");
        body["is_return_base64"] = 1;
        body["customer_id"] = state().customer ? state().customer->customerId.value_or(0) : 0;
        body["customer_name"] = fields.name.toStdString();
        body["customer_email"] = fields.email.toStdString();
        body["customer_phone_number"] = fields.phone.toStdString();
        body["customer_address"] = fields.address.toStdString();
        body["customer_tax_code"] = fields.taxCode.toStdString();
        body["customer_company_name"] = state().invoiceType == 1 ? fields.companyName.toStdString() : std::string();
        body["type_customer"] = state().invoiceType;
        body["identification_number"] = fields.identificationNumber.toStdString();
        body["passport"] = fields.passport.toStdString();
        body["dvcqhvnsnn_code"] = fields.dvcqhvnsnnCode.toStdString();
        const std::optional<QString> base64 = co_await env_.previewEInvoice(std::move(body));
        if (!base64 || base64->isEmpty()) {
            if (env_.toastError) env_.toastError(S::current().eInvoicePreviewError());
            co_return;
        }
        QString compact = *base64;
        compact.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        // The buyer's data stays in a private temporary file that goes when the viewer closes,
        // not in the documents folder.
        auto file = std::make_shared<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/previewVAT-XXXXXX.pdf"));
        if (!file->open()) throw std::runtime_error("no temporary file for the preview");
        file->write(QByteArray::fromBase64(compact.toLatin1()));
        file->flush();
        if (event.callback) event.callback(std::move(file));
    });
}

QCoro::Task<void> EInvoiceInfoBloc::createDraft(const OnCreateDraftEInvoice& event) {
    co_await guarded([&](auto show) -> QCoro::Task<void> {
        show();
        const bool company = state().invoiceType != 0;
        CreateDraftEInvoiceParam param;
        param.orderId = state().order.localId;
        param.shopId = state().order.shopId;
        param.externalAppIdentifyId = env_.setting ? env_.setting().externalAppIdentifyIdDefault : 0;
        param.typeCustomer = state().invoiceType;
        param.customerId = state().customer ? state().customer->customerId.value_or(0) : 0;
        param.customerName = fields.name;
        param.customerEmail = fields.email;
        param.customerPhoneNumber = fields.phone;
        param.customerAddress = company ? QString() : fields.address;
        param.customerTaxCode = fields.taxCode;
        param.customerCompanyName = company ? fields.companyName : QString();
        param.customerCompanyAddress = company ? fields.address : QString();
        param.sendEmailToCustomer = state().sendMailToCustomer;
        param.identificationNumber = fields.identificationNumber;
        param.passport = fields.passport;
        param.dvcqhvnsnnCode = fields.dvcqhvnsnnCode;
        if (co_await env_.createDraftEInvoice(param)) {
            if (env_.toastSuccess) env_.toastSuccess(S::current().success());
            if (event.callback) event.callback(state().order);
        }
    });
}

QCoro::Task<void> EInvoiceInfoBloc::issue(const OnIssueEInvoice& event, Emitter<EInvoiceInfoState>&) {
    const std::int64_t provider = env_.setting ? env_.setting().externalAppIdentifyIdDefault : 0;
    if (provider == 0) {
        if (env_.toastError) env_.toastError(S::current().eInvoiceNotLinked());
        co_return;
    }
    co_await guarded([&](auto show) -> QCoro::Task<void> {
        show();
        Order copy = state().order;
        if (state().isDraftPublished()) {
            if (co_await env_.publishDraftEInvoice(provider, copy.localId, copy.shopId)) {
                if (env_.toastSuccess) env_.toastSuccess(S::current().issueEinvoiceSuccess());
                if (event.callback) event.callback(copy);
            } else if (env_.toastError) {
                env_.toastError(S::current().issueEinvoiceFailed());
            }
            co_return;
        }
        const std::optional<Customer>& customer = state().customer;
        EInvoiceInfo record;
        record.batchId = batchId();
        record.sendEmailToCustomer = state().sendMailToCustomer;
        record.publishType = 1;
        CustomerEInvoiceInfo buyer;
        buyer.typeCustomer = state().invoiceType;
        if (customer) {
            buyer.customerId = customer->customerId;
            buyer.customerName = customer->name;
            buyer.customerEmail = customer->email;
            buyer.customerAddress = state().invoiceType == 0 ? customer->address : customer->companyAddress;
            buyer.customerTaxCode = customer->taxCode;
            buyer.customerPhoneNumber = customer->tel;
            buyer.customerCompanyName = customer->companyName;
            buyer.identificationNumber = customer->identificationNumber;
            buyer.passport = customer->passport;
            buyer.dvcqhvnsnnCode = customer->dvcqhvnsnnCode;
        }
        record.customer = buyer;
        copy.eInvoice = record.toText();
        copy.vatFlg = 1;
        if (env_.needDistribution && env_.distribute && env_.needDistribution(copy)) {
            if (env_.showDistributionNotice) co_await env_.showDistributionNotice();
            copy = env_.distribute(copy);
        }
        const IssueInvoiceResult result = co_await env_.performPublishEInvoice(copy);
        if (!result.info) {
            if (env_.toastError) env_.toastError(S::current().issueEinvoiceFailed());
            co_return;
        }
        if (env_.toastSuccess) env_.toastSuccess(S::current().issueEinvoiceSuccess());
        if (event.callback) event.callback(copy);
    });
}
