#include "data/system/system_params.h"

#include "common/enums/enum_table.h"
#include "common/utils/date_time_utils.h"

namespace {

Json systemParamText(const std::optional<QString>& value) {
    return value ? Json(value->toStdString()) : Json();
}
Json systemParamInt(const std::optional<std::int64_t>& value) {
    return value ? Json(*value) : Json();
}

}  // namespace

Json PushSyncDataParam::toMap() const {
    return Json{{"push_type", enumId(pushType)}, {"all_shop", 0}};
}

Json FeedbackRequest::toMap() const {
    Json files = Json::array();
    for (const QString& file : fileUploads) files.push_back(file.toStdString());
    Json map = Json::object();
    map["type"] = systemParamInt(type);
    map["rating"] = systemParamInt(rating);
    map["description"] = systemParamText(description);
    map["status"] = 0;
    map["customer_id"] = customerId;
    map["customer_name"] = customerName.toStdString();
    map["customer_email"] = systemParamText(customerEmail);
    map["customer_tel"] = systemParamText(customerPhone);
    map["customer_other_info"] = nullptr;
    map["order_id"] = nullptr;
    map["order_code"] = nullptr;
    map["staff_id"] = nullptr;
    map["staff_name"] = staffName.toStdString();
    map["file_uploads"] = std::move(files);
    map["system_flg"] = 1;
    map["ticket_id"] = systemParamText(ticketId);
    map["request_local_db_cashier"] = isSendDataCashier;
    map["cashier_device_code"] = systemParamText(deviceCode);
    map["error_time"] = DateTimeUtils::formatServer(dateErr).toStdString();
    map["frequency"] = systemParamInt(freq);
    if (shopId) map["shop_id"] = *shopId;
    return map;
}
