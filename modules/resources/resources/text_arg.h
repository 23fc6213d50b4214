#pragma once

#include <QtCore/QString>

#include <concepts>
#include <exception>

// An argument of a parameter message that accepts any value: a number or a text, or an error
// whose message is shown. Whole numbers read as plain digits, real numbers in their shortest
// form with ".0" after a whole value, texts unchanged.
class TextArg {
public:
    TextArg(const QString& text) : text_(text) {}
    TextArg(const char* text) : text_(QString::fromUtf8(text)) {}
    TextArg(QStringView text) : text_(text.toString()) {}
    TextArg(bool value) : text_(value ? QStringLiteral("true") : QStringLiteral("false")) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) TextArg(T value)
        : text_(QString::number(value)) {}
    TextArg(double value);
    TextArg(const std::exception& error) : text_(QString::fromUtf8(error.what())) {}

    const QString& text() const { return text_; }

private:
    QString text_;
};
