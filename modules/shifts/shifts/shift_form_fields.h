#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

class TextController;

// The text fields of a shift form, one controller per key, owned here for the life of the
// state machine so that typed values survive tab switches and redraws.
class ShiftFormFields {
public:
    ShiftFormFields();
    ~ShiftFormFields();
    ShiftFormFields(const ShiftFormFields&) = delete;
    ShiftFormFields& operator=(const ShiftFormFields&) = delete;

    // The key's controller, made empty on first use.
    TextController* controller(const QString& key);
    // A fresh controller with `text` under the key, replacing any earlier one (views holding
    // the old one keep a valid object until the fields go).
    TextController* reset(const QString& key, const QString& text = {});
    bool has(const QString& key) const { return controllers_.contains(key); }
    QString text(const QString& key) const;
    void setText(const QString& key, const QString& text);
    // A value written as money or as a count, without the unit.
    void setNumber(const QString& key, double value, bool isCurrency = true);
    // The number in the field; none when it is missing, empty or unreadable.
    std::optional<double> number(const QString& key) const;
    std::optional<std::int64_t> integer(const QString& key) const;

    static QString fundKey(const char* prefix, std::int64_t fundId);

private:
    QObject owner_;
    QHash<QString, TextController*> controllers_;
};
