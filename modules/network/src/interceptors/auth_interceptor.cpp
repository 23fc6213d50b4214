#include "network/interceptors/auth_interceptor.h"

#include <QCoro/QCoroTask>

#include <algorithm>

#include "network/error_handler.h"
#include "network/network_environment.h"
#include "network/rest_api_client.h"
#include "network/sign_in_headers.h"

namespace {
const QString kAuthShopLoginPath = QStringLiteral("/api/login");
const QString kAuthSystemLoginPath = QStringLiteral("/api/system/login");

// Removing the record is started, not awaited; its failure only goes to the log.
QCoro::Task<void> authClearRecord(NetworkEnvironment& env) {
    try {
        co_await env.clearLoginLocalData();
    } catch (const std::exception& error) {
        env.logError(QStringLiteral("Clearing the offline sign-in record failed: ") +
                         QString::fromUtf8(error.what()),
                     std::current_exception());
    }
}
// Whether a failed replay may succeed later unchanged: the service was not reached or failed in
// itself. Any other refusal (a changed password, a 401, an answer without a shop) will refuse
// every later replay too, so the record is dropped instead of failing every request after it.
bool authReplayMayRetry(const Failure& failure) {
    const qint64 code = failure.errorCode;
    return code == -1 || code == -3 || code == -4 || code == -6 || (code >= 500 && code <= 599);
}
}  // namespace

QCoro::Task<RequestOutcome> AuthInterceptor::onRequest(std::shared_ptr<ApiRequest> request) {
    if (request->signInStep || request->path == kAuthShopLoginPath ||
        request->path == kAuthSystemLoginPath) {
        co_return RequestOutcome::next();
    }
    if (inFlight_) {
        // Another request is signing in already: its outcome is this request's too.
        const Result result = co_await inFlight_->future();
        co_return apply(request, result);
    }
    std::optional<LoginLocalDto> record = env_.loginLocalData();
    if (!record) co_return RequestOutcome::next();

    // Without a network the sign-ins could only fall back to the local data and would drop the
    // record unused: leave it for later and let the connectivity step answer "no internet".
    const std::vector<ConnectionKind> kinds = co_await env_.checkConnectivity();
    if (std::find(kinds.begin(), kinds.end(), ConnectionKind::none) != kinds.end()) {
        co_return RequestOutcome::next();
    }
    if (inFlight_) {
        const Result result = co_await inFlight_->future();
        co_return apply(request, result);
    }

    Completer<Result> completer;
    inFlight_ = completer;
    const Result result = co_await reauthenticate(std::move(*record));
    inFlight_.reset();
    completer.complete(result);
    co_return apply(request, result);
}

QCoro::Task<AuthInterceptor::Result> AuthInterceptor::reauthenticate(LoginLocalDto record) {
    Result result;
    try {
        client_.restoreBaseUrlSystem();
        if (!co_await env_.userLogin(record.user)) {
            result.errorText = QStringLiteral("User login failed");
            authClearRecord(env_);
            co_return result;
        }
        if (!co_await env_.shopLogin(record.shop)) {
            result.errorText = QStringLiteral("Shop login failed");
            authClearRecord(env_);
            co_return result;
        }
        const std::optional<QString> token = env_.preferenceString(QStringLiteral("accessToken"));
        if (!token || token->isEmpty()) {
            result.errorText = QStringLiteral("Access token not found");
            authClearRecord(env_);
            co_return result;
        }
        const HttpHeaders headers = signInHeaders(env_.deviceIdentity(), *token);
        client_.setHeaders(ApiType::system, headers);
        client_.setHeaders(ApiType::systemV2, headers);
        authClearRecord(env_);
        result.ok = true;
        result.token = *token;
        result.apiDomain = env_.preferenceString(QStringLiteral("apiDomain")).value_or(QString());
    } catch (const ErrorHandler& error) {
        result.errorText = QStringLiteral("Failed to get token: ") + error.failure.errorMessage;
        result.mayRetry = authReplayMayRetry(error.failure);
    } catch (const std::exception& error) {
        result.errorText =
            QStringLiteral("Failed to get token: ") + QString::fromUtf8(error.what());
    } catch (...) {
        result.errorText = QStringLiteral("Failed to get token: unknown error");
    }
    if (!result.ok && !result.mayRetry) authClearRecord(env_);
    co_return result;
}

RequestOutcome AuthInterceptor::apply(const std::shared_ptr<ApiRequest>& request,
                                      const Result& result) {
    if (!result.ok) {
        TransportError error(TransportErrorKind::unknown, request,
                             QStringLiteral("Re-authentication failed"));
        error.errorText = result.errorText;
        return RequestOutcome::reject(std::move(error));
    }
    request->headers.set(QStringLiteral("Authorization"),
                         (QStringLiteral("Bearer ") + result.token).toStdString());
    // Without a stored shop address the request stays on the restored service address rather
    // than going to "https://" alone.
    const QString domain = result.apiDomain.trimmed();
    if (!domain.isEmpty()) request->baseUrl = QStringLiteral("https://") + domain;
    return RequestOutcome::next();
}
