#include "login/login_container.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QPalette>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/controls/buttons/c_button.h"
#include "common/controls/buttons/c_text_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/fields/c_form.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/utils/validation_utils.h"
#include "domain/login_use_case.h"
#include "login/forgot_password_dialog.h"
#include "login/login_bloc.h"
#include "login/login_logo.h"
#include "login/login_navigation.h"
#include "login/login_view.h"
#include "login_device/language_selector.h"
#include "resources/s.h"

namespace {

// On a phone the column takes the full width; on anything larger it is 500 wide and centred.
constexpr int kLoginColumnWidth = 500;
constexpr int kLoginPhoneWidth = 600;

QWidget* loginLogo(QWidget* parent) {
    return new LoginLogo(100, parent);
}

std::function<std::optional<QString>(const QString&)> loginRequired(QString message) {
    return [message](const QString& text) -> std::optional<QString> {
        if (text.isEmpty()) return message;
        return std::nullopt;
    };
}

}  // namespace

LoginContainer::LoginContainer(LoginBloc& bloc, std::weak_ptr<LoginView> view, bool isLoginAdmin,
                               std::optional<QString> deviceCode, QWidget* parent)
    : QWidget(parent),
      bloc_(bloc),
      view_(std::move(view)),
      isLoginAdmin_(isLoginAdmin),
      deviceCode_(std::move(deviceCode)) {
    const S texts = S::current();
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    column_ = new QWidget(this);
    outer->addStretch();
    outer->addWidget(column_, 1);
    outer->addStretch();
    auto* layout = new QVBoxLayout(column_);
    layout->setContentsMargins(16, 10, 16, 10);

    // Top row: change device, a plain back, or nothing; the language menu at the right end.
    auto* top = new QHBoxLayout();
    if (deviceCode_) {
        back_ = new CTextButton(
            {.onTap =
                 [this] {
                     if (auto login = ServiceLocator::instance().getOrNull<LoginUseCase>())
                         login->clearDevice();
                     LoginNavigation::openAboveRoot(Navigator::maybeOf(this),
                                                    QStringLiteral("/login_device"));
                 },
             .labelText = QStringLiteral("← ") + texts.changeDevice(),
             .textColor = AppColors::current().grey,
             .identifier = QStringLiteral("change_device")},
            column_);
    } else if (!isLoginAdmin_) {
        back_ = new CTextButton({.onTap =
                                     [this] {
                                         if (auto* nav = Navigator::maybeOf(this)) nav->maybePop();
                                     },
                                 .labelText = QStringLiteral("←"),
                                 .textColor = AppColors::current().grey,
                                 .identifier = QStringLiteral("back")},
                                column_);
    }
    if (back_) top->addWidget(back_);
    top->addStretch();
    top->addWidget(new LanguageSelector(column_));
    top->setContentsMargins(0, 0, 10, 0);
    layout->addLayout(top);

    auto* scroll = new QScrollArea(column_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    QPalette white = scroll->viewport()->palette();
    white.setColor(QPalette::Window, Qt::white);
    scroll->viewport()->setPalette(white);
    auto* body = new QWidget(scroll);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->addWidget(loginLogo(body));
    title_ = CText::headline(QString(), {.fontWeight = 700, .textAlign = TextAlign::center}, body);
    bodyLayout->addWidget(title_);
    auto* formHost = new QWidget(body);
    formLayout_ = new QVBoxLayout(formHost);
    formLayout_->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(formHost);
    if (isLoginAdmin_) {
        deviceLink_ =
            new CTextButton({.onTap =
                                 [this] {
                                     LoginNavigation::openAboveRoot(
                                         Navigator::maybeOf(this), QStringLiteral("/login_device"));
                                 },
                             .labelText = texts.deviceCodeLogin() + QStringLiteral("  ⓘ"),
                             .textColor = AppColors::current().primary,
                             .identifier = QStringLiteral("login_device")},
                            body);
        deviceLink_->setToolTip(texts.staffDeviceLogin());
        bodyLayout->addWidget(deviceLink_);
    }
    bodyLayout->addStretch();
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);

    loginButton_ = new CButton({.onTap = [this] { onPressLogin(); },
                                .label = texts.login(),
                                .backgroundColor = AppColors::current().primary,
                                .labelColor = Qt::white},
                               column_);
    layout->addWidget(loginButton_);
    if (!isLoginAdmin_) {
        switch_ = new CTextButton(
            {.onTap =
                 [this] {
                     // The form about to be shown starts empty.
                     if (bloc_.state().loginType == 1) {
                         pinText_.clear();
                     } else {
                         userText_.clear();
                         passwordText_.clear();
                     }
                     bloc_.add(LoginTypeChanged{});
                 },
             .textColor = AppColors::current().grey,
             .child = switchText_ = CText::body(QString(), {.color = AppColors::current().grey}),
             .identifier = QStringLiteral("login_by_code")},
            column_);
        layout->addWidget(switch_);
    }
    register_ = new CTextButton({.onTap =
                                     [this] {
                                         if (auto* nav = Navigator::maybeOf(this))
                                             nav->openNamed(QStringLiteral("/register"));
                                     },
                                 .labelText = texts.register_(),
                                 .textColor = AppColors::current().primary,
                                 .identifier = QStringLiteral("register")},
                                column_);
    layout->addWidget(register_);

    bloc_.listen(this, [this](const LoginState& state) {
        if (state.loginType != shownType_ || state.obscureText != shownObscure_) rebuildForm();
    });
    rebuildForm();
}

