#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

#include "common/json.h"

inline Json answerJson(const char* text) {
    return Json::parse(text);
}

// Lets failing expectations show texts instead of bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
