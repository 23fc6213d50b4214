#pragma once

#include "common/utils/text_input_formatter.h"

// Ready-made formatter lists for the kit's fields. Each reads the shop's number format at the
// moment it is called, so a changed format takes effect in the next field built.
class CInputFormatters {
public:
    static TextInputFormatterList number();
    static TextInputFormatterList currency();
    static TextInputFormatterList integer();
    // Drops every character outside the Basic Multilingual Plane (emoji); keeps Vietnamese.
    static TextInputFormatterList noEmoji();
    static TextInputFormatterList nonDiacritics();
};
