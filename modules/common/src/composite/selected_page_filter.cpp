#include "common/composite/selected_page_filter.h"

#include "common/utils/text_helpers.h"

bool selectedPageMatches(const QString& label, const QString& searchText) {
    // Labels typed on other systems may hold decomposed marks: compose them first.
    const auto plain = [](const QString& t) {
        return CommonFunc::removeDiacritics(t.normalized(QString::NormalizationForm_C)).toLower();
    };
    return plain(label).contains(plain(searchText));
}
