#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>

// A user-visible text named by its key in the message tables, with its Vietnamese text as the
// default. The shared vocabulary sits below the text accessor, so its enums and models carry
// these references and resolve them at the moment they are shown, in the current language.
// A reference with an empty key is a fixed text (a brand name such as "MoMo").
struct TextRef {
    const char* key = "";
    const char* vi = "";  // UTF-8, exact code points
};

// The hook through which the text accessor serves the vocabulary's texts, and the current
// application language ("vi", "en", "ja", "ko", "zh") that date formatting follows.
class Texts {
public:
    // Answers the current language's text of a key, or a null QString when the key is unknown.
    using Resolver = std::function<QString(const char* key)>;
    // Answers a parameter message of the current language with its arguments in order, or a
    // null QString when the key is unknown.
    using MessageResolver = std::function<QString(const char* key, const QStringList& args)>;

    static void setResolver(Resolver resolver);
    static void setMessageResolver(MessageResolver resolver);
    static void setLanguage(const QString& languageCode);
    static QString language();

    // The text of the reference in the current language; its Vietnamese text when unresolved.
    static QString text(const TextRef& ref);

    // A parameter message; unresolved, each "{name}" of the Vietnamese text is replaced.
    static QString message(const TextRef& ref,
                           std::initializer_list<std::pair<const char*, QString>> args);
};
