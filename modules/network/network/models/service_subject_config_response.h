#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One field of a product's service-subject form.
struct ServiceSubjectFieldResponse {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> configId;
    QString fieldKey;  // the key under which the entered value is kept
    QString label;
    QString fieldType = QStringLiteral("text");
    bool requiredFlg = false;
    Json validationRules = Json::object();
    std::int64_t sortOrder = 0;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> deletedAt;

    static ServiceSubjectFieldResponse fromJson(const Json& json);
    Json toJson() const;

    // The "max" entry of the validation rules as an integer: the field's largest length.
    std::optional<std::int64_t> maxLength() const;

    bool operator==(const ServiceSubjectFieldResponse&) const = default;
};

// The service-subject form of a product. Its fields come in ascending sort order (fields with the
// same sort order keep the answer's order).
struct ServiceSubjectConfigResponse {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> productMasterId;
    bool enabledFlg = false;
    std::optional<QString> subjectType;
    std::optional<QString> title;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> deletedAt;
    QList<ServiceSubjectFieldResponse> fields;

    static ServiceSubjectConfigResponse fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const ServiceSubjectConfigResponse&) const = default;
};
