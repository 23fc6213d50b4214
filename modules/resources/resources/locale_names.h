#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// Reductions of locale names used to find a message table for a name.
namespace LocaleNames {

// Language, "_", region in upper case: "vi-vn" -> "vi_VN". Names shorter than five
// characters, and names without a separator after a two-letter language, stay as they are;
// a region longer than three characters keeps its case ("zh_Hans_CN"). "C" is English.
QString canonicalized(const QString& name);

// The language part alone, lower-cased: "zh_Hans_CN" -> "zh".
QString shortForm(const QString& name);

// The language's older or newer code where one exists ("iw" <-> "he"), else an empty text.
QString alias(const QString& language);

// The names a lookup tries, in order: the name, its canonical form, its language part, that
// language's alias, and "fallback"; without repeats.
QStringList variants(const QString& name);

}  // namespace LocaleNames
