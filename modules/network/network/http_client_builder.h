#pragma once

#include <QString>

#include <memory>

#include "network/api_type.h"

class HttpClient;
class NetworkSettings;
class RestApiClient;

// Makes the HTTP client of a family: its first address, time-outs and request chain.
class HttpClientBuilder {
public:
    // The family's address in an environment (0 production, 1 pre-release, 2 development; a
    // family without one uses production). Empty for systemV2 and custom, whose addresses come
    // from elsewhere.
    static QString addressFor(ApiType apiType, int environment, const NetworkSettings& settings);
    // The address a new client starts with: production, empty for systemV2 and custom.
    static QString initialBaseUrl(ApiType apiType, const NetworkSettings& settings);
    static std::unique_ptr<HttpClient> createClient(ApiType apiType, RestApiClient& owner);
};
