#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

#include "common/json.h"

// A list answer whose data is no array: a sync keeps what it has instead of emptying the box.
class ServerListFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Logs that the item at `position` of a list of `what` could not be read (never its content).
void serverListSkipped(const char* what, qsizetype position);

// The objects of a list answer (an array, or the JSON text of one), items given as JSON texts
// decoded. An item that is no object is skipped and logged with `what` and its position, never
// with its content; none when the data is no array at all.
std::optional<QList<Json>> serverListMaps(const Json& data, const char* what);

template <class T, class F>
std::optional<QList<T>> serverList(const Json& data, const char* what, F&& fromJson) {
    std::optional<QList<Json>> maps = serverListMaps(data, what);
    if (!maps) return std::nullopt;
    QList<T> out;
    out.reserve(maps->size());
    // A reader may refuse an object that lacks a required key: that item alone is left out.
    for (qsizetype i = 0; i < maps->size(); ++i) {
        try {
            out.push_back(fromJson(maps->at(i)));
        } catch (const std::exception&) {
            serverListSkipped(what, i);
        }
    }
    return out;
}
