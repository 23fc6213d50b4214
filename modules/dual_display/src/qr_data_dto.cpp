#include "dual_display/qr_data_dto.h"

#include "common/utils/parse_utils.h"

namespace {

QString qrDataText(const Json& map, const char* key) {
    const auto it = map.find(key);
    return it == map.end() ? QString() : ParseUtils::getString(*it).value_or(QString());
}

std::optional<Json> qrDataValue(const Json& map, const char* key) {
    const auto it = map.find(key);
    if (it == map.end()) return std::nullopt;
    return *it;
}

}  // namespace

QrDataDto QrDataDto::fromJson(const Json& map) {
    QrDataDto d;
    if (!map.is_object()) return d;
    d.qrData = qrDataText(map, "qrData");
    d.bankName = qrDataText(map, "bankName");
    d.accountName = qrDataText(map, "accountName");
    d.accountNumber = qrDataText(map, "accountNumber");
    if (auto v = qrDataValue(map, "amount")) d.amount = ParseUtils::getDouble(*v);
    d.orderCode = qrDataText(map, "orderCode");
    if (auto v = qrDataValue(map, "qrPayment")) d.qrPayment = ParseUtils::getBool(*v).value_or(false);
    if (auto v = qrDataValue(map, "useCountdown")) d.useCountdown = ParseUtils::getBool(*v).value_or(true);
    return d;
}

Json QrDataDto::toJson() const {
    return Json{{"qrData", qrData.toStdString()},
                {"bankName", bankName.toStdString()},
                {"accountName", accountName.toStdString()},
                {"accountNumber", accountNumber.toStdString()},
                {"amount", amount ? Json(*amount) : Json(nullptr)},
                {"orderCode", orderCode.toStdString()},
                {"qrPayment", qrPayment},
                {"useCountdown", useCountdown}};
}
