#pragma once

#include "resources/app_locale.h"
#include "resources/s.h"

#include <QtCore/QObject>

#include <optional>

// The texts of a root view: made a child of the view's root object, it loads its locale
// through AppLocalizationDelegate and hands the loaded S to S::of for every object below that
// root. A new load happens only when the locale changes.
class LocalizationScope : public QObject {
    Q_OBJECT

public:
    explicit LocalizationScope(QObject* root);

    void setLocale(const AppLocale& locale);
    const std::optional<AppLocale>& locale() const { return locale_; }
    const std::optional<S>& texts() const { return texts_; }

signals:
    void textsChanged();

private:
    std::optional<AppLocale> locale_;
    std::optional<S> texts_;
};
