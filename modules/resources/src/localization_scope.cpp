#include "resources/localization_scope.h"

#include "resources/app_localization_delegate.h"

LocalizationScope::LocalizationScope(QObject* root) : QObject(root) {}

void LocalizationScope::setLocale(const AppLocale& locale) {
    if (locale_ == locale && texts_) return;
    locale_ = locale;
    texts_ = AppLocalizationDelegate::load(locale);
    emit textsChanged();
}
