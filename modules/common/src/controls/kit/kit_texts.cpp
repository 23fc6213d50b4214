#include "common/controls/kit/kit_texts.h"

namespace {
KitTexts::Lookup& kitTextsLookup() {
    static KitTexts::Lookup lookup;
    return lookup;
}
}  // namespace

void KitTexts::setLookup(Lookup lookup) {
    kitTextsLookup() = std::move(lookup);
}

QString KitTexts::text(const char* key, const QString& viDefault) {
    const Lookup& lookup = kitTextsLookup();
    if (!lookup) return viDefault;
    const QString t = lookup(key, viDefault);
    return t.isEmpty() ? viDefault : t;
}
