#include "login/forgot_password_dialog.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVBoxLayout>

#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/fields/c_form.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/navigation/navigator.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/utils/validation_utils.h"
#include "domain/login_use_case.h"
#include "resources/s.h"

namespace {

QCoro::Task<void> forgotPasswordSend(QPointer<ForgotPasswordDialog> dialog, QString email) {
    const auto login = ServiceLocator::instance().getOrNull<LoginUseCase>();
    if (!login) co_return;
    ViewUtils::showLoading(dialog);
    std::exception_ptr failure;
    try {
        co_await login->forgotPassword(email);
    } catch (...) {
        failure = std::current_exception();
    }
    ViewUtils::closeLoading();
    if (failure) {
        LogUtils::error(failure);
        co_return;
    }
    if (!dialog) co_return;
    QPointer<Navigator> navigator = Navigator::maybeOf(dialog);
    if (navigator) navigator->removeRoute(Route::of(dialog));
    if (!navigator) co_return;
    const S texts = S::current();
    ViewUtils::ConfirmDialogArgs args;
    args.title = texts.notification();
    args.message = texts.forgotPasswordSuccessMsg();
    args.yesText = texts.backToLogin();
    args.showNoButton = false;
    co_await ViewUtils::showConfirmDialog(
        navigator->currentRoute() ? navigator->currentRoute()->content() : nullptr, args);
}

}  // namespace

ForgotPasswordDialog::ForgotPasswordDialog(QWidget* parent) : QWidget(parent) {
    const S texts = S::current();
    auto* content = new QWidget();
    auto* layout = new QVBoxLayout(content);
    CTextFormFieldFields email;
    email.title = texts.email();
    email.hintText = texts.inputYourEmailAddress();
    email.isRequired = true;
    email.autofocus = true;
    email.keyboardType = KeyboardType::email;
    email.validator = [empty = texts.mustNotEmpty(), invalid = texts.emailInvalid()](
                          const QString& text) -> std::optional<QString> {
        if (text.isEmpty()) return empty;
        if (!ValidationUtils::isValidEmail(text)) return invalid;
        return std::nullopt;
    };
    email.onFieldSubmitted = [this](const QString&) { confirm(); };
    email_ = new CTextFormField(email, content);
    layout->addWidget(email_);
    form_ = new CForm(content);

    CDialog::Fields f;
    f.title = texts.forgotPassword();
    f.content = form_;
    f.actions = {CButton::close({.onTap =
                                     [this] {
                                         if (auto* nav = Navigator::maybeOf(this))
                                             nav->removeRoute(Route::of(this));
                                     }}),
                 CButton::agree([this] { confirm(); })};
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CDialog(f, this));
}

void ForgotPasswordDialog::confirm() {
    if (!form_->validate()) return;
    runGuarded(forgotPasswordSend(this, email_->text()), "forgotten password");
}

void ForgotPasswordDialog::open(QWidget* context) {
    Navigator* navigator = context ? Navigator::maybeOf(context) : nullptr;
    if (!navigator) return;
    DialogRouteOptions options;
    options.barrierDismissible = false;
    navigator->openDialog(new ForgotPasswordDialog(), options);
}
