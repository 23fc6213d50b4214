#include "network/api_request.h"

#include <QStringList>

#include <algorithm>

#include "network/http_response.h"

QString jsonValueText(const Json& value) {
    if (value.is_null()) return QStringLiteral("null");
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

QUrl ApiRequest::url() const {
    QString text = path;
    if (!(path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
          path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))) {
        text = baseUrl + path;
    }
    QUrl url(text);
    if (queryParameters.is_object() && !queryParameters.empty()) {
        QStringList parts;
        const QString existing = url.query(QUrl::FullyEncoded);
        if (!existing.isEmpty()) parts << existing;
        auto add = [&parts](const std::string& key, const Json& value) {
            parts << QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(key))) +
                         QLatin1Char('=') +
                         QString::fromLatin1(QUrl::toPercentEncoding(jsonValueText(value)));
        };
        for (auto it = queryParameters.begin(); it != queryParameters.end(); ++it) {
            if (it.value().is_array()) {
                for (const Json& item : it.value()) add(it.key(), item);
            } else if (!it.value().is_null()) {
                add(it.key(), it.value());
            }
        }
        url.setQuery(parts.join(QLatin1Char('&')), QUrl::StrictMode);
    }
    return url;
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
    auto defaultPort = [](const QUrl& url) {
        return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
    };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultPort(a)) == b.port(defaultPort(b));
}

bool ApiRequest::statusIsValid(int status) const {
    if (validateStatus) return validateStatus(status);
    return status >= 200 && status < 300;
}

namespace {
bool httpResponseSameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
}  // namespace

QString HttpResponse::header(const QString& name) const {
    QStringList values;
    for (const auto& [key, value] : headers) {
        if (httpResponseSameName(key, name)) values << value;
    }
    return values.join(QLatin1String(", "));
}

std::vector<std::pair<QString, QString>> HttpResponse::joinedHeaders() const {
    std::vector<std::pair<QString, QString>> out;
    for (const auto& [key, value] : headers) {
        auto it = std::find_if(out.begin(), out.end(), [&](const auto& entry) {
            return httpResponseSameName(entry.first, key);
        });
        if (it == out.end()) {
            out.emplace_back(key.toLower(), value);
        } else {
            it->second += QLatin1String(", ") + value;
        }
    }
    return out;
}
