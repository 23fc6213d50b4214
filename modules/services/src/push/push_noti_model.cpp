#include "services/push/push_noti_model.h"

#include <cmath>

#include "common/clock.h"
#include "common/enums/order_enums.h"
#include "common/utils/parse_utils.h"

namespace {

Json pushField(const Json& map, const char* key) {
    if (!map.is_object()) return Json();
    auto it = map.find(key);
    return it == map.end() ? Json() : *it;
}

std::optional<QString> pushText(const Json& map, const char* key) {
    return ParseUtils::getString(pushField(map, key));
}

std::optional<std::int64_t> pushInt(const Json& map, const char* key) {
    return ParseUtils::getInt(pushField(map, key));
}

template <class T>
Json pushOut(const std::optional<T>& value) {
    if (!value) return Json();
    if constexpr (std::is_same_v<T, QString>) {
        return Json(value->toStdString());
    } else {
        return Json(*value);
    }
}

}  // namespace

namespace PushNotiTypes {

bool isInstant(PushNotiType type) {
    return type == PushNotiType::emergency || type == PushNotiType::deliverySetting ||
           type == PushNotiType::prepaidCardsIssued;
}

bool showsNotification(PushNotiType type) {
    switch (type) {
        case PushNotiType::callbackPayment:
        case PushNotiType::requestNewIp:
        case PushNotiType::updateWarehouse:
        case PushNotiType::notiCashierWhenInventoryZaloOsc:
        case PushNotiType::syncCashier:
        case PushNotiType::updateBalance:
        case PushNotiType::syncReminder:
        case PushNotiType::semInvoiceWarningLowBalance:
        case PushNotiType::prepaidCardsIssued:
            return false;
        default:
            return true;
    }
}

}  // namespace PushNotiTypes

PushNotiModel PushNotiModel::fromJson(const Json& map) {
    PushNotiModel model;
    model.pushType = pushInt(map, "push_type");
    model.title = pushText(map, "title");
    model.msg = pushText(map, "msg");
    model.ticketId = pushText(map, "ticket_id");
    model.getDbLocalFlg = pushInt(map, "get_db_local_flg");
    model.forceLogoutFlg = pushInt(map, "force_logout_flg");
    model.isPushOptions = ParseUtils::getBool(pushField(map, "is_push_options"));
    const Json response = pushField(map, "response_json");
    if (response.is_object() || response.is_array()) {
        model.responseJson = QString::fromStdString(response.dump());
    } else {
        model.responseJson = ParseUtils::getString(response);
    }
    model.data = pushText(map, "data");
    model.orderId = pushText(map, "order_id");
    model.versionCode = pushInt(map, "version_code");
    model.orderStatus = pushInt(map, "order_status");
    model.orderType = pushInt(map, "order_type");
    model.paymentStatus = pushInt(map, "payment_status");
    model.externalAppIdentifyId = pushInt(map, "external_app_identify_id");
    model.status = pushInt(map, "status");
    model.orderDate = pushText(map, "order_date");
    model.orderCode = pushText(map, "order_code");
    model.bookingTime = pushText(map, "booking_time");
    model.shopId = pushInt(map, "shop_id");
    model.timestamp = Clock::instance().nowMs();
    if (model.pushType == enumId(PushNotiType::prepaidCardsIssued)) {
        model.prepaidCardIssuance = PrepaidCardIssuanceDto::fromPushJson(map);
    }
    return model;
}

Json PushNotiModel::toJson() const {
    Json json = Json::object();
    json["push_type"] = pushOut(pushType);
    json["title"] = pushOut(title);
    json["msg"] = pushOut(msg);
    json["ticket_id"] = pushOut(ticketId);
    json["get_db_local_flg"] = pushOut(getDbLocalFlg);
    json["force_logout_flag"] = pushOut(forceLogoutFlg);
    json["is_push_options"] = pushOut(isPushOptions);
    json["response_json"] = pushOut(responseJson);
    json["data"] = pushOut(data);
    json["order_id"] = pushOut(orderId);
    json["version_code"] = pushOut(versionCode);
    json["order_status"] = pushOut(orderStatus);
    json["order_type"] = pushOut(orderType);
    json["payment_status"] = pushOut(paymentStatus);
    json["external_app_identify_id"] = pushOut(externalAppIdentifyId);
    json["status"] = pushOut(status);
    json["order_date"] = pushOut(orderDate);
    json["order_code"] = pushOut(orderCode);
    json["booking_time"] = pushOut(bookingTime);
    json["shop_id"] = pushOut(shopId);
    json["timestamp"] = timestamp;
    if (prepaidCardIssuance) {
        const Json issuance = prepaidCardIssuance->toPushJson();
        for (auto it = issuance.begin(); it != issuance.end(); ++it) json[it.key()] = it.value();
    }
    return json;
}

Json PushNotiModel::redacted(const Json& map) {
    if (!map.is_object()) return Json("<" + std::string(map.type_name()) + ">");
    // Payment callbacks, payloads and issued cards carry account and card details.
    static const char* const kHidden[] = {"response_json", "data", "new_cards_info", "msg", "title"};
    Json out = Json::object();
    for (auto it = map.begin(); it != map.end(); ++it) {
        bool hidden = false;
        for (const char* key : kHidden) hidden = hidden || it.key() == key;
        if (hidden && !it.value().is_null()) {
            const std::size_t size = it.value().is_string() ? it.value().get_ref<const std::string&>().size()
                                                             : it.value().dump().size();
            out[it.key()] = "<" + std::to_string(size) + " bytes>";
        } else {
            out[it.key()] = it.value();
        }
    }
    return out;
}

bool PushNotiModel::isPickUp() const {
    return orderType == 2 && (externalAppIdentifyId == 2 || externalAppIdentifyId == 49);
}

bool PushNotiModel::needSaveExternalOrder(bool completed, const QList<std::int64_t>& pushOptions) const {
    const std::int64_t s = orderStatus.value_or(-1);
    const auto kind = type();
    if (hasExternalApp() && kind == PushNotiType::newOrder) return !(s == 5 || s == 6 || completed);
    if (usesPartnerOrderFlow(externalAppIdentifyId)) {
        return (s == 12 && pushOptions.contains(10)) || (s == 13 && pushOptions.contains(11));
    }
    if (!hasExternalApp()) return false;
    if (s == 0 || s == 1 || s == 9) return true;
    if (kind == PushNotiType::updateOrder) return !(s == 5 || s == 6 || completed);
    return false;
}
