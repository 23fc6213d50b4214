#include "e_invoice_info/e_invoice_info_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include "common/controls/navigation/navigator.h"
#include "common/enums/small_enums.h"
#include "common/services/log_utils.h"
#include "einvoice/detail_pdf_viewer.h"
#include "resources/s.h"

using namespace EInvoiceInfoEvents;

EInvoiceInfoPage::EInvoiceInfoPage(EInvoiceInfoPageArgs args, QWidget* parent)
    : EInvoiceInfoPage(std::move(args), EInvoiceInfoEnvironment::standard(), parent) {}

EInvoiceInfoPage::EInvoiceInfoPage(EInvoiceInfoPageArgs args, EInvoiceInfoEnvironment environment, QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    const S s = S::current();
    setObjectName(QStringLiteral("EInvoiceInfoPage"));
    bloc_ = new EInvoiceInfoBloc(args_.order, std::move(environment), this);

    auto* root = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Thông tin xuất hóa đơn điện tử"), this);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    root->addWidget(title);

    auto* types = new QHBoxLayout;
    typeGroup_ = new QButtonGroup(this);
    auto* person = new QRadioButton(QStringLiteral("Cá nhân"), this);
    auto* company = new QRadioButton(QStringLiteral("Doanh nghiệp"), this);
    typeGroup_->addButton(person, 0);
    typeGroup_->addButton(company, 1);
    types->addWidget(person);
    types->addWidget(company);
    types->addStretch();
    root->addLayout(types);

    auto* form = new QFormLayout;
    auto field = [this, form](QLineEdit*& edit, const QString& label) {
        edit = new QLineEdit(this);
        form->addRow(label, edit);
        connect(edit, &QLineEdit::textEdited, this, [this] { pullFields(); });
    };
    field(taxCode_, QStringLiteral("Mã số thuế"));
    field(companyName_, QStringLiteral("Tên công ty"));
    field(name_, QStringLiteral("Tên người mua"));
    field(phone_, QStringLiteral("Số điện thoại"));
    field(email_, QStringLiteral("Email"));
    field(address_, QStringLiteral("Địa chỉ"));
    field(identificationNumber_, QStringLiteral("CCCD"));
    field(passport_, QStringLiteral("Hộ chiếu"));
    field(dvcqhvnsnnCode_, QStringLiteral("Mã ĐVQHNS"));
    root->addLayout(form);

    auto* search = new QPushButton(QStringLiteral("Tìm theo MST"), this);
    root->addWidget(search, 0, Qt::AlignLeft);
    issueLater_ = new QCheckBox(s.invoiceIssueLater(), this);
    sendMail_ = new QCheckBox(s.sendEmailToCustomer(), this);
    saveCustomer_ = new QCheckBox(s.saveCustomer(), this);
    root->addWidget(issueLater_);
    root->addWidget(sendMail_);
    root->addWidget(saveCustomer_);
    root->addStretch();

    auto* buttons = new QHBoxLayout;
    preview_ = new QPushButton(s.preview(), this);
    draft_ = new QPushButton(s.issueDraft(), this);
    main_ = new QPushButton(args_.pageType == EInvoiceInfoPageType::issue ? s.issue() : s.confirm(), this);
    main_->setObjectName(QStringLiteral("EInvoiceInfoMainButton"));
    main_->setStyleSheet(QStringLiteral("background: #FF8832; color: white; padding: 8px 24px;"));
    buttons->addWidget(preview_);
    buttons->addWidget(draft_);
    buttons->addStretch();
    buttons->addWidget(main_);
    root->addLayout(buttons);

    connect(typeGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        pullFields();
        bloc_->add(OnChangeInvoiceType{id});
    });
    connect(search, &QPushButton::clicked, this, [this] {
        pullFields();
        bloc_->add(OnSearchCustomerInfoByTaxCode{});
    });
    connect(issueLater_, &QCheckBox::clicked, this, [this](bool on) { bloc_->add(OnChangePublishType{on ? 2 : 1}); });
    connect(sendMail_, &QCheckBox::clicked, this, [this](bool on) { bloc_->add(OnChangeSendMailToCustomer{on}); });
    connect(saveCustomer_, &QCheckBox::clicked, this, [this] { bloc_->add(OnChangeSaveCustomer{}); });
    connect(main_, &QPushButton::clicked, this, [this] { onMainButton(); });
    connect(preview_, &QPushButton::clicked, this, [this] {
        pullFields();
        QPointer<EInvoiceInfoPage> self(this);
        bloc_->add(OnPreviewEInvoice{[self](std::shared_ptr<QTemporaryFile> file) {
            if (!self) return;
            if (Navigator* navigator = Navigator::maybeOf(self)) {
                navigator->openPage(new DetailPdfViewer(std::move(file), S::current().eInvoicePreview()));
            }
        }});
    });
    connect(draft_, &QPushButton::clicked, this, [this] {
        pullFields();
        QPointer<EInvoiceInfoPage> self(this);
        bloc_->add(OnConfirmEInvoice{[self] {
            if (!self) return;
            self->bloc_->add(OnCreateDraftEInvoice{[self](const Order& order) {
                if (!self) return;
                if (self->args_.onIssued) self->args_.onIssued(order);
                self->close();
            }});
        }});
    });

    bloc_->listen(this, [this](const EInvoiceInfoState& state) { render(state); });
    bloc_->add(EInvoiceInfoPageInitiated{args_});
    render(bloc_->state());
}

