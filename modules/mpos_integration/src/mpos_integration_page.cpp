#include "mpos_integration/mpos_integration_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedLayout>
#include <QUrl>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/utils/text_helpers.h"
#include "home/home_bloc.h"
#include "mpos_integration/otp_authentication.h"
#include "resources/s.h"

namespace {

struct MposFieldRule {
    const char* name;
    QString label;
    QString emptyMessage;
    const char* pattern;  // nullptr: no format check
    QString patternMessage;
    bool required;
};

QList<MposFieldRule> mposFieldRules() {
    const S s = S::current();
    return {
        {"bankBranch", s.bankBranch(), s.bankBranchNotEmpty(), nullptr, {}, true},
        {"accountHolder", s.accountHolder(), s.accountHolderNotEmpty(), nullptr, {}, true},
        {"accountNumber", s.accountNumber(), s.accountNumberNotEmpty(), R"(^[_A-Za-z0-9\-./]+$)", s.accountNumberInvalid(), true},
        {"ownerEmail", s.shopOwnerEmail(), s.emailNotEmpty(),
         R"(^[_A-Za-z0-9-\+]+(\.[_A-Za-z0-9-]+)*@[A-Za-z0-9-]+(\.[A-Za-z0-9]+)*(\.[A-Za-z]{2,})$)", s.emailInvalid(), true},
        {"phone", s.phoneNumber(), s.phoneNumberNotEmpty(), nullptr, {}, true},
        {"identityCard", s.identityCardNumber(), s.identityCardNumberNotEmpty(), nullptr, {}, true},
        {"paymentMethodName", s.paymentMethodName(), s.paymentMethodNameNotEmpty(), nullptr, {}, true},
        {"storeName", s.storeName(), s.storeNameNotEmpty(), nullptr, {}, true},
        {"businessRegistrationNumber", s.businessRegistrationNumber(), {}, nullptr, {}, false},
        {"storeAddress", s.storeAddress(), s.storeAddressNotEmpty(), R"(^[a-zA-Z0-9\s\/\,\x{00C0}-\x{1EF9}]*$)",
         s.storeAddressInvalid(), true},
    };
}

QString* mposFormSlot(MPosIntegrationForm& form, const QString& name) {
    const std::pair<const char*, QString*> formFields[] = {
        {"bankBranch", &form.bankBranch},       {"accountHolder", &form.accountHolder},
        {"accountNumber", &form.accountNumber}, {"ownerEmail", &form.ownerEmail},
        {"phone", &form.phone},                 {"identityCard", &form.identityCard},
        {"paymentMethodName", &form.paymentMethodName}, {"storeName", &form.storeName},
        {"businessRegistrationNumber", &form.businessRegistrationNumber}, {"storeAddress", &form.storeAddress},
    };
    for (const auto& [key, slot] : formFields) {
        if (name == QLatin1String(key)) return slot;
    }
    return nullptr;
}

QString mposCheck(const MposFieldRule& rule, const QString& text) {
    if (!rule.required) return {};
    if (text.isEmpty()) return rule.emptyMessage;
    if (rule.pattern && !QRegularExpression(QString::fromUtf8(rule.pattern)).match(text).hasMatch()) {
        return rule.patternMessage;
    }
    return {};
}

void mposFillPicker(QComboBox* box, const QList<MPosConfigDto>& entries, const std::optional<MPosConfigDto>& chosen,
                    const QString& placeholder) {
    const QSignalBlocker block(box);
    box->clear();
    box->setPlaceholderText(placeholder);
    for (const MPosConfigDto& entry : entries) box->addItem(entry.name);
    box->setCurrentIndex(chosen ? static_cast<int>(entries.indexOf(*chosen)) : -1);
}

ShopBranch mposCurrentBranch() {
    const auto home = HomeBloc::current();
    return home ? home->state().branch : ShopBranch{};
}

}  // namespace

MPosIntegrationPage::MPosIntegrationPage(QWidget* parent)
    : MPosIntegrationPage(MPosIntegrationEnvironment::standard(), mposCurrentBranch(), parent) {}

