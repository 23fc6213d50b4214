#include "network/interceptors/connectivity_interceptor.h"

#include <QCoro/QCoroTask>

#include <algorithm>

#include "network/network_environment.h"

QCoro::Task<RequestOutcome> ConnectivityInterceptor::onRequest(
    std::shared_ptr<ApiRequest> request) {
    const std::vector<ConnectionKind> kinds = co_await env_.checkConnectivity();
    if (std::find(kinds.begin(), kinds.end(), ConnectionKind::none) != kinds.end()) {
        co_return RequestOutcome::reject(
            TransportError(TransportErrorKind::connectionError, request));
    }
    co_return RequestOutcome::next();
}
