#include "network/interceptors/paging_overload_interceptor.h"

#include <QCoro/QCoroTask>

#include "network/network_environment.h"

namespace {
std::optional<qint64> pagingWholeNumber(const Json& value) {
    if (value.is_null()) return std::nullopt;
    bool ok = false;
    const qint64 number = jsonValueText(value).trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return number;
}
}  // namespace

std::optional<qint64> PagingOverloadInterceptor::pageOf(const ApiRequest& request) {
    std::optional<qint64> page;
    if (request.queryParameters.is_object()) {
        auto it = request.queryParameters.find("page");
        if (it != request.queryParameters.end()) page = pagingWholeNumber(*it);
    }
    if (!page) {
        const Json* body = request.body.json();
        if (body && body->is_object()) {
            auto it = body->find("page");
            if (it != body->end()) page = pagingWholeNumber(*it);
        }
    }
    return page;
}

QCoro::Task<RequestOutcome> PagingOverloadInterceptor::onRequest(
    std::shared_ptr<ApiRequest> request) {
    const std::optional<qint64> page = pageOf(*request);
    if (!page) co_return RequestOutcome::next();

    const qint64 now = env_.monotonicMs();
    const std::optional<qint64> last = std::exchange(lastPagedRequestMs_, now);
    if (*page < 2 || !last || now - *last >= minimumInterval_.count()) {
        co_return RequestOutcome::next();
    }
    TransportError error(TransportErrorKind::cancel, request,
                         QStringLiteral("A further page was asked for while the previous one was "
                                        "loading: drop repeated load-more events while one runs."));
    error.errorText = QStringLiteral("paging-overload");
    co_return RequestOutcome::reject(std::move(error));
}
