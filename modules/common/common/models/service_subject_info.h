#pragma once

#include <QList>
#include <QString>
#include <optional>

// One subject field of a service order line.
struct ServiceSubjectValue {
    QString key;
    QString value;
    bool operator==(const ServiceSubjectValue&) const = default;
};

// The subject of a service order line (the person or item a service is for).
struct ServiceSubjectInfo {
    std::optional<QString> title;
    std::optional<QString> subjectType;
    QList<ServiceSubjectValue> values;

    bool isNotEmpty() const { return !values.isEmpty(); }
    bool operator==(const ServiceSubjectInfo&) const = default;
};
