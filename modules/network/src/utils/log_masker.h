#pragma once

#include <QString>
#include <QUrl>

#include <utility>
#include <vector>

#include "common/json.h"

class HttpHeaders;
class RequestBody;

struct HttpResponse;

// Copies of request and answer parts with every credential replaced by a mask, for the developer
// console. Names are compared without case: the sign-in members ("pass", "pin_code", ...), the
// shared scrubber's sensitive names, and any name that speaks of a password, a secret or a token;
// other texts go through the shared scrubber.
//
// An entry is for reading, not for keeping whole answers: each body keeps at most
// kMaxLoggedChars characters of text (the rest is cut and marked), nesting below kMaxLoggedDepth
// levels is shown as a mark, and raw bytes are shown by their size. So masking costs at most a
// fixed amount per request, however large the body.
namespace log_masker {

inline constexpr qsizetype kMaxLoggedChars = 64 * 1024;
inline constexpr int kMaxLoggedDepth = 32;

QString mask();

bool isSecretName(const QString& name);
// Masks members with secret names at any depth, also inside texts that hold JSON.
Json maskJson(const Json& value);
Json maskHeaders(const HttpHeaders& headers);
std::vector<std::pair<QString, QString>> maskHeaderPairs(
    const std::vector<std::pair<QString, QString>>& headers);
// The address with the values of secret query parameters masked.
QString maskUrl(const QUrl& url);
// A request body as the console shows it: JSON as it is, bytes by their size, forms by their
// fields.
Json maskBody(const RequestBody& body);
// An answer body as the console shows it: JSON and text masked, bytes by their size.
Json maskAnswerBody(const HttpResponse& response);

}  // namespace log_masker
