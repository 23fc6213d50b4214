#include "login_device/login_device_bloc.h"

#include <QCoro/QCoroTask>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/di/service_locator.h"
#include "common/input/otp_code.h"
#include "common/services/log_utils.h"
#include "common/services/secret_scrubber.h"
#include "data/login/login_device_param.h"
#include "domain/login_use_case.h"
#include "resources/s.h"

namespace login_device_bloc_detail {
QCoro::Task<bool> deviceLogin(QString code) {
    co_return co_await ServiceLocator::instance().get<LoginUseCase>()->deviceLogin(
        LoginDeviceParam(std::move(code)));
}
}  // namespace login_device_bloc_detail

LoginDeviceBloc::Environment LoginDeviceBloc::Environment::standard() {
    Environment e;
    e.deviceLogin = &login_device_bloc_detail::deviceLogin;
    e.showLoading = [](QWidget* context) { ViewUtils::showLoading(context); };
    e.closeLoading = [] { ViewUtils::closeLoading(); };
    e.toastError = [](const QString& message) { ViewUtils::showToastError(message); };
    e.reportError = [](std::exception_ptr error) { LogUtils::error(error); };
    e.openLogin = [](QWidget* context) {
        if (Navigator* navigator = Navigator::maybeOf(context)) {
            navigator->openNamed(QStringLiteral("/login"));
        }
    };
    return e;
}

LoginDeviceBloc::LoginDeviceBloc(Environment environment, QObject* parent)
    : Bloc<LoginDeviceState>(LoginDeviceState{}, parent), env_(std::move(environment)) {
    on<LoginDeviceButtonPressed>(&LoginDeviceBloc::onLoginButtonPressed,
                                 BlocConcurrency::droppable());
}

QString LoginDeviceBloc::withoutWhitespace(const QString& text) {
    return OtpCode::stripWhitespace(text);
}

QCoro::Task<void> LoginDeviceBloc::onLoginButtonPressed(const LoginDeviceButtonPressed& event,
                                                        Emitter<LoginDeviceState>&) {
    const QPointer<QWidget> context = event.context;
    const QString code = withoutWhitespace(controller_.text());
    if (code.isEmpty()) {
        env_.toastError(S::current().msgValidDeviceCode());
        co_return;
    }
    // The code signs a machine in as the shop's device: it never reaches a log line, the
    // console, telemetry or a chat card, whatever the server's message quotes.
    SecretScrubber::registerSecret(code);
    env_.showLoading(context.data());
    try {
        const bool signedIn = co_await env_.deviceLogin(code);
        env_.closeLoading();
        if (signedIn) {
            if (context) env_.openLogin(context.data());
        } else {
            env_.toastError(S::current().loginDeviceCodeInvalid());
        }
    } catch (...) {
        env_.closeLoading();
        env_.reportError(std::current_exception());
    }
}
