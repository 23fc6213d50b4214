#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

#include "common/json.h"

// The two halves of a network entry of the developer console. Credentials are masked before an
// entry is made.
struct NetworkRequestLogConsoleEntry {
    QString url;
    QString method;
    Json headers = Json::object();
    Json body;  // a JSON value, a text, or a form as {"fields": {...}, "files": [...]}
    std::optional<QDateTime> time;
};

struct NetworkResponseLogConsoleEntry {
    int statusCode = 0;
    std::optional<std::vector<std::pair<QString, QString>>> headers;
    std::optional<Json> body;
    std::optional<QDateTime> time;
};
