#include "network/http_headers.h"

#include <algorithm>

HttpHeaders::HttpHeaders(std::initializer_list<Entry> entries) {
    for (const auto& [name, value] : entries) set(name, value);
}

HttpHeaders HttpHeaders::fromJson(const Json& object) {
    HttpHeaders headers;
    if (!object.is_object()) return headers;
    for (auto it = object.begin(); it != object.end(); ++it) {
        headers.set(QString::fromStdString(it.key()), it.value());
    }
    return headers;
}

void HttpHeaders::set(const QString& name, Json value) {
    for (auto& entry : entries_) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(name, std::move(value));
}

bool HttpHeaders::contains(const QString& name) const {
    return find(name) != nullptr;
}

const Json* HttpHeaders::find(const QString& name) const {
    for (const auto& entry : entries_) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) return &entry.second;
    }
    return nullptr;
}

QString HttpHeaders::text(const QString& name) const {
    const Json* value = find(name);
    return value ? valueText(*value) : QString();
}

void HttpHeaders::remove(const QString& name) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& entry) {
                                      return entry.first.compare(name, Qt::CaseInsensitive) == 0;
                                  }),
                   entries_.end());
}

void HttpHeaders::merge(const HttpHeaders& other) {
    for (const auto& [name, value] : other.entries_) set(name, value);
}

Json HttpHeaders::toJson() const {
    Json object = Json::object();
    for (const auto& [name, value] : entries_) object[name.toStdString()] = value;
    return object;
}

QString HttpHeaders::valueText(const Json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}
