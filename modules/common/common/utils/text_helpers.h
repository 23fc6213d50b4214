#pragma once

#include <QString>
#include <optional>

#include "common/models/color.h"

// Text and colour helpers shared by the request headers, the printers, search and the forms.
// CommonFunc is a namespace: its helpers are declared by topic in several headers.
namespace CommonFunc {

// Every UTF-16 code unit outside 33..126 becomes a space; the length stays ("Bàn 1" -> "B n 1").
QString replaceNoPrintable(const QString& text);
// Vietnamese letters with diacritics (precomposed) become plain letters, đ/Đ become d/D; with
// removeSpace every run of white space goes too.
QString removeDiacritics(const QString& text, bool removeSpace = false);
// Without double quotes, line breaks and tabs, with every backslash doubled: safe between
// double quotes in a printer command.
QString safeRemoveLineCharacters(const QString& text);
// Whether the text holds something like an HTML tag ("<p>", "</div >").
bool isHtml(const QString& text);
// The address masked for display: "ab***@mail.com"; a fixed placeholder for none.
QString getEmail(const std::optional<QString>& address);
// The number in international notation ("+84912345678"); the text unchanged when it does not
// parse. Numbers without a country code are read as Vietnamese.
QString formatPhoneNumber(const QString& text);
// "#RRGGBB" in upper case; alpha is dropped.
QString colorToHex(Color color);
// "#RRGGBB" (opaque) or "AARRGGBB"; text that is not hexadecimal throws std::invalid_argument.
Color hexToColor(const QString& text);

}  // namespace CommonFunc
