#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// A table of a moved occurrence.
struct RuleEventExceptionTableResponse {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> areaId;
    std::optional<QString> areaName;
    std::optional<QString> name;

    static RuleEventExceptionTableResponse fromJson(const Json& json);

    bool operator==(const RuleEventExceptionTableResponse&) const = default;
};

// One occurrence moved to another time or other tables.
struct RuleEventExceptionResponse {
    std::optional<std::int64_t> id;
    std::optional<QString> dtstart;
    std::optional<QString> dtend;
    std::optional<QString> originalDtstart;  // the start of the occurrence it replaces
    std::optional<QList<RuleEventExceptionTableResponse>> tables;

    static RuleEventExceptionResponse fromJson(const Json& json);

    bool operator==(const RuleEventExceptionResponse&) const = default;
};

// One cancelled occurrence.
struct RuleEventCancellationResponse {
    std::optional<QString> originalDtstart;

    static RuleEventCancellationResponse fromJson(const Json& json);

    bool operator==(const RuleEventCancellationResponse&) const = default;
};

// The recurrence rule of a booking or an order cycle, one key per part of an RFC 5545 rule.
struct RuleEventResponse {
    std::optional<QString> dtstart;  // start of the first occurrence
    std::optional<QString> dtend;
    std::optional<QString> rruleFreq;
    std::optional<QString> rruleUntil;
    std::optional<std::int64_t> rruleCount;
    std::optional<std::int64_t> rruleInterval;
    std::optional<QString> rruleByday;
    std::optional<QString> rruleBymonthday;
    std::optional<QList<RuleEventExceptionResponse>> exceptions;
    std::optional<QList<RuleEventCancellationResponse>> cancellations;

    static RuleEventResponse fromJson(const Json& json);

    bool operator==(const RuleEventResponse&) const = default;
};
