#include "register/register_page.h"

#include <QCoro/QCoroTask>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QPalette>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include "common/clock.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/buttons/c_text_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/fields/c_form.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/text/c_countdown_timer.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/toggles/c_checkbox.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/utils/validation_utils.h"
#include "initializer/app_bloc.h"
#include "initializer/language_code.h"
#include "initializer/root_navigation.h"
#include "login/login_logo.h"
#include "login_device/language_selector.h"
#include "login/login_navigation.h"
#include "login/shop_switch_dialog.h"
#include "network/rest_api_client.h"
#include "register/dial_code_picker.h"
#include "register/register_bloc.h"
#include "register/register_view.h"
#include "resources/s.h"
#include "splash/c_sync_dialog.h"

namespace {

constexpr int kRegisterColumnWidth = 500;
constexpr int kRegisterPhoneWidth = 600;

// The language the picker names countries in: the application's, Vietnamese before start-up.
QString registerDialCodeLanguage() {
    const auto app = ServiceLocator::instance().getOrNull<AppBloc>();
    return language_code::code(app ? app->state().language : LanguageCode::vi);
}

class RegisterPageView : public RegisterView {
public:
    explicit RegisterPageView(RegisterPage* page) : page_(page) {}
    bool isMounted() const override { return page_ && Navigator::maybeOf(page_) != nullptr; }
    bool validateForm() override { return page_ && page_->form() && page_->form()->validate(); }
    void showLoading() override { ViewUtils::showLoading(page_); }
    void closeLoading() override { ViewUtils::closeLoading(); }
    void showToastError(const QString& message) override { ViewUtils::showToastError(message); }
    void reportError(std::exception_ptr error, const QString& extra) override {
        LogOptions options;
        if (!extra.isEmpty()) {
            options.extra = Json(extra.toStdString());
            options.pushSentry = true;
        }
        LogUtils::error(error, {}, options);
    }
    QCoro::Task<bool> confirmShopSwitch(std::int64_t unsentOrders) override {
        return ShopSwitchDialog::confirm(page_, unsentOrders);
    }
    void openSyncDialog(PairSyncs syncs, std::function<void()> onSuccess) override {
        if (page_)
            runGuarded(CSyncDialog::open(page_, std::move(onSuccess), std::move(syncs), false),
                       "registration sync");
    }

private:
    QPointer<RegisterPage> page_;
};

QWidget* registerLogo(QWidget* parent, int height) {
    return new LoginLogo(height, parent);
}

CButton* registerPrimary(const QString& label, std::function<void()> onTap, QWidget* parent) {
    return new CButton({.onTap = std::move(onTap),
                        .label = label,
                        .backgroundColor = AppColors::current().primary,
                        .labelColor = Qt::white},
                       parent);
}

// A list of choices in a dialog (a full page on a phone); runs `onChoose` with the index.
void registerChoose(QWidget* context, const QString& title, const QStringList& items,
                    std::function<void(int)> onChoose) {
    auto* list = new QWidget();
    auto* layout = new QVBoxLayout(list);
    layout->addWidget(CText::title(title, {.fontWeight = 700}));
    auto* scroll = new QScrollArea(list);
    scroll->setWidgetResizable(true);
    auto* rows = new QWidget(scroll);
    auto* rowsLayout = new QVBoxLayout(rows);
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].isNull()) {
            continue;
        }
        if (items[i].startsWith(QLatin1Char('\x01'))) {
            rowsLayout->addWidget(CText::body(
                items[i].mid(1), {.fontWeight = 700, .color = AppColors::current().grey}));
            continue;
        }
        rowsLayout->addWidget(new CTextButton({.onTap =
                                                   [list, i, onChoose] {
                                                       onChoose(i);
                                                       if (auto* nav = Navigator::maybeOf(list))
                                                           nav->maybePop();
                                                   },
                                               .labelText = items[i],
                                               .textColor = AppColors::current().text,
                                               .alignment = Qt::AlignLeft},
                                              rows));
    }
    rowsLayout->addStretch();
    scroll->setWidget(rows);
    layout->addWidget(scroll, 1);
    list->resize(420, 520);
    runGuarded(
        [](QWidget* ctx, QWidget* page) -> QCoro::Task<void> {
            co_await ViewUtils::openPageNoRoute(ctx, page);
        }(context, list),
        "registration choice");
}

