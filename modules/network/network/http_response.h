#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

#include "common/json.h"

struct ApiRequest;

// An answer of the server: status, headers (as received, in order) and body.
struct HttpResponse {
    int statusCode = 0;
    QString statusMessage;
    std::vector<std::pair<QString, QString>> headers;
    // The body as read by the request's response type (a JSON value, or a text).
    Json data;
    QByteArray rawBody;
    std::shared_ptr<ApiRequest> request;

    // Every value of the header (compared without case), joined with ", "; empty when absent.
    QString header(const QString& name) const;
    // Header name -> its values joined with ", ", in first-seen order.
    std::vector<std::pair<QString, QString>> joinedHeaders() const;
};
