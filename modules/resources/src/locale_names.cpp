#include "resources/locale_names.h"

namespace LocaleNames {

QString canonicalized(const QString& name) {
    // The POSIX "C" locale is the English of the C library.
    if (name == QLatin1String("C") || name == QLatin1String("POSIX"))
        return QStringLiteral("en_ISO");
    if (name.size() < 5) return name;
    if (name[2] != u'-' && name[2] != u'_') return name;
    QString region = name.mid(3);
    if (region.size() <= 3) region = region.toUpper();
    return name.left(2) + u'_' + region;
}

QString shortForm(const QString& name) {
    if (name.size() < 2) return name;
    return name.left(2).toLower();
}

QString alias(const QString& language) {
    static const struct {
        const char* from;
        const char* to;
    } kAliases[] = {{"iw", "he"}, {"he", "iw"}, {"in", "id"},  {"id", "in"},
                    {"no", "nb"}, {"nb", "no"}, {"tl", "fil"}, {"fil", "tl"}};
    for (const auto& a : kAliases) {
        if (language == QLatin1String(a.from)) return QString::fromLatin1(a.to);
    }
    return {};
}

QStringList variants(const QString& name) {
    QStringList out;
    const auto add = [&out](const QString& v) {
        if (!v.isEmpty() && !out.contains(v)) out.append(v);
    };
    add(name);
    const QString canonical = canonicalized(name);
    add(canonical);
    const QString language = shortForm(canonical);
    add(language);
    add(alias(language));
    add(QStringLiteral("fallback"));
    return out;
}

}  // namespace LocaleNames