MPosIntegrationPage::MPosIntegrationPage(MPosIntegrationEnvironment environment, ShopBranch branch, QWidget* parent)
    : QWidget(parent) {
    namespace E = MPosIntegrationEvents;
    const S s = S::current();
    bloc_ = new MPosIntegrationBloc(std::move(environment), std::move(branch));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    CAppBarFields bar;
    bar.title = s.mposIntegration();
    column->addWidget(new CAppBar(bar, this));

    stack_ = new QStackedLayout;
    auto* skeleton = new QLabel;
    skeleton->setStyleSheet(QStringLiteral("background: #EEF0F3;"));
    stack_->addWidget(skeleton);
    auto* errorView = new QWidget;
    auto* errorColumn = new QVBoxLayout(errorView);
    error_ = new QLabel;
    error_->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(error_);
    auto* retry = new QPushButton(s.retry());
    connect(retry, &QPushButton::clicked, this, [this] { bloc_->add(E::InitiatedPage{}); });
    errorColumn->addWidget(retry, 0, Qt::AlignCenter);
    stack_->addWidget(errorView);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto* formHolder = new QWidget;
    auto* form = new QFormLayout(formHolder);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    formRows_ = form;
    auto heading = [form](const QString& title, const QString& note) {
        auto* label = new QLabel(QStringLiteral("<b>%1</b><br><small>%2</small>").arg(title.toHtmlEscaped(), note.toHtmlEscaped()));
        label->setWordWrap(true);
        form->addRow(label);
    };
    auto picker = [this, form](const char* name, const QString& title) {
        auto* box = new QComboBox;
        box->setObjectName(QString::fromLatin1(name));
        form->addRow(title + QStringLiteral(" *"), box);
        return box;
    };
    const QList<MposFieldRule> rules = mposFieldRules();
    auto field = [this, form, &rules](const char* name) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QString::fromLatin1(name));
        auto* message = new QLabel;
        message->setObjectName(QString::fromLatin1(name) + QStringLiteral("Message"));
        message->setStyleSheet(QStringLiteral("color: #F76262;"));
        message->hide();
        auto* holder = new QWidget;
        auto* inner = new QVBoxLayout(holder);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(edit);
        inner->addWidget(message);
        const MposFieldRule rule = *std::find_if(rules.begin(), rules.end(),
                                                  [name](const MposFieldRule& r) { return qstrcmp(r.name, name) == 0; });
        form->addRow(rule.label + (rule.required ? QStringLiteral(" *") : QString()), holder);
        connect(edit, &QLineEdit::textEdited, this, [this, edit, message, rule](const QString& typed) {
            QString text = typed;
            if (qstrcmp(rule.name, "accountHolder") == 0) {
                text = CommonFunc::removeDiacritics(typed).toUpper();
                const QSignalBlocker block(edit);
                edit->setText(text);
            }
            if (QString* slot = mposFormSlot(bloc_->form(), edit->objectName())) *slot = text;
            const QString problem = mposCheck(rule, text);
            message->setText(problem);
            message->setVisible(!problem.isEmpty());
        });
        return holder;
    };

    heading(s.bankLinkedAccount(), s.infoBankLinkedAccount());
    QComboBox* bank = picker("bank", s.bankName());
    bankBranchRow_ = field("bankBranch");
    field("accountHolder");
    field("accountNumber");
    heading(s.paymentManagementAccount(), s.infoPaymentManagementAccount());
    field("ownerEmail");
    field("phone");
    field("identityCard");
    heading(s.storeInformation(), QString());
    field("paymentMethodName");
    field("storeName");
    QComboBox* type = picker("customerType", s.businessType());
    businessRow_ = field("businessRegistrationNumber");
    field("storeAddress");
    QComboBox* city = picker("city", s.city());
    QComboBox* district = picker("district", s.district());
    terms_ = new QCheckBox;
    auto* termsText = new QLabel(QString(s.agreementConsentMessage())
                                     .replace(QStringLiteral("[value]"),
                                              QStringLiteral("<a href='terms'>%1</a>").arg(s.agreementTerms())));
    termsText->setWordWrap(true);
    connect(termsText, &QLabel::linkActivated, this, [this] {
        if (!bloc_->state().policyLink.isEmpty()) QDesktopServices::openUrl(QUrl(bloc_->state().policyLink));
    });
    auto* termsRow = new QHBoxLayout;
    termsRow->addWidget(terms_);
    termsRow->addWidget(termsText, 1);
    form->addRow(termsRow);
    scroll->setWidget(formHolder);
    stack_->addWidget(scroll);
    column->addLayout(stack_, 1);

    submit_ = new QPushButton(s.infoSignup());
    submit_->setObjectName(QStringLiteral("mposSubmit"));
    column->addWidget(submit_);

    auto choose = [this](QComboBox* box, auto listOf, auto makeEvent) {
        connect(box, qOverload<int>(&QComboBox::activated), this, [this, listOf, makeEvent](int index) {
            const QList<MPosConfigDto> entries = listOf(bloc_->state());
            if (index >= 0 && index < entries.size()) bloc_->add(makeEvent(entries[index]));
        });
    };
    choose(bank, [](const MPosIntegrationState& st) { return st.banks; }, [](const MPosConfigDto& d) { return E::OnChangeBank{d}; });
    choose(type, [](const MPosIntegrationState& st) { return st.customerTypes; },
           [](const MPosConfigDto& d) { return E::OnChangeCustomerType{d}; });
    choose(city, [](const MPosIntegrationState& st) { return st.citys; }, [](const MPosConfigDto& d) { return E::OnChangeCity{d}; });
    choose(district, [](const MPosIntegrationState& st) { return st.districts; },
           [](const MPosConfigDto& d) { return E::OnChangeDistrict{d}; });
    connect(terms_, &QCheckBox::clicked, this, [this] { bloc_->add(E::OnChangeAgreeToTerms{}); });
    connect(submit_, &QPushButton::clicked, this, &MPosIntegrationPage::submit);

    bloc_->listen(this, [this](const MPosIntegrationState& state) { render(state); });
    render(bloc_->state());
    bloc_->add(E::InitiatedPage{});
}

