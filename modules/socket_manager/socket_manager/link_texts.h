#pragma once

#include <QString>

// A text of the message tables by key, in the current language; the Vietnamese text when the
// tables are not loaded (a headless cashier, tests) so an answer never goes out empty.
QString linkText(const char* key, const char* vietnamese);
