#include "shifts/shift_form_fields.h"

#include "common/input/text_controller.h"
#include "common/utils/number_format_utils.h"

#include <cmath>

ShiftFormFields::ShiftFormFields() = default;
ShiftFormFields::~ShiftFormFields() = default;

TextController* ShiftFormFields::controller(const QString& key) {
    auto it = controllers_.find(key);
    if (it != controllers_.end()) return it.value();
    auto* created = new TextController(QString(), &owner_);
    controllers_.insert(key, created);
    return created;
}

TextController* ShiftFormFields::reset(const QString& key, const QString& text) {
    auto* created = new TextController(text, &owner_);
    controllers_.insert(key, created);
    return created;
}

QString ShiftFormFields::text(const QString& key) const {
    const auto it = controllers_.find(key);
    return it == controllers_.end() ? QString() : it.value()->text();
}

void ShiftFormFields::setText(const QString& key, const QString& text) {
    controller(key)->setText(text);
}

void ShiftFormFields::setNumber(const QString& key, double value, bool isCurrency) {
    setText(key, NumberFormatUtils::format(
                     value, {.isCurrency = isCurrency, .isReduce = false, .showUnit = false}));
}

std::optional<double> ShiftFormFields::number(const QString& key) const {
    if (!has(key)) return std::nullopt;
    return NumberFormatUtils::parseDouble(text(key));
}

std::optional<std::int64_t> ShiftFormFields::integer(const QString& key) const {
    if (!has(key)) return std::nullopt;
    return NumberFormatUtils::parseInt(text(key));
}

QString ShiftFormFields::fundKey(const char* prefix, std::int64_t fundId) {
    return QString::fromLatin1(prefix) + QLatin1Char('_') + QString::number(fundId);
}