EInvoiceInfoPage::~EInvoiceInfoPage() {
    if (bloc_) bloc_->close();
}

void EInvoiceInfoPage::onMainButton() {
    pullFields();
    QPointer<EInvoiceInfoPage> self(this);
    if (args_.pageType == EInvoiceInfoPageType::issue) {
        bloc_->add(OnConfirmEInvoice{[self] {
            if (!self) return;
            self->bloc_->add(OnIssueEInvoice{[self](const Order& order) {
                if (!self) return;
                if (self->args_.onIssued) self->args_.onIssued(order);
                self->close();
            }});
        }});
        return;
    }
    bloc_->add(OnConfirmEInvoice{[self] {
        if (!self) return;
        const EInvoiceInfoState& state = self->bloc_->state();
        if (self->args_.onConfirmed) {
            self->args_.onConfirmed(state.customer, state.invoiceType, state.publishType, state.sendMailToCustomer);
        }
        self->close();
    }});
}

void EInvoiceInfoPage::close() {
    if (Navigator* navigator = Navigator::maybeOf(this)) navigator->maybePop();
}

void EInvoiceInfoPage::pullFields() {
    EInvoiceInfoFields& fields = bloc_->fields;
    fields.name = name_->text();
    fields.companyName = companyName_->text();
    fields.phone = phone_->text();
    fields.identificationNumber = identificationNumber_->text();
    fields.taxCode = taxCode_->text();
    fields.email = email_->text();
    fields.address = address_->text();
    fields.passport = passport_->text();
    fields.dvcqhvnsnnCode = dvcqhvnsnnCode_->text();
}

void EInvoiceInfoPage::render(const EInvoiceInfoState& state) {
    if (state.fieldsVersion != shownFieldsVersion_) {
        shownFieldsVersion_ = state.fieldsVersion;
        const EInvoiceInfoFields& fields = bloc_->fields;
        name_->setText(fields.name);
        companyName_->setText(fields.companyName);
        phone_->setText(fields.phone);
        identificationNumber_->setText(fields.identificationNumber);
        taxCode_->setText(fields.taxCode);
        email_->setText(fields.email);
        address_->setText(fields.address);
        passport_->setText(fields.passport);
        dvcqhvnsnnCode_->setText(fields.dvcqhvnsnnCode);
    }
    const bool company = state.invoiceType != 0;
    if (QAbstractButton* button = typeGroup_->button(company ? 1 : 0)) button->setChecked(true);
    companyName_->setEnabled(company);
    identificationNumber_->setEnabled(!company);
    passport_->setEnabled(!company);
    issueLater_->setVisible(state.pageType == EInvoiceInfoPageType::payment);
    issueLater_->setChecked(state.publishType == 2);
    issueLater_->setEnabled(!state.isDraftPublished());
    sendMail_->setChecked(state.sendMailToCustomer);
    saveCustomer_->setChecked(state.saveCustomer);
    preview_->setVisible(state.pageType != EInvoiceInfoPageType::issue);
    const std::optional<EInvoiceInfo> record = EInvoiceInfo::fromText(state.order.eInvoice);
    const std::int64_t status = record ? record->status.value_or(0) : 0;
    const bool paid = state.order.paymentStatus == 2 || state.order.paymentStatus == 3;
    const bool drafts = bloc_->setting().canCreateDraft == 1;
    draft_->setVisible(state.pageType == EInvoiceInfoPageType::issue && paid && drafts &&
                       status != static_cast<std::int64_t>(IssueInvoiceStatus::published) &&
                       status != static_cast<std::int64_t>(IssueInvoiceStatus::draftPublished));
}

std::optional<RouteSpec> EInvoiceInfoRoutes::generate(const RouteSettings& settings) {
    if (settings.name != QLatin1String(kEInvoiceInfo)) return std::nullopt;
    if (settings.arguments.metaType() != QMetaType::fromType<EInvoiceInfoPageArgs>()) return std::nullopt;
    return RouteSpec{settings,
                     [](const RouteSettings& route) -> QWidget* {
                         return new EInvoiceInfoPage(route.arguments.value<EInvoiceInfoPageArgs>());
                     },
                     false};
}