void LoginContainer::rebuildForm() {
    const S texts = S::current();
    const LoginState& state = bloc_.state();
    shownType_ = state.loginType;
    shownObscure_ = state.obscureText;
    if (form_) form_->deleteLater();
    userName_ = password_ = pin_ = nullptr;
    forgot_ = nullptr;
    auto* content = new QWidget();
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    if (state.loginType == 1) {
        const bool shopCode = state.isLoginShopCode;
        CTextFormFieldFields user;
        user.initialValue = userText_;
        user.title = shopCode ? texts.shopCode() : texts.userName();
        user.isRequired = true;
        user.inputAction = TextInputAction::next;
        user.validator =
            loginRequired(shopCode ? texts.msgValidShopCode() : texts.msgValidAccount());
        user.onChanged = [this](const QString& text) { userText_ = text; };
        user.onFieldSubmitted = [this](const QString&) {
            if (password_) password_->setFocus();
        };
        user.semanticsIdentifier =
            shopCode ? QStringLiteral("shop_code") : QStringLiteral("user_name");
        userName_ = new CTextFormField(user, content);
        layout->addWidget(userName_);
        CTextFormFieldFields pass;
        pass.initialValue = passwordText_;
        pass.title = shopCode ? texts.pinCode() : texts.password();
        pass.isRequired = true;
        pass.obscureText = state.obscureText;
        pass.validator = loginRequired(shopCode ? texts.msgValidPin() : texts.msgValidPass());
        pass.onChanged = [this](const QString& text) { passwordText_ = text; };
        pass.onFieldSubmitted = [this](const QString&) { onPressLogin(); };
        pass.semanticsIdentifier =
            shopCode ? QStringLiteral("pin_code") : QStringLiteral("password");
        password_ = new CTextFormField(pass, content);
        layout->addWidget(password_);
        // Material Icons "visibility" / "visibility_off".
        constexpr char32_t kLoginEyeOpen = 0xE8F4;
        constexpr char32_t kLoginEyeShut = 0xE8F5;
        auto* eye = new CTextButton({.onTap = [this] { bloc_.add(EyeIconPressed{}); },
                                     .textColor = AppColors::current().grey,
                                     .alignment = Qt::AlignRight,
                                     .icon = CIconSpec::glyph(state.obscureText ? kLoginEyeOpen : kLoginEyeShut, 20,
                                                              AppColors::current().grey),
                                     .identifier = QStringLiteral("eye")},
                                    content);
        layout->addWidget(eye);
        if (!shopCode) {
            forgot_ = new CTextButton({.onTap = [this] { ForgotPasswordDialog::open(this); },
                                       .labelText = texts.forgotPassword(),
                                       .textColor = AppColors::current().primary,
                                       .alignment = Qt::AlignRight,
                                       .identifier = QStringLiteral("forgot_password")},
                                      content);
            layout->addWidget(forgot_);
        }
    } else {
        CTextFormFieldFields pin;
        pin.initialValue = pinText_;
        pin.hintText = texts.enterPin();
        pin.keyboardType = KeyboardType::number;
        pin.textAlign = TextAlign::center;
        // Masked like every other secret on this screen: a PIN is a password.
        pin.obscureText = true;
        pin.validator = loginRequired(texts.msgValidPin());
        pin.onChanged = [this](const QString& text) { pinText_ = text; };
        pin.semanticsIdentifier = QStringLiteral("enter_pin");
        pin_ = new CTextFormField(pin, content);
        if (QLineEdit* edit = pin_->lineEdit()) {
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("\\d{0,6}")), edit));
            edit->setMaxLength(6);
        }
        layout->addWidget(pin_);
    }
    form_ = new CForm(content);
    formLayout_->addWidget(form_);
    retext();
}

