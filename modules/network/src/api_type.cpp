#include "network/api_type.h"

namespace api_type {

QString name(ApiType type) {
    return QString::fromLatin1(info(type).name);
}

QString toString(ApiType type) {
    return QStringLiteral("ApiType.") + name(type);
}

std::optional<ApiType> fromName(const QString& text) {
    for (const auto& entry : kTable) {
        if (text == QLatin1String(entry.name)) return entry.value;
    }
    return std::nullopt;
}

std::vector<ApiType> values() {
    std::vector<ApiType> out;
    for (const auto& entry : kTable) out.push_back(entry.value);
    return out;
}

std::vector<ApiType> valuesConfigDomain() {
    return {ApiType::system, ApiType::systemV2, ApiType::operation, ApiType::zalo,
            ApiType::momo,   ApiType::vnpay,    ApiType::eximbank,  ApiType::uni,
            ApiType::acb,    ApiType::payoo,    ApiType::ninePay};
}

Json defaultConfig() {
    Json config = Json::object();
    for (const auto& entry : kTable) config[entry.name] = 0;
    return config;
}

}  // namespace api_type
