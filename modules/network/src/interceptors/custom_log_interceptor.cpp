#include "network/interceptors/custom_log_interceptor.h"

#include <QCoro/QCoroTask>

#include "network/network_environment.h"
#include "network/network_log_entries.h"
#include "utils/log_masker.h"

namespace {
NetworkRequestLogConsoleEntry customLogRequestHalf(const ApiRequest& request) {
    NetworkRequestLogConsoleEntry entry;
    entry.url = log_masker::maskUrl(request.url());
    entry.method = request.method;
    entry.headers = log_masker::maskHeaders(request.headers);
    entry.body = log_masker::maskBody(request.body);
    return entry;
}

NetworkResponseLogConsoleEntry customLogResponseHalf(const HttpResponse& response) {
    NetworkResponseLogConsoleEntry entry;
    entry.statusCode = response.statusCode;
    entry.headers = log_masker::maskHeaderPairs(response.joinedHeaders());
    entry.body =
        response.data.is_binary()
            ? Json(QString::fromLatin1("<%1 bytes>").arg(response.rawBody.size()).toStdString())
            : log_masker::maskJson(response.data);
    return entry;
}
}  // namespace

QCoro::Task<RequestOutcome> CustomLogInterceptor::onRequest(std::shared_ptr<ApiRequest> request) {
    startTimes_.insert(request->serial, env_.now());
    co_return RequestOutcome::next();
}

void CustomLogInterceptor::onResponse(HttpResponse& response) {
    if (!response.request) return;
    NetworkRequestLogConsoleEntry request = customLogRequestHalf(*response.request);
    auto start = startTimes_.find(response.request->serial);
    if (start != startTimes_.end()) {
        request.time = *start;
        startTimes_.erase(start);
    }
    NetworkResponseLogConsoleEntry answer = customLogResponseHalf(response);
    answer.time = env_.now();
    try {
        env_.logNetwork(request, answer);
    } catch (...) {
        // The console never changes a request's outcome.
    }
}

QCoro::Task<std::optional<HttpResponse>> CustomLogInterceptor::onError(
    const TransportError& error) {
    if (error.request) {
        startTimes_.remove(error.request->serial);
        NetworkRequestLogConsoleEntry request = customLogRequestHalf(*error.request);
        NetworkResponseLogConsoleEntry answer;
        if (error.response) answer = customLogResponseHalf(*error.response);
        try {
            env_.logNetwork(request, answer);
        } catch (...) {
        }
    }
    co_return std::nullopt;
}
