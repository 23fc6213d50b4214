#include "common/controls/auth/confirm_authen_cubit.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include "common/controls/dialogs/view_utils.h"
#include "common/input/text_controller.h"
#include "common/services/log_utils.h"

namespace {
ConfirmAuthenCubit::Authenticator& confirmAuthenRegistered() {
    static ConfirmAuthenCubit::Authenticator authenticator;
    return authenticator;
}
}  // namespace

void ConfirmAuthenCubit::setAuthenticator(Authenticator authenticator) {
    confirmAuthenRegistered() = std::move(authenticator);
}

ConfirmAuthenCubit::Authenticator ConfirmAuthenCubit::registeredAuthenticator() {
    return confirmAuthenRegistered();
}

ConfirmAuthenCubit::ConfirmAuthenCubit(Authenticator authenticator, QObject* parent)
    : QObject(parent),
      authenticator_(std::move(authenticator)),
      userName_(new TextController({}, this)),
      password_(new TextController({}, this)) {}

ConfirmAuthenCubit::~ConfirmAuthenCubit() = default;

void ConfirmAuthenCubit::emitState(const ConfirmAuthenState& state) {
    if (state == state_) return;
    state_ = state;
    emit stateChanged(state_);
}

void ConfirmAuthenCubit::changeLoginType(int type) {
    userName_->clear();
    password_->clear();
    emitState(state_.copyWith(type));
}

void ConfirmAuthenCubit::changeObscureText() {
    emitState(state_.copyWith(std::nullopt, !state_.obscureText));
}

QCoro::Task<void> ConfirmAuthenCubit::performAuthentication(std::function<void()> onSuccess) {
    if (checking_ || !authenticator_) co_return;
    checking_ = true;
    QPointer<ConfirmAuthenCubit> self(this);
    // Copies: the page may close (and this object go) while the check runs.
    const Authenticator check = authenticator_;
    const int type = state_.loginType;
    const QString first = userName_->text();
    const QString second = password_->text();
    ViewUtils::showLoading();
    ConfirmAuthenVerdict verdict;
    try {
        verdict = co_await check(type, first, second);
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, {.show = false});
    }
    ViewUtils::closeLoading();
    if (self) self->checking_ = false;
    if (verdict.error) ViewUtils::showToastError(*verdict.error);
    if (verdict.passed && onSuccess) onSuccess();
}
