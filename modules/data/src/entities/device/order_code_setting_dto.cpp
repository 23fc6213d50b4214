#include "data/entities/device/order_code_setting_dto.h"

#include "common/utils/parse_utils.h"
#include "data/entities/device/device.h"

namespace {

struct OrderCodeSettingIntKey {
    const char* key;
    std::int64_t OrderCodeSettingDto::*member;
};

// The integer keys in the written order ("prefix_order_code" comes first, "expire_date" between
// "expire_order_code" and "print_receipt_when_payment").
constexpr OrderCodeSettingIntKey kOrderCodeSettingHead[] = {
    {"device_generate_code_flg", &OrderCodeSettingDto::deviceGenerateCodeFlg},
    {"print_kitchen_payment_table", &OrderCodeSettingDto::printKitchenPaymentTable},
    {"print_kitchen_payment_counter", &OrderCodeSettingDto::printKitchenPaymentCounter},
    {"send_order_by", &OrderCodeSettingDto::sendOrderBy},
    {"auto_logout_when_save", &OrderCodeSettingDto::autoLogoutWhenSave},
    {"auto_request_logout", &OrderCodeSettingDto::autoRequestLogout},
    {"turn_on_auto_request_logout", &OrderCodeSettingDto::turnOnAutoRequestLogout},
    {"use_random_code", &OrderCodeSettingDto::useRandomCode},
    {"expire_order_code", &OrderCodeSettingDto::resetOrderCodeBy},
};
constexpr OrderCodeSettingIntKey kOrderCodeSettingTail[] = {
    {"print_receipt_when_payment", &OrderCodeSettingDto::printBillPayment},
    {"total_order", &OrderCodeSettingDto::totalOrder},
};

void readOrderCodeSettingInt(const Json& json, const OrderCodeSettingIntKey& entry,
                             OrderCodeSettingDto& dto) {
    const auto it = json.find(entry.key);
    if (it == json.end()) return;
    if (const auto value = ParseUtils::getInt(*it)) dto.*entry.member = *value;
}

}  // namespace

OrderCodeSettingDto OrderCodeSettingDto::fromJson(const Json& json) {
    OrderCodeSettingDto dto;
    if (!json.is_object()) return dto;
    for (const auto& entry : kOrderCodeSettingHead) readOrderCodeSettingInt(json, entry, dto);
    for (const auto& entry : kOrderCodeSettingTail) readOrderCodeSettingInt(json, entry, dto);
    if (const auto it = json.find("prefix_order_code"); it != json.end()) {
        dto.prefixOrderCode = ParseUtils::getString(*it);
    }
    if (const auto it = json.find("expire_date"); it != json.end()) {
        dto.expireDate = ParseUtils::getString(*it).value_or(QString());
    }
    dto.deviceGenerateCodeFlg = 1;
    return dto;
}

OrderCodeSettingDto OrderCodeSettingDto::fromDevice(const Device& device) {
    return fromJson(device.orderCodeSettingMap());
}

Json OrderCodeSettingDto::toJson() const {
    Json json = Json::object();
    json["prefix_order_code"] = prefixOrderCode ? Json(prefixOrderCode->toStdString()) : Json();
    for (const auto& entry : kOrderCodeSettingHead) json[entry.key] = this->*entry.member;
    json["device_generate_code_flg"] = 1;
    json["expire_date"] = expireDate.toStdString();
    for (const auto& entry : kOrderCodeSettingTail) json[entry.key] = this->*entry.member;
    return json;
}

QString OrderCodeSettingDto::toJsonText() const {
    return QString::fromStdString(toJson().dump());
}

OrderCodeSettingDto OrderCodeSettingDto::copyWith(const Changes& changes) const {
    OrderCodeSettingDto copy = *this;
    if (changes.prefixOrderCode) copy.prefixOrderCode = changes.prefixOrderCode;
    const std::pair<const std::optional<std::int64_t>*, std::int64_t OrderCodeSettingDto::*>
        replaced[] = {
            {&changes.resetOrderCodeBy, &OrderCodeSettingDto::resetOrderCodeBy},
            {&changes.sendOrderBy, &OrderCodeSettingDto::sendOrderBy},
            {&changes.printBillPayment, &OrderCodeSettingDto::printBillPayment},
            {&changes.printKitchenPaymentCounter, &OrderCodeSettingDto::printKitchenPaymentCounter},
            {&changes.printKitchenPaymentTable, &OrderCodeSettingDto::printKitchenPaymentTable},
            {&changes.autoLogoutWhenSave, &OrderCodeSettingDto::autoLogoutWhenSave},
            {&changes.autoRequestLogout, &OrderCodeSettingDto::autoRequestLogout},
            {&changes.turnOnAutoRequestLogout, &OrderCodeSettingDto::turnOnAutoRequestLogout},
            {&changes.useRandomCode, &OrderCodeSettingDto::useRandomCode},
        };
    for (const auto& [given, member] : replaced) {
        if (*given) copy.*member = **given;
    }
    return copy;
}
