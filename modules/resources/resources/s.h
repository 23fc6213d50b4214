#pragma once

#include "resources/app_locale.h"
#include "resources/text_arg.h"
#include "resources/text_key.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <initializer_list>
#include <optional>
#include <stdexcept>

class QObject;
class TextNotifier;

// Thrown when texts are read before the first language load.
class TextsNotLoaded : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The text accessor: one getter per text key returning the key's text in the current
// language, and one method per parameter message taking its values. A key that the current
// language's table lacks reads its Vietnamese text. Every instance reads the process-wide
// current locale, so all of them give the same text at the same moment.
//
// Getters are named after their keys; a key that C++ reserves gets a trailing underscore
// (`delete_()`, `or_()`).
class S {
public:
    // Loads the locale's table (registering it on first use), makes the locale the one every
    // lookup uses and returns the new current instance. Completes within the call.
    static S load(const AppLocale& locale);
    // The instance of the last load. Throws TextsNotLoaded before the first load.
    static S current();
    // The instance held by the nearest LocalizationScope above the object. Throws
    // TextsNotLoaded when there is none; maybeOf gives nothing instead.
    static S of(const QObject* context);
    static std::optional<S> maybeOf(const QObject* context);
    // Emits languageChanged when a load changes the locale: open pages re-text on it.
    static TextNotifier* notifier();

    // Tells instances of different loads apart; instances carry no other state.
    quint64 generation() const { return generation_; }

    // Back to the state before the first load (tests only).
    static void resetForTesting();

    // Lookups by the key's name as the message tables spell it, for code below the accessor
    // that names its texts by key (the vocabulary's and the control kit's texts). A null
    // QString when no key has that name, when a plain text is asked for a parameter message or
    // the reverse, or when the arguments do not fit the message.
    static QString textByName(QStringView name);
    static QString messageByName(QStringView name, const QList<QString>& args);

#include "resources/s_members.inc"

private:
    friend struct STestAccess;
    explicit S(quint64 generation) : generation_(generation) {}

    static QString text(TextKey key);
    static QString message(TextKey key, std::initializer_list<QString> args);

    quint64 generation_;
};