// A box that opens a chooser: the title alone, or the title small above the chosen value.
QWidget* registerChooserBox(const QString& title, const QString& value, bool required,
                            std::function<void()> onTap, QWidget* parent) {
    const QString label = (required ? title + QStringLiteral(" *") : title);
    const QString text = value.isEmpty() ? label : label + QStringLiteral("\n") + value;
    return new CTextButton({.onTap = std::move(onTap),
                            .labelText = text + QStringLiteral("   ›"),
                            .textColor = AppColors::current().text,
                            .alignment = Qt::AlignLeft,
                            .backgroundColor = Qt::white},
                           parent);
}

}  // namespace

RegisterPage::RegisterPage(QWidget* parent)
    : RegisterPage(std::make_unique<RegisterBloc>(RegisterBloc::standardEnvironment()), parent) {}

RegisterPage::RegisterPage(std::unique_ptr<RegisterBloc> bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc.release()) {
    view_ = std::make_shared<RegisterPageView>(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    bloc_->add(OnInitRegisterPage{});
    bloc_->listen(this, [this](const RegisterState& state) {
        if (int(state.step) != shownStep_) showStep();
    });
    showStep();
}

RegisterPage::~RegisterPage() {
    view_.reset();
    bloc_->closeAndDeleteLater();
}

void RegisterPage::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::white);
}

void RegisterPage::showStep() {
    shownStep_ = int(bloc_->state().step);
    if (step_) step_->deleteLater();
    form_ = nullptr;
    switch (bloc_->state().step) {
        case RegistrationStep::enterPhoneNumber:
            step_ = enterPhoneNumber();
            break;
        case RegistrationStep::verifyPhoneNumber:
            step_ = verifyPhoneNumber();
            break;
        case RegistrationStep::registerInfo:
            step_ = registerInfo();
            break;
        case RegistrationStep::registrationComplete:
            step_ = registerCompleted();
            break;
    }
    layout()->addWidget(step_);
}

QWidget* RegisterPage::topRow(QWidget* parent, bool languageMenu) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 10, 10, 0);
    layout->addWidget(new CTextButton({.onTap =
                                           [this] {
                                               if (auto* nav = Navigator::maybeOf(this))
                                                   nav->maybePop();
                                           },
                                       .labelText = QStringLiteral("←"),
                                       .textColor = AppColors::current().primary,
                                       .identifier = QStringLiteral("back")},
                                      row));
    layout->addStretch();
    if (languageMenu) layout->addWidget(new LanguageSelector(row));
    return row;
}

QWidget* RegisterPage::column(QWidget* scrolling, QWidget* bottom) {
    auto* outer = new QWidget(this);
    auto* row = new QHBoxLayout(outer);
    row->setContentsMargins(0, 0, 0, 0);
    auto* col = new QWidget(outer);
    auto* layout = new QVBoxLayout(col);
    auto* scroll = new QScrollArea(col);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    QPalette white = scroll->viewport()->palette();
    white.setColor(QPalette::Window, Qt::white);
    scroll->viewport()->setPalette(white);
    scroll->setWidget(scrolling);
    layout->addWidget(scroll, 1);
    layout->addWidget(bottom);
    const bool phone = window() && window()->width() > 0 && window()->width() < kRegisterPhoneWidth;
    if (!phone) col->setMaximumWidth(kRegisterColumnWidth);
    row->addStretch();
    row->addWidget(col, 1);
    row->addStretch();
    return outer;
}

