#include "common/controls/auth/confirm_authen.h"

#include <QCoro/QCoroTask>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controls/buttons/c_button.h"
#include "common/controls/buttons/c_text_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/fields/c_form.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/numbers/numpad.h"
#include "common/input/text_controller.h"
#include "common/services/log_utils.h"
#include "resources/s.h"

namespace {
constexpr char32_t kConfirmAuthenEyeOpen = 0xe8f4;    // visibility
constexpr char32_t kConfirmAuthenEyeCrossed = 0xe8f5;  // visibility_off

std::function<std::optional<QString>(const QString&)> confirmAuthenRequired(QString message) {
    return [message](const QString& text) -> std::optional<QString> {
        if (text.isEmpty()) return message;
        return std::nullopt;
    };
}
}  // namespace

ConfirmAuthen::ConfirmAuthen(std::function<void()> onSuccess, bool autoFocus, bool,
                             AuthenticationMode, ConfirmAuthenCubit* cubit, QWidget* parent)
    : QWidget(parent),
      onSuccess_(std::move(onSuccess)),
      autoFocus_(autoFocus),
      cubit_(cubit ? cubit : new ConfirmAuthenCubit()) {
    cubit_->setParent(this);  // closes with the page
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    auto* holder = new QWidget();
    auto* centre = new QHBoxLayout(holder);
    column_ = new QWidget(holder);
    centre->addWidget(column_);
    auto* column = new QVBoxLayout(column_);
    column->addStretch();
    form_ = new CForm(nullptr, column_);
    formLayout_ = new QVBoxLayout(form_);
    column->addWidget(form_);
    column->addStretch();
    column->addSpacing(20);
    scroll->setWidget(holder);

    connect(cubit_, &ConfirmAuthenCubit::stateChanged, this,
            [this, type = cubit_->state().loginType](const ConfirmAuthenState& state) mutable {
                if (state.loginType != type) {
                    type = state.loginType;
                    buildForm();
                } else if (passwordField_ && passwordField_->lineEdit()) {
                    passwordField_->lineEdit()->setEchoMode(
                        state.obscureText ? QLineEdit::Password : QLineEdit::Normal);
                }
            });
    // The PIN confirms itself at its sixth digit.
    connect(cubit_->userNameController(), &TextController::textChanged, this,
            [this](const QString& text) {
                if (cubit_->state().loginType == ConfirmAuthenState::kPin &&
                    text.size() == kPinLength)
                    onTapConfirm();
            });
    buildForm();
}

ConfirmAuthen::~ConfirmAuthen() = default;

void ConfirmAuthen::buildForm() {
    if (formContent_) formContent_->deleteLater();
    userNameField_ = nullptr;
    passwordField_ = nullptr;
    formContent_ = new QWidget(form_);
    auto* layout = new QVBoxLayout(formContent_);
    formLayout_->addWidget(formContent_);
    const S texts = S::current();
    const bool pin = cubit_->state().loginType == ConfirmAuthenState::kPin;

    if (!pin) {
        CTextFormField::Fields user;
        user.controller = cubit_->userNameController();
        user.title = texts.userName();
        user.isRequired = true;
        user.autofocus = autoFocus_;
        user.inputAction = TextInputAction::next;
        user.validator = confirmAuthenRequired(texts.msgValidAccount());
        user.onFieldSubmitted = [this](const QString&) {
            if (passwordField_ && passwordField_->editor()) passwordField_->editor()->setFocus();
        };
        userNameField_ = new CTextFormField(user, formContent_);
        layout->addWidget(userNameField_);

        auto* eye = new QWidget();
        auto* eyeLayout = new QHBoxLayout(eye);
        eyeLayout->setContentsMargins(0, 0, 0, 0);
        auto makeEye = [this](char32_t glyph) {
            CTextButton::Fields f;
            f.icon = CIconSpec::glyph(glyph, 20);
            f.onTap = [this] { cubit_->changeObscureText(); };
            return new CTextButton(f);
        };
        CTextButton* open = makeEye(kConfirmAuthenEyeOpen);
        CTextButton* crossed = makeEye(kConfirmAuthenEyeCrossed);
        eyeLayout->addWidget(open);
        eyeLayout->addWidget(crossed);
        const auto showEye = [open, crossed](bool hidden) {
            open->setVisible(hidden);
            crossed->setVisible(!hidden);
        };
        showEye(cubit_->state().obscureText);
        connect(cubit_, &ConfirmAuthenCubit::stateChanged, eye,
                [showEye](const ConfirmAuthenState& s) { showEye(s.obscureText); });

        CTextFormField::Fields pass;
        pass.controller = cubit_->passwordController();
        pass.title = texts.password();
        pass.isRequired = true;
        pass.obscureText = cubit_->state().obscureText;
        pass.suffixIcon = eye;
        pass.validator = confirmAuthenRequired(texts.msgValidPass());
        pass.onFieldSubmitted = [this](const QString&) { onTapConfirm(); };
        passwordField_ = new CTextFormField(pass, formContent_);
        layout->addWidget(passwordField_);
    } else {
        CTextFormField::Fields display;
        display.controller = cubit_->userNameController();
        display.hintText = texts.enterPin();
        display.readOnly = true;
        display.obscureText = true;  // one mask character per digit
        display.textAlign = TextAlign::center;
        display.validator = confirmAuthenRequired(texts.msgValidPin());
        userNameField_ = new CTextFormField(display, formContent_);
        layout->addWidget(userNameField_);
        Numpad* pad = Numpad::pinCode(cubit_->userNameController());
        pad->setParent(formContent_);
        layout->addWidget(pad);
    }

    layout->addWidget(CButton::confirm([this] { onTapConfirm(); }));
    CTextButton::Fields toggle;
    toggle.labelText = pin ? texts.loginAccount() : texts.loginByPin();
    toggle.onTap = [this] { toggleLoginType(); };
    layout->addWidget(new CTextButton(toggle, formContent_));
}

void ConfirmAuthen::toggleLoginType() {
    cubit_->changeLoginType(cubit_->state().loginType == ConfirmAuthenState::kPin
                                ? ConfirmAuthenState::kAccount
                                : ConfirmAuthenState::kPin);
}

void ConfirmAuthen::onTapConfirm() {
    ViewUtils::hideKeyboard(this);
    if (!form_->validate()) return;
    runGuarded(cubit_->performAuthentication(onSuccess_), "ConfirmAuthen.confirm");
}

void ConfirmAuthen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A tablet-sized window keeps the form narrow; a phone-sized one uses the whole width.
    column_->setMaximumWidth(width() >= 600 ? 500 : QWIDGETSIZE_MAX);
}
