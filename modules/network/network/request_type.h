#pragma once

#include <QString>

// The request kinds of RestApiClient::invoke. `head`, `fetch` and `request` are not used by the
// data services: `head` is a HEAD request with the headers given to the call, `fetch` and
// `request` take their method, headers and the rest from the call's options.
enum class RequestType { get, post, put, delete_, patch, download, head, fetch, request };

namespace request_type {
// The value's name as written in code ("get", "delete", ...).
QString name(RequestType type);
// "RequestType.get".
QString toString(RequestType type);
}  // namespace request_type
