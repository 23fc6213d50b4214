#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One group of the cash book.
struct GroupResponse {
    QString name = QStringLiteral("null");
    std::int64_t id = 0;

    static GroupResponse fromJson(const Json& json);

    bool operator==(const GroupResponse&) const = default;
};

// One named group list: a key of the group-list answer and the groups of its array.
struct SuperGroupResponse {
    QString name;
    QList<GroupResponse> groups;

    // One entry of the answer's object. Fails (ModelParseError) when the value is no array or an
    // element does not read as a non-empty object.
    static SuperGroupResponse fromEntry(const QString& key, const Json& value);

    bool operator==(const SuperGroupResponse&) const = default;
};

// The cash book's group lists, one per key of the answer's object, in the object's order. Reading
// fails as a whole when any entry fails.
struct ThreeGroupsResponse {
    QList<SuperGroupResponse> superGroups;

    static ThreeGroupsResponse fromJson(const Json& json);

    bool operator==(const ThreeGroupsResponse&) const = default;
};
