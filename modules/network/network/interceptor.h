#pragma once

#include <memory>
#include <optional>

#include "network/api_request.h"
#include "network/http_response.h"
#include "network/transport_error.h"

namespace QCoro {
template <typename T>
class Task;
}

// What a request hook decides: pass the request on, refuse it with a failure, or answer it.
struct RequestOutcome {
    enum class Kind { next, reject, resolve };
    Kind kind = Kind::next;
    std::optional<TransportError> error;
    std::optional<HttpResponse> response;

    static RequestOutcome next() { return {}; }
    static RequestOutcome reject(TransportError error) {
        return {Kind::reject, std::move(error), std::nullopt};
    }
    static RequestOutcome resolve(HttpResponse response) {
        return {Kind::resolve, std::nullopt, std::move(response)};
    }
};

// One step of a family's request chain. Request hooks run in chain order before the request is
// sent; a refusal of the cancellation kind runs the error phase, any other refusal ends the
// request at once. Answer hooks run for accepted answers. Error hooks run in chain order for a
// failure; one that answers ends the error phase with a success.
class Interceptor {
public:
    virtual ~Interceptor() = default;
    virtual const char* name() const = 0;

    virtual QCoro::Task<RequestOutcome> onRequest(std::shared_ptr<ApiRequest> request);
    virtual void onResponse(HttpResponse& response);
    // An answer ends the error phase; nothing passes the failure on.
    virtual QCoro::Task<std::optional<HttpResponse>> onError(const TransportError& error);
};