QWidget* RegisterPage::enterPhoneNumber() {
    const S texts = S::current();
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(topRow(body, true));
    layout->addWidget(registerLogo(body, 100));
    layout->addWidget(CText::headline(texts.register_(), {.fontWeight = 700}));
    auto* box = new QWidget(body);
    auto* boxLayout = new QHBoxLayout(box);
    auto* dial = new DialCodePicker(
        registerDialCodeLanguage(),
        [this](const DialCodeCountry& c) {
            bloc_->add(RegisterCountryCodeChanged{{c.name, c.flag, c.isoCode, c.dialCode}});
        },
        box);
    boxLayout->addWidget(dial);
    CTextFormFieldFields phone;
    phone.initialValue = bloc_->phoneText;
    phone.hintText = texts.inputPhoneName();
    phone.keyboardType = KeyboardType::phone;
    phone.showErrorText = false;
    phone.validator = [this](const QString& text) -> std::optional<QString> {
        // The message shows below the box, never on the field itself.
        bloc_->add(OnChangeMessageError{bloc_->phoneMessage(text)});
        return std::nullopt;
    };
    phone.onChanged = [this](const QString& text) { bloc_->phoneText = text; };
    auto* phoneField = new CTextFormField(phone, box);
    if (QLineEdit* edit = phoneField->lineEdit()) {
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
    }
    boxLayout->addWidget(phoneField, 1);
    form_ = new CForm(box, body);
    layout->addWidget(form_);
    auto* message = CText::body(bloc_->state().messageError,
                                {.color = QColor(0xE5, 0x39, 0x35), .textAlign = TextAlign::end});
    layout->addWidget(message);
    layout->addStretch();

    auto* bottom = new QWidget();
    auto* bottomLayout = new QVBoxLayout(bottom);
    auto* terms = new QWidget(bottom);
    auto* termsLayout = new QHBoxLayout(terms);
    auto* check = new CCheckbox({.value = bloc_->state().agreeTerms,
                                 .onChanged = [this](bool) { bloc_->add(OnChangeAgreeTerms{}); }},
                                terms);
    termsLayout->addWidget(check);
    const QString web = RestApiClient::instance().getWebBaseUrl();
    auto link = [&](const QString& label, const QString& path) {
        return new CTextButton(
            {.onTap = [web, path] { QDesktopServices::openUrl(QUrl(web + path)); },
             .labelText = label,
             .textColor = AppColors::current().secondary},
            terms);
    };
    const QString agree = texts.agreeToTermsAndPolicy();
    const QString before = agree.section(QStringLiteral("[privacy_policy]"), 0, 0)
                               .remove(QStringLiteral("[checkbox]"));
    const QString middle = agree.section(QStringLiteral("[privacy_policy]"), 1)
                               .section(QStringLiteral("[terms_of_service]"), 0, 0);
    const QString after = agree.section(QStringLiteral("[terms_of_service]"), 1);
    termsLayout->addWidget(CText::body(before));
    termsLayout->addWidget(
        link(texts.privacyPolicy(), QStringLiteral("/chinh-sach-du-lieu-ca-nhan")));
    termsLayout->addWidget(CText::body(middle));
    termsLayout->addWidget(
        link(texts.termsOfService(), QStringLiteral("/dieu-khoan-su-dung-dich-vu-zentil")));
    termsLayout->addWidget(CText::body(after));
    termsLayout->addStretch();
    bottomLayout->addWidget(terms);
    bottomLayout->addWidget(registerPrimary(
        texts.register_(),
        [this] {
            ViewUtils::hideKeyboard(this);
            bloc_->add(OnValidatePhoneNumber{false, view_});
        },
        bottom));
    bottomLayout->addWidget(
        new CTextButton({.onTap =
                             [this] {
                                 if (auto* nav = Navigator::maybeOf(this)) nav->maybePop();
                             },
                         .labelText = texts.haveAccount() + QStringLiteral("  ") + texts.login(),
                         .textColor = AppColors::current().text,
                         .identifier = QStringLiteral("login_by_code")},
                        bottom));
    bloc_->listen(message, [message, check](const RegisterState& state) {
        message->setText(state.messageError);
        check->setValue(state.agreeTerms);
    });
    return column(body, bottom);
}

