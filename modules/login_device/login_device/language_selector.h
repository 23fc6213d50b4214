#pragma once

#include "common/controls/menus/c_dropdown.h"
#include "initializer/language_code.h"

// The language menu of the sign-in, device sign-in and registration pages: the application's
// current language by name, the five languages in menu order; a choice switches the whole
// application at once and is remembered. It follows a language change made anywhere else.
class LanguageSelector : public CDropdownButton<LanguageCode> {
public:
    explicit LanguageSelector(QWidget* parent = nullptr);
};
