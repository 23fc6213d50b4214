#pragma once

#include <QString>

#include <utility>
#include <vector>

#include "common/json.h"

// Request headers: names compared without regard to case, first spelling and order kept, values
// any JSON scalar (sent as their text: "true", "1", ...). A null value is not sent.
class HttpHeaders {
public:
    using Entry = std::pair<QString, Json>;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Entry> entries);
    // From a JSON object (other values give no headers).
    static HttpHeaders fromJson(const Json& object);

    // Sets or replaces the value; a replaced header keeps its place and first spelling.
    void set(const QString& name, Json value);
    bool contains(const QString& name) const;
    const Json* find(const QString& name) const;
    // The value as sent (empty when absent or null).
    QString text(const QString& name) const;
    void remove(const QString& name);
    // Adds every header of `other`, its values winning.
    void merge(const HttpHeaders& other);

    bool isEmpty() const { return entries_.empty(); }
    int size() const { return int(entries_.size()); }
    const std::vector<Entry>& entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    Json toJson() const;

    // The text of a header value: texts as they are, numbers and flags in their JSON form.
    static QString valueText(const Json& value);

    bool operator==(const HttpHeaders& other) const { return entries_ == other.entries_; }

private:
    std::vector<Entry> entries_;
};
