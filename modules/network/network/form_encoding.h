#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

#include "common/json.h"
#include "network/api_request.h"

// A request map that is sent as a multipart form, with the files that its values stand for. A
// file sits in the map as the value that addFile returns, so it keeps its place among the keys.
struct FormMap {
    Json map = Json::object();
    std::vector<FormData::File> files;

    // Keeps the file and returns the value that stands for it in `map`.
    Json addFile(QString fileName, QByteArray content);
    // The file a value stands for, or null when it is no file.
    const FormData::File* fileOf(const Json& value) const;
};

// How a plain element of a list is named: "name[]" or the bare "name" repeated.
enum class FormListStyle { emptyBrackets, bareNames };

// The form the server reads back into the map: an object's member under name[key], an element
// that is an object or a list under name[i], a plain element by the list style, an empty list as
// no field, null as an empty field, reals always with a fraction ("0.0"), booleans as "true" and
// "false". Text fields come first, then the files, each in the map's order.
FormData encodeForm(const FormMap& form, FormListStyle style);