void LoginContainer::retext() {
    const S texts = S::current();
    const int type = bloc_.state().loginType;
    title_->setText(type == 1 ? texts.login() : texts.loginPin());
    if (switchText_) {
        switchText_->setText(
            type == 1 ? texts.dontHaveAnAccount() + QStringLiteral("  ") + texts.loginByPin()
                      : texts.dontHaveAPin() + QStringLiteral("  ") + texts.loginAccount());
    }
}

void LoginContainer::onPressLogin() {
    if (form_ && !form_->validate()) return;
    ViewUtils::hideKeyboard(this);
    const bool account = bloc_.state().loginType == 1;
    bloc_.add(LoginButtonPressed{account ? userText_ : pinText_, passwordText_, view_});
}

void LoginContainer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    column_->setMaximumWidth(width() < kLoginPhoneWidth ? QWIDGETSIZE_MAX : kLoginColumnWidth);
}

IntroLogin::IntroLogin(LoginBloc& bloc, QWidget* parent) : QWidget(parent), bloc_(bloc) {
    const S texts = S::current();
    auto* layout = new QVBoxLayout(this);
    skip_ = new CTextButton({.onTap = [this] { bloc_.add(OnIntroCompleted{}); },
                             .labelText = texts.ignore(),
                             .textColor = AppColors::current().grey,
                             .alignment = Qt::AlignRight,
                             .identifier = QStringLiteral("skip")},
                            this);
    layout->addWidget(skip_);
    pages_ = new QStackedWidget(this);
    const std::pair<QString, QString> items[] = {
        {texts.accelerateSales(), texts.manageOrdersQuickly()},
        {texts.controlRevenue(), texts.trackRevenue()},
        {texts.kelviAssistant(), texts.createOrder()},
    };
    for (const auto& [title, description] : items) {
        auto* page = new QWidget(pages_);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(loginLogo(page));
        pageLayout->addWidget(CText::title(
            title, {.fontWeight = 700, .textAlign = TextAlign::center, .maxLines = 2}, page));
        pageLayout->addWidget(CText::body(
            description,
            {.color = AppColors::current().grey, .textAlign = TextAlign::center, .maxLines = 5},
            page));
        pageLayout->addStretch();
        pages_->addWidget(page);
    }
    layout->addWidget(pages_, 1);
    button_ = new CButton({.onTap = [this] { next(); },
                           .label = texts.next(),
                           .backgroundColor = AppColors::current().primary,
                           .labelColor = Qt::white},
                          this);
    layout->addWidget(button_);
    showPage(0);
}

int IntroLogin::pageCount() const {
    return pages_->count();
}

int IntroLogin::currentPage() const {
    return pages_->currentIndex();
}

void IntroLogin::next() {
    if (currentPage() + 1 >= pageCount()) {
        bloc_.add(OnIntroCompleted{});
        return;
    }
    showPage(currentPage() + 1);
}

void IntroLogin::showPage(int index) {
    const S texts = S::current();
    pages_->setCurrentIndex(index);
    bloc_.setCurrentPage(index);
    const bool last = index + 1 >= pageCount();
    button_->setLabel(last ? texts.begin() : texts.next());
    skip_->setVisible(!last);
}