MPosIntegrationPage::~MPosIntegrationPage() { bloc_->closeAndDeleteLater(); }

QLineEdit* MPosIntegrationPage::field(const QString& name) const { return findChild<QLineEdit*>(name); }

QComboBox* MPosIntegrationPage::picker(const QString& name) const { return findChild<QComboBox*>(name); }

void MPosIntegrationPage::syncForm() {
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (QString* slot = mposFormSlot(bloc_->form(), edit->objectName())) {
            if (edit->text() != *slot) edit->setText(*slot);
        }
    }
}

void MPosIntegrationPage::render(const MPosIntegrationState& state) {
    const S s = S::current();
    if (state.isInit) {
        stack_->setCurrentIndex(0);
        return;
    }
    if (state.screenState == MPosScreenState::failure) {
        error_->setText(state.msg);
        stack_->setCurrentIndex(1);
        return;
    }
    stack_->setCurrentIndex(2);
    syncForm();
    mposFillPicker(picker(QStringLiteral("bank")), state.banks, state.selectedBank, s.selectBank());
    mposFillPicker(picker(QStringLiteral("customerType")), state.customerTypes, state.selectedCustomerType, QString());
    mposFillPicker(picker(QStringLiteral("city")), state.citys, state.selectedCity, s.selectedCity());
    mposFillPicker(picker(QStringLiteral("district")), state.districts, state.selectedDistrict, s.selectedDistrict());
    const QString red = QStringLiteral("border: 2px solid #F76262;");
    picker(QStringLiteral("bank"))->setStyleSheet(state.validate && !state.selectedBank ? red : QString());
    picker(QStringLiteral("city"))->setStyleSheet(state.validate && !state.selectedCity ? red : QString());
    picker(QStringLiteral("district"))->setStyleSheet(state.validate && !state.selectedDistrict ? red : QString());
    formRows_->setRowVisible(bankBranchRow_, state.selectedBank && state.selectedBank->code == QLatin1String("VBA"));
    formRows_->setRowVisible(businessRow_, !state.selectedCustomerType ||
                                               state.selectedCustomerType->code != QLatin1String("INDIVIDUAL"));
    terms_->setChecked(state.agreeToTerms);
}

bool MPosIntegrationPage::validateFields() {
    bool valid = true;
    for (const MposFieldRule& rule : mposFieldRules()) {
        QLineEdit* edit = field(QString::fromLatin1(rule.name));
        auto* message = findChild<QLabel*>(QString::fromLatin1(rule.name) + QStringLiteral("Message"));
        if (!edit || edit->parentWidget()->isHidden()) continue;
        const QString problem = mposCheck(rule, edit->text());
        if (message) {
            message->setText(problem);
            message->setVisible(!problem.isEmpty());
        }
        valid = valid && problem.isEmpty();
    }
    return valid;
}

void MPosIntegrationPage::submit() {
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (QString* slot = mposFormSlot(bloc_->form(), edit->objectName())) *slot = edit->text();
    }
    QPointer<MPosIntegrationPage> self(this);
    bloc_->add(MPosIntegrationEvents::OnPaymentIntegration{validateFields(), [self](std::int64_t id) {
                                                               if (self) self->openOtp(id);
                                                           }});
}

void MPosIntegrationPage::openOtp(std::int64_t settingId) {
    QPointer<MPosIntegrationPage> self(this);
    auto* otp = new OtpAuthentication(bloc_->form().phone, settingId, bloc_, [self] {
        if (!self) return;
        if (Route* route = Route::of(self); route && route->navigator()) route->navigator()->removeRoute(route);
    });
    ViewUtils::openPageNoRoute(this, otp);
}

std::optional<RouteSpec> MPosIntegrationRoutes::generate(const RouteSettings& settings) {
    if (settings.name != QLatin1String(kMposIntegration)) return std::nullopt;
    return RouteSpec{settings, [](const RouteSettings&) -> QWidget* { return new MPosIntegrationPage(); }, false};
}