QWidget* RegisterPage::verifyPhoneNumber() {
    const S texts = S::current();
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(topRow(body, false));
    layout->addWidget(registerLogo(body, 100));
    layout->addWidget(CText::title(texts.inputOtp(QString()),
                                   {.fontWeight = 700, .textAlign = TextAlign::center}));
    layout->addWidget(CText::body(texts.enterOtpSentToPhone(), {.textAlign = TextAlign::center}));
    layout->addWidget(CText::body(RegisterBloc::maskPhoneNumber(bloc_->userName()),
                                  {.textAlign = TextAlign::center}));
    auto* codePart = new QWidget(body);
    auto* codeLayout = new QVBoxLayout(codePart);
    CTextFormFieldFields code;
    code.initialValue = bloc_->codeText;
    code.hintText = texts.inputOtp(QString());
    code.validator = [otpEmpty = texts.otpEmpty()](const QString& text) -> std::optional<QString> {
        if (text.isEmpty()) return otpEmpty;
        return std::nullopt;
    };
    code.onChanged = [this](const QString& text) { bloc_->codeText = text; };
    codeLayout->addWidget(new CTextFormField(code, codePart));
    auto* resend = new CTextButton({.onTap =
                                        [this] {
                                            bloc_->add(OnValidatePhoneNumber{true, view_});
                                        },
                                    .labelText = texts.resendOtp(),
                                    .textColor = AppColors::current().primary,
                                    .enabled = false},
                                   codePart);
    auto* countdown = new CCountdownTimer(
        Clock::instance().nowMs() + 60'000,
        [](const std::optional<OtpCode::Remaining>& left) -> QWidget* {
            if (!left) return new QWidget();
            return CText::body(QStringLiteral("%1:%2")
                                   .arg(left->minutes, 2, 10, QLatin1Char('0'))
                                   .arg(left->seconds, 2, 10, QLatin1Char('0')),
                               {.color = QColor(0xE5, 0x39, 0x35), .textAlign = TextAlign::end});
        },
        [resend] { resend->setEnabled(true); }, codePart);
    codeLayout->addWidget(countdown);
    codeLayout->addWidget(resend);
    bloc_->listen(countdown, [countdown, resend](const RegisterState& state) {
        if (!state.rebuildCountDown) return;
        resend->setEnabled(false);
        countdown->setEndTime(Clock::instance().nowMs() + 60'000);
    });
    form_ = new CForm(codePart, body);
    layout->addWidget(form_);
    layout->addStretch();
    auto* bottom = registerPrimary(
        texts.resume(),
        [this] {
            ViewUtils::hideKeyboard(this);
            bloc_->add(OnVerifyOtp{view_});
        },
        nullptr);
    return column(body, bottom);
}

QWidget* RegisterPage::registerInfo() {
    const S texts = S::current();
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(topRow(body, false));
    layout->addWidget(registerLogo(body, 80));
    layout->addWidget(CText::body(texts.enterShopInfo(), {.color = AppColors::current().grey}));
    auto* fields = new QWidget(body);
    auto* fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->setSpacing(12);
    auto addField = [&](CTextFormFieldFields f) {
        auto* field = new CTextFormField(std::move(f), fields);
        fieldsLayout->addWidget(field);
        return field;
    };
    CTextFormFieldFields user;
    user.initialValue = bloc_->userName();
    user.title = texts.userName();
    user.isRequired = true;
    user.enabled = false;
    addField(user);
    CTextFormFieldFields password;
    password.initialValue = bloc_->passwordText;
    password.title = texts.password();
    password.isRequired = true;
    password.obscureText = true;
    password.validator = [message =
                              texts.msgValidPass()](const QString& text) -> std::optional<QString> {
        if (text.isEmpty()) return message;
        return std::nullopt;
    };
    password.onChanged = [this](const QString& text) { bloc_->passwordText = text; };
    addField(password);
    CTextFormFieldFields email;
    email.initialValue = bloc_->emailText;
    email.title = texts.email();
    email.keyboardType = KeyboardType::email;
    email.validator = [message =
                           texts.emailInvalid()](const QString& text) -> std::optional<QString> {
        if (!text.isEmpty() && !ValidationUtils::isValidEmail(text)) return message;
        return std::nullopt;
    };
    email.onChanged = [this](const QString& text) { bloc_->emailText = text; };
    addField(email);
    CTextFormFieldFields shop;
    shop.initialValue = bloc_->shopNameText;
    shop.title = texts.storeName();
    shop.isRequired = true;
    shop.validator =
        [message = texts.storeNameNotEmpty()](const QString& text) -> std::optional<QString> {
        if (text.isEmpty()) return message;
        return std::nullopt;
    };
    shop.onChanged = [this](const QString& text) { bloc_->shopNameText = text; };
    addField(shop);

    auto* choices = new QWidget(fields);
    auto* choicesLayout = new QVBoxLayout(choices);
    choicesLayout->setContentsMargins(0, 0, 0, 0);
    fieldsLayout->addWidget(choices);
    auto rebuildChoices = [this, choices, choicesLayout] {
        const S t = S::current();
        while (QLayoutItem* item = choicesLayout->takeAt(0)) {
            if (item->widget()) item->widget()->deleteLater();
            delete item;
        }
        const RegisterState& state = bloc_->state();
        choicesLayout->addWidget(registerChooserBox(
            t.businessField(),
            state.selectedSubBusinessType ? state.selectedSubBusinessType->name.value_or(QString())
                                          : QString(),
            true,
            [this] {
                ViewUtils::hideKeyboard(this);
                runGuarded(bloc_->reloadBusinessTypesIfEmpty(), "business types");
                QStringList items;
                std::vector<std::pair<int, int>> index;
                const auto& types = bloc_->state().businessTypeList;
                for (int i = 0; i < types.size(); ++i) {
                    items << QStringLiteral("\x01") + types[i].name.value_or(QString());
                    index.emplace_back(-1, -1);
                    for (int j = 0; j < types[i].children.size(); ++j) {
                        items << types[i].children[j].name.value_or(QString());
                        index.emplace_back(i, j);
                    }
                }
                registerChoose(this,
                               S::current().select() + QStringLiteral(" ") +
                                   S::current().businessField().toLower(),
                               items, [this, index](int chosen) {
                                   const auto [i, j] = index[chosen];
                                   if (i < 0) return;
                                   const BusinessTypeDto type = bloc_->state().businessTypeList[i];
                                   bloc_->add(OnChangeBusinessType{type, type.children[j]});
                               });
            },
            choices));
        auto* entity = new QWidget(choices);
        auto* entityLayout = new QVBoxLayout(entity);
        entityLayout->addWidget(CText::caption(t.businessEntity() + QStringLiteral(" *")));
        for (BusinessEntity value : {BusinessEntity::enterprise, BusinessEntity::household}) {
            auto* radio = new QRadioButton(businessEntityName(value), entity);
            radio->setChecked(state.businessEntity == value);
            QObject::connect(radio, &QRadioButton::toggled, this, [this, value](bool on) {
                if (on) bloc_->add(OnChangeBusinessEntity{value});
            });
            entityLayout->addWidget(radio);
        }
        choicesLayout->addWidget(entity);
        choicesLayout->addWidget(registerChooserBox(
            t.country(), state.userLocation ? state.userLocation->name : QString(), false,
            [this] {
                ViewUtils::hideKeyboard(this);
                QStringList names;
                for (const LocationDto& country : bloc_->state().listLocation)
                    names << country.name;
                registerChoose(this, S::current().country(), names, [this](int chosen) {
                    bloc_->add(OnChangeLocation{bloc_->state().listLocation[chosen], view_});
                });
            },
            choices));
        choicesLayout->addWidget(registerChooserBox(
            t.area(), state.userProvince ? state.userProvince->displayName() : QString(), false,
            [this] {
                ViewUtils::hideKeyboard(this);
                QStringList names;
                for (const UnifiedProvinceDto& area : bloc_->state().listProvince)
                    names << area.displayName();
                registerChoose(this, S::current().area(), names, [this](int chosen) {
                    bloc_->add(OnChangeProvince{bloc_->state().listProvince[chosen]});
                });
            },
            choices));
    };
    rebuildChoices();
    bloc_->listen(choices, [rebuildChoices, last = std::make_shared<RegisterState>(bloc_->state())](
                               const RegisterState& state) {
        if (state.selectedSubBusinessType == last->selectedSubBusinessType &&
            state.businessEntity == last->businessEntity &&
            state.userLocation == last->userLocation && state.userProvince == last->userProvince &&
            state.listLocation == last->listLocation) {
            return;
        }
        *last = state;
        rebuildChoices();
    });

    CTextFormFieldFields referral;
    referral.initialValue = bloc_->referralCodeText;
    referral.title = texts.referralCode();
    referral.onChanged = [this](const QString& text) { bloc_->referralCodeText = text; };
    referral.onFieldSubmitted = [this](const QString&) { bloc_->add(OnRegisterAccount{view_}); };
    addField(referral);
    form_ = new CForm(fields, body);
    layout->addWidget(form_);
    layout->addStretch();
    auto* bottom = registerPrimary(
        texts.createAccount(),
        [this] {
            ViewUtils::hideKeyboard(this);
            bloc_->add(OnRegisterAccount{view_});
        },
        nullptr);
    return column(body, bottom);
}

QWidget* RegisterPage::registerCompleted() {
    const S texts = S::current();
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->addStretch();
    layout->addWidget(registerLogo(body, 250));
    layout->addSpacing(50);
    layout->addWidget(
        CText::headline(texts.welcomeToZentil(),
                        {.fontWeight = 700, .textAlign = TextAlign::center, .maxLines = 2}));
    layout->addSpacing(15);
    layout->addWidget(CText::body(
        texts.welcomeToZentilDescription(),
        {.color = AppColors::current().grey, .textAlign = TextAlign::center, .maxLines = 2}));
    layout->addStretch();
    auto* bottom = registerPrimary(
        texts.resume(),
        [this] {
            runGuarded(
                [](QPointer<RegisterPage> page) -> QCoro::Task<void> {
                    co_await RootNavigation::afterFrame(page);
                    if (!page) co_return;
                    LoginNavigation::openAboveRoot(Navigator::maybeOf(page),
                                                   QString::fromLatin1(LoginNavigation::kHomePage));
                }(this),
                "registration home");
        },
        nullptr);
    return column(body, bottom);
}
