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
    entry.body = log_masker::maskAnswerBody(response);
    return entry;
}
}  // namespace

QCoro::Task<RequestOutcome> CustomLogInterceptor::onRequest(std::shared_ptr<ApiRequest> request) {
    // Nothing is kept or built for a console that nobody reads.
    if (env_.networkLogListening()) startTimes_.insert(request->serial, env_.now());
    co_return RequestOutcome::next();
}

void CustomLogInterceptor::onResponse(HttpResponse& response) {
    if (!response.request) return;
    if (!env_.networkLogListening()) {
        startTimes_.remove(response.request->serial);
        return;
    }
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
    if (error.request) startTimes_.remove(error.request->serial);
    if (error.request && env_.networkLogListening()) {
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
