#include "network/interceptor.h"

#include <QCoro/QCoroTask>

QCoro::Task<RequestOutcome> Interceptor::onRequest(std::shared_ptr<ApiRequest>) {
    co_return RequestOutcome::next();
}

void Interceptor::onResponse(HttpResponse&) {}

QCoro::Task<std::optional<HttpResponse>> Interceptor::onError(const TransportError&) {
    co_return std::nullopt;
}
