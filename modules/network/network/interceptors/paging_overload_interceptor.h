#pragma once

#include <chrono>
#include <optional>

#include "network/interceptor.h"

class NetworkEnvironment;

// Refuses a request for page 2 or later that follows the family's previous paged request by less
// than the minimum interval: a list asking for its next page twice. Time is measured on the
// monotonic clock, so a change of the computer's clock neither blocks nor frees a request.
class PagingOverloadInterceptor : public Interceptor {
public:
    static constexpr std::chrono::milliseconds kDefaultInterval{300};

    PagingOverloadInterceptor(NetworkEnvironment& env,
                              std::chrono::milliseconds minimumInterval = kDefaultInterval)
        : env_(env), minimumInterval_(minimumInterval) {}
    const char* name() const override { return "PagingOverloadInterceptor"; }
    QCoro::Task<RequestOutcome> onRequest(std::shared_ptr<ApiRequest> request) override;

    // The page number of a request: the query's "page", else a JSON-object body's "page"; only
    // whole numbers count.
    static std::optional<qint64> pageOf(const ApiRequest& request);

private:
    NetworkEnvironment& env_;
    std::chrono::milliseconds minimumInterval_;
    std::optional<qint64> lastPagedRequestMs_;
};
