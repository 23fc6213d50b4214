#include "payment_core/payment_param.h"
#include <QLocale>

std::optional<QString> PaymentParam::optionalText(const char* key) const {
    if (!fields.is_object()) return std::nullopt;
    const auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    if (it->is_number_integer()) return QString::number(it->get<std::int64_t>());
    if (it->is_number_float()) {
        return QString::number(it->get<double>(), 'f', QLocale::FloatingPointShortest);
    }
    return QString();
}

QString PaymentParam::text(const char* key) const {
    return optionalText(key).value_or(QString());
}

PaymentParam& PaymentParam::set(const char* key, const QString& value) {
    if (!fields.is_object()) fields = Json::object();
    fields[key] = value.toStdString();
    return *this;
}
