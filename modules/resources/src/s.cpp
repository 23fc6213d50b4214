#include "resources/s.h"

#include "resources/locale_names.h"
#include "resources/localization_scope.h"
#include "resources/message_registry.h"
#include "resources/message_table.h"
#include "resources/text_notifier.h"

#include <QtCore/QHash>
#include <QtCore/QObject>

#include <stdexcept>

namespace {
struct SState {
    quint64 generation = 0;  // 0: nothing loaded yet
};
SState& sState() {
    static SState state;
    return state;
}
}  // namespace

S S::load(const AppLocale& locale) {
    auto& registry = MessageRegistry::instance();
    const QString name = locale.countryCode && locale.countryCode->isEmpty() ? locale.languageCode
                                                                             : locale.toString();
    const QString canonical = LocaleNames::canonicalized(name);
    registry.initializeMessages(canonical);
    const bool changed = registry.defaultLocale() != canonical || sState().generation == 0;
    registry.setDefaultLocale(canonical);
    const S s(++sState().generation);
    if (changed) emit notifier()->languageChanged(canonical);
    return s;
}

S S::current() {
    if (sState().generation == 0) {
        throw TextsNotLoaded("S::current() was read before the first language load");
    }
    return S(sState().generation);
}

std::optional<S> S::maybeOf(const QObject* context) {
    for (const QObject* o = context; o; o = o->parent()) {
        if (const auto* scope =
                o->findChild<const LocalizationScope*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (scope->texts()) return scope->texts();
        }
    }
    return std::nullopt;
}

S S::of(const QObject* context) {
    if (auto s = maybeOf(context)) return *s;
    throw TextsNotLoaded("S::of() found no localization scope above the object");
}

void S::resetForTesting() {
    sState().generation = 0;
    MessageRegistry::instance().resetForTesting();
}

TextNotifier* S::notifier() {
    static TextNotifier* notifier = new TextNotifier;
    return notifier;
}

QString S::text(TextKey key) {
    auto& registry = MessageRegistry::instance();
    if (const MessageTable* table = registry.currentTable()) {
        if (const QString* text = table->plainText(key)) return *text;
    }
    const QString* fallback = registry.sourceTable().plainText(key);
    return fallback ? *fallback : QString();
}

QString S::message(TextKey key, std::initializer_list<QString> args) {
    auto& registry = MessageRegistry::instance();
    const QList<QString> list(args);
    if (const MessageTable* table = registry.currentTable()) {
        if (auto text = table->evaluate(key, list)) return *std::move(text);
    }
    return registry.sourceTable().evaluate(key, list).value_or(QString());
}

namespace {
// Key names to keys, built at the first lookup by name.
const QHash<QString, TextKey>& sKeysByName() {
    static const QHash<QString, TextKey> keys = [] {
        QHash<QString, TextKey> map;
        map.reserve(kTextKeyCount);
        for (int i = 0; i < kTextKeyCount; ++i) {
            const auto key = static_cast<TextKey>(i);
            map.insert(QString::fromLatin1(textKeyName(key)), key);
        }
        return map;
    }();
    return keys;
}
}  // namespace

QString S::textByName(QStringView name) {
    const auto it = sKeysByName().constFind(name.toString());
    if (it == sKeysByName().constEnd()) return QString();
    return text(*it);
}

QString S::messageByName(QStringView name, const QList<QString>& args) {
    const auto it = sKeysByName().constFind(name.toString());
    if (it == sKeysByName().constEnd()) return QString();
    auto& registry = MessageRegistry::instance();
    try {
        if (const MessageTable* table = registry.currentTable()) {
            if (auto text = table->evaluate(*it, args)) return *std::move(text);
        }
        return registry.sourceTable().evaluate(*it, args).value_or(QString());
    } catch (const std::invalid_argument&) {
        return QString();
    }
}
